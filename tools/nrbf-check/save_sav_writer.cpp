// Lets the SaveSystem save one entity into a copy of an existing single save file:
//   save_sav_writer IN OUT
// The entity carries the golden file's id and values, so the interoperability test can ask Mono
// whether the file our save path wrote (merge of entries included) holds the same object graph.

#include <exception>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/paths.h"
#include "toolkit/managers/game_manager.h"
#include "toolkit/managers/level_list.h"
#include "toolkit/managers/level_manager.h"
#include "toolkit/music/music_manager.h"
#include "toolkit/save/save_system.h"
#include "toolkit/score/score_manager.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kEntityId = "3f2a9c1e-0b7d-4e58-9a61-2c4d8e0f1b23";

void AddManagers(Engine::SceneObject& object, LevelList& levels) {
    GameManager& game = object.AddComponent<GameManager>();
    game.sounds = false;
    game.hasAds = true;
    game.vibration = false;
    LevelManager& level = object.AddComponent<LevelManager>();
    level.gameLevels.list = &levels;
    level.level = 5;
    level.prevLevel = 4;
    object.AddComponent<Veltro::Score::ScoreManager>().score = 12345.5;
    // The shipped manager, so that Mono reads the record the game writes; it saves without the
    // audio source it plays through.
    MusicManager& music = object.AddComponent<MusicManager>();
    music.mute = true;
    music.volume = 0.3f;
}

void SaveEntity() {
    Engine::World world;
    Engine::Scene& scene = world.CreateScene("Save");
    Engine::SceneObject& object = scene.CreateObject("Managers");
    auto& entity = object.AddComponent<Veltro::SaveSystem::SaveableEntity>();
    entity.id = std::string(kEntityId);
    LevelList levels;
    AddManagers(object, levels);
    auto& saves = object.AddComponent<Veltro::SaveSystem::SaveSystem>();
    saves.saveableEntity = Engine::Ref<Veltro::SaveSystem::SaveableEntity>(entity);
    world.StartScene(scene);
    saves.Save();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: save_sav_writer IN OUT\n";
        return 2;
    }
    try {
        const fs::path data = fs::path(argv[2]).parent_path() / "save_sav_writer_data";
        fs::remove_all(data);
        fs::create_directories(data);
        Engine::Paths::SetPersistentDataPath(data);
        fs::copy_file(argv[1], Veltro::SaveSystem::SaveSystem::SavePath());
        SaveEntity();
        fs::copy_file(Veltro::SaveSystem::SaveSystem::SavePath(), argv[2],
                      fs::copy_options::overwrite_existing);
    } catch (const std::exception& error) {
        std::cerr << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
