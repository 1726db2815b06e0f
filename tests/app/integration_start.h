#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "app/scenes/build_list.h"
#include "app/scenes/consent_scene.h"
#include "app/scenes/content.h"
#include "app/scenes/game_scene.h"
#include "engine/audio/audio_system.h"
#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/paths.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "support/test_world.h"
#include "toolkit/gui/gdpr_control.h"
#include "toolkit/keyed_saves/save_object.h"

namespace AppTest {

/// Saves in `folder` that the player has confirmed the consent dialog, as a returning player has,
/// so that a start goes straight on to the game scene.
inline void SaveConsent(const std::filesystem::path& folder) {
    const std::string previous = Engine::Paths::PersistentDataPath();
    Engine::Paths::SetPersistentDataPath(folder);
    SaveObject::Save(Veltro::GUI::GdprControl::GdprSettings{true},
                     Veltro::GUI::GdprControl::kSaveKey);
    Engine::Paths::SetPersistentDataPath(previous);
}

/// One start of the game in a headless world on a 540 x 960 screen, with the application's own
/// build list (consent at 0, the game at 1), input and interface, and the shipped content.
class GameStart {
public:
    static constexpr glm::ivec2 kScreen{540, 960};

    /// `confirmed`: the player accepted the consent dialog on an earlier start. `sound`: the
    /// world plays its sounds on a silent device that keeps the books of one. `screen`: the
    /// window's size in pixels. `savesFrom`: a folder whose save files the data folder starts
    /// with, as a later start of the game finds them.
    explicit GameStart(bool confirmed = true, bool sound = false, glm::ivec2 screen = kScreen,
                       const std::filesystem::path& savesFrom = {})
        : screen(screen),
          input(Engine::Input::Of(test.World())),
          ui(test.World().AddSystem<Engine::UiSystem>()) {
        if (sound)
            Engine::AudioSystem::InstallDefault(test.World(), true);
        App::LoadContent(content, std::filesystem::path(MUNCHFIRE_SOURCE_DIR) / "assets");
        test.World().AddSystem<Engine::PhysicsWorld>();
        ui.ScreenSize(screen);
        if (confirmed)
            SaveConsent(test.DataFolder());
        if (!savesFrom.empty())
            std::filesystem::copy(savesFrom, test.DataFolder(),
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        App::SceneHooks hooks;
        hooks.onGame = [this](App::GameScene& game) { game_.emplace(game); };
        App::AddScenesToBuild(test.World(), content, glm::vec2(screen), std::move(hooks));
        test.World().LoadScene(App::kConsentSceneIndex);
        // A confirmed dialog asks for the game scene at creation; the load comes a frame later.
        Step(confirmed ? 2 : 1);
    }

    /// Steps `frames` frames with the camera laid out for the screen, as the application does.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            if (auto camera = Engine::Camera::Main())
                camera->ViewportSize(screen);
            test.Step();
        }
    }

    /// A press and a release on the middle of the interface element `name`, then one frame.
    void Tap(const std::string& name) {
        ui.RaycastAll(glm::vec2(0.0f));  // lays the interface out at the screen's size
        Engine::InputState state;
        state.pointer.position = Find(name).GetComponent<Engine::UiRect>()->WorldRect().Center();
        state.pointer.buttons[0].Press();
        state.pointer.buttons[0].Release();
        input.Feed(state);
        Step();
    }

    /// The object of that name in the active scene; throws std::out_of_range.
    Engine::SceneObject& Find(const std::string& name) {
        Engine::SceneObject* object = test.World().ActiveScene().Find(name);
        if (!object)
            throw std::out_of_range("no object named " + name);
        return *object;
    }

    /// The game scene last built; throws std::logic_error before the first.
    App::GameScene& Game() {
        if (!game_)
            throw std::logic_error("the game scene has not been built");
        return *game_;
    }

    /// Changes the window's size, as a resize does, for the following frames.
    void Resize(glm::ivec2 pixels) {
        screen = pixels;
        ui.ScreenSize(pixels);
    }

    glm::ivec2 screen;
    // The content outlives the world, as in the application.
    App::Content content;
    TestSupport::TestWorld test;
    Engine::Input& input;
    Engine::UiSystem& ui;

private:
    std::optional<App::GameScene> game_;
};

}  // namespace AppTest
