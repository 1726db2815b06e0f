// Pool Arena: walkers come from the pool at a ring and walk at a turret in the middle, which
// shoots the nearest one now and then; each walker shot or arrived goes back to the pool. The
// run is headless and seeded, so the same frames give the same summary; the best run is kept in
// a save file of its own in the data folder.
//   pool_arena [--frames N] [--data-dir DIR]
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "arena.h"
#include "engine/core/process_state.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/platform/paths.h"
#include "toolkit/keyed_saves/save_object.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::uint64_t kSeed = 7;
constexpr const char* kSaveKey = "PoolArenaBest";

struct Options {
    int frames = 600;
    std::filesystem::path dataDir = "pool-arena-data";
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        if (name == "--frames")
            options.frames = std::atoi(argv[i + 1]);
        else if (name == "--data-dir")
            options.dataDir = argv[i + 1];
        else
            return std::nullopt;
    }
    if (argc % 2 == 0 || options.frames <= 0)
        return std::nullopt;
    return options;
}

// The best run so far; a damaged save file is kept aside and the record starts over.
PoolArena::BestRun LoadBest() {
    try {
        return SaveObject::Load<PoolArena::BestRun>(kSaveKey);
    } catch (const std::exception& error) {
        Engine::Log::Warning(std::string("the best run could not be read: ") + error.what());
        return {};
    }
}

PoolArena::Tally Play(int frames) {
    PoolArena::Tally tally;
    const Engine::Template walker("Walker", [&tally](Engine::SceneObject& root) {
        root.AddComponent<PoolArena::Walker>(tally);
    });
    Engine::World world(kSeed);
    Engine::Scene& scene = world.CreateScene("Arena");
    world.StartScene(scene);
    Engine::SceneObject& centre = scene.CreateObject("Turret");
    centre.AddComponent<PoolArena::Turret>(tally);
    centre.AddComponent<PoolArena::Spawner>(walker, tally);
    for (int frame = 0; frame < frames; ++frame)
        world.Tick(kFrame);
    // Every walker but the turret's object is a root; the pool made only these.
    tally.clones = static_cast<int>(scene.Roots().size()) - 1;
    return tally;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: pool_arena [--frames N] [--data-dir DIR]\n";
        return 2;
    }
    std::filesystem::create_directories(options->dataDir);
    Engine::Paths::SetPersistentDataPath(options->dataDir);
    PoolArena::BestRun best = LoadBest();
    const PoolArena::Tally tally = Play(options->frames);
    best.runs += 1;
    best.bestShot = std::max(best.bestShot, static_cast<std::int32_t>(tally.shot));
    try {
        SaveObject::Save(best, kSaveKey);
    } catch (const std::exception& error) {
        std::cerr << "pool_arena: the best run was not saved: " << error.what() << "\n";
        return 1;
    }
    Engine::ProcessState::ResetAll();
    std::cout << "frames=" << options->frames << " spawned=" << tally.spawned
              << " shot=" << tally.shot << " hits=" << tally.hits << " clones=" << tally.clones
              << " runs=" << best.runs << " best=" << best.bestShot << "\n";
    return 0;
}
