/*
 * Builds the pause interface in one pass and joins its buttons to a single PauseControl through
 * click listeners. Both pause buttons call Pause and the panel's first row calls Resume, while the
 * listeners here switch the panel's own visibility only around a visit to the settings. Objects
 * are made first and wired afterwards, since the listeners hold references to them.
 */
#include "app/scenes/pause_panel.h"

#include "app/scenes/ui_parts.h"
#include "engine/core/transform.h"
#include "game/grid/slot_grabber.h"
#include "game/presentation/disable_while_shown.h"

namespace App {
namespace {

constexpr glm::vec2 kButtonSize{640.0f, 160.0f};
constexpr float kButtonPitch = 200.0f;

Engine::Button& AddRow(Engine::Scene& scene, Engine::SceneObject& window, const char* caption,
                       int row, glm::vec4 colour) {
    // Rows hang from the window's top edge, one pitch apart: row 0 at -300, row 1 at -500, row 3
    // at -900. With buttons 160 high, 40 units stay free between neighbours.
    const Ui::Place place{
        {0.5f, 1.0f}, {0.0f, -300.0f - kButtonPitch * static_cast<float>(row)}, kButtonSize};
    return Ui::AddButton(scene, window, std::string("Pause ") + caption, caption, place, colour,
                         68.0f);
}

}  // namespace

PausePanel AddPausePanel(Engine::SceneObject& canvas, Engine::SceneObject& mergeRoot,
                         Engine::SceneObject& arenaRoot, SettingsPanel& settings,
                         Game::SlotGrabber& grabber) {
    Engine::Scene& scene = canvas.Scene();
    settings.panel.GetTransform().SetParent(&canvas.GetTransform(), false);
    Engine::Button& inMerge =
        Ui::AddButton(scene, mergeRoot, "Pause Button", "II",
                      {{0.0f, 1.0f}, {90.0f, -230.0f}, {120.0f, 120.0f}}, Ui::kNeutral, 64.0f);
    Engine::Button& inArena =
        Ui::AddButton(scene, arenaRoot, "Arena Pause Button", "II",
                      {{1.0f, 1.0f}, {-90.0f, -230.0f}, {120.0f, 120.0f}}, Ui::kNeutral, 64.0f);
    Engine::SceneObject& panel = Ui::AddCover(scene, canvas, "Pause Panel", Ui::kShade).Object();
    panel.AddComponent<Game::DisableWhileShown>().blocked = Engine::Ref(grabber);
#ifdef __EMSCRIPTEN__
    constexpr float kWindowHeight = 840.0f;
#else
    // One row pitch more than the browser's 840, to hold the Quit row; a further row needs another
    // 200 in both heights.
    constexpr float kWindowHeight = 1040.0f;
#endif
    Engine::SceneObject& window =
        Ui::AddImage(scene, panel, "Pause Window",
                     {{0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, kWindowHeight}}, Ui::kPanel)
            .Object();
    Engine::SceneObject& title =
        Ui::AddImage(scene, window, "Pause Title",
                     {{0.5f, 1.0f}, {0.0f, -120.0f}, {760.0f, 150.0f}}, glm::vec4(0.0f))
            .Object();
    Ui::AddLabel(scene, title, "Pause Title Text", "Paused", 96.0f);
    Engine::Button& resume = AddRow(scene, window, "Resume", 0, Ui::kAccept);
    Engine::Button& openSettings = AddRow(scene, window, "Settings", 1, Ui::kNeutral);
    Engine::Button& collection = AddRow(scene, window, "Collection", 2, Ui::kNeutral);
    Engine::Button* quit = nullptr;
#ifndef __EMSCRIPTEN__
    quit = &AddRow(scene, window, "Quit", 3, Ui::kNeutral);
#endif
    // The control gets an object of its own, so that switching the panel off leaves it active.
    auto& control = panel.Scene().CreateObject("Pause").AddComponent<Game::PauseControl>();
    control.panel = Engine::Ref(panel);
    control.grabber = Engine::Ref(grabber);
    panel.SetActive(false);

    const Engine::Ref<Game::PauseControl> pause(control);
    const Engine::Ref<Engine::SceneObject> pausePanel(panel);
    const Engine::Ref<Engine::SceneObject> settingsPanel(settings.panel);
    for (Engine::Button* open : {&inMerge, &inArena})
        open->onClick.AddPersistentListener(pause, [pause] { pause->Pause(); });
    resume.onClick.AddPersistentListener(pause, [pause] { pause->Resume(); });
    if (quit != nullptr)
        quit->onClick.AddPersistentListener(pause, [pause] { pause->Quit(); });
    // Only the panels change places; Resume is not called, so the pause holds and the close
    // listener below can tell where to return.
    openSettings.onClick.AddPersistentListener(pause, [pausePanel, settingsPanel] {
        pausePanel->SetActive(false);
        settingsPanel->SetActive(true);
    });
    // If the settings are closed while nothing is paused, the check keeps the pause panel hidden.
    settings.close.onClick.AddPersistentListener(pause, [pause, pausePanel] {
        if (pause->Paused())
            pausePanel->SetActive(true);
    });
    return {inMerge, inArena, panel, resume, openSettings, collection, quit, control};
}

}  // namespace App
