#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "engine/core/component.h"
#include "engine/core/template.h"
#include "toolkit/save/nrbf/record.h"

namespace PoolArena {

/// What one run counts, and what the save file keeps of the best run.
struct Tally {
    int spawned = 0;
    int shot = 0;
    int hits = 0;
    /// Walkers the pool made; the others were reused.
    int clones = 0;
};

struct BestRun {
    std::int32_t runs = 0;
    std::int32_t bestShot = 0;
    static constexpr std::string_view kNrbfTypeName = "PoolArena.BestRun";
    static constexpr auto NrbfMembers() {
        namespace Nrbf = Veltro::SaveSystem::Nrbf;
        return std::make_tuple(Nrbf::Field("runs", &BestRun::runs),
                               Nrbf::Field("bestShot", &BestRun::bestShot));
    }
};

/// Walks straight at the centre; reaching it is a hit on the turret, and the walker goes back to
/// the pool by being deactivated.
class Walker : public Engine::Component {
public:
    explicit Walker(Tally& tally) : tally_(tally) {}
    void OnUpdate() override;

    float speed = 3.0f;

private:
    Tally& tally_;
};

/// Every `interval` seconds takes a walker from the pool at a random point of a ring.
class Spawner : public Engine::Component {
public:
    Spawner(const Engine::Template& walker, Tally& tally) : walker_(walker), tally_(tally) {}
    void OnUpdate() override;

    float interval = 0.4f;
    float radius = 12.0f;

private:
    const Engine::Template& walker_;
    Tally& tally_;
    float untilNext_ = 0.0f;
};

/// At the centre: every `reload` seconds shoots the nearest walker within `range`.
class Turret : public Engine::Component {
public:
    explicit Turret(Tally& tally) : tally_(tally) {}
    void OnUpdate() override;

    float reload = 0.5f;
    float range = 8.0f;

private:
    Tally& tally_;
    float untilReady_ = 0.0f;
};

}  // namespace PoolArena
