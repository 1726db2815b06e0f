#pragma once

#include <string_view>
#include <tuple>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "toolkit/save/nrbf/record_traits.h"
#include "toolkit/save/saveable.h"

namespace Game {

/// The settings the older managers have no field for: the sound effects' volume and reduced
/// motion (no camera shake, no flashes, fewer and shorter bursts). Kept in the single save file
/// beside the other settings; a file from before them has no entry and reads as the defaults.
class PlayerOptions : public Engine::Component, public Veltro::SaveSystem::ISaveable {
public:
    struct SaveData {
        float effectsVolume = 1.0f;
        bool reducedMotion = false;

        static constexpr std::string_view kNrbfTypeName = "Game.PlayerOptions+SaveData";
        static constexpr auto NrbfMembers() {
            namespace Nrbf = Veltro::SaveSystem::Nrbf;
            return std::make_tuple(Nrbf::Field("effectsVolume", &SaveData::effectsVolume),
                                   Nrbf::Field("reducedMotion", &SaveData::reducedMotion));
        }
    };

    /// The options made last; the presentation asks it whether to move.
    static inline Engine::Ref<PlayerOptions> Instance;

    /// 0..1, the effects' volume while sounds are on.
    float effectsVolume = 1.0f;
    bool reducedMotion = false;

    /// Whether the player asked for reduced motion; false where no options exist.
    static bool ReducedMotion();

    Veltro::SaveSystem::Nrbf::Value CaptureState() override;
    /// Takes a record, the volume clamped to 0..1 (1 when not a number). Throws
    /// Nrbf::FormatError, changing nothing, for a record of another kind.
    void RestoreState(const Veltro::SaveSystem::Nrbf::Value& state) override;
    std::string_view SaveKey() const override { return "Game.PlayerOptions"; }

    void OnCreate() override;
};

}  // namespace Game
