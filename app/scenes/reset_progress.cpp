/*
 * Adds the reset button to the settings and a hidden confirmation to the canvas, then wires them
 * so that the caller's reset function runs only from the confirming button. The opening and
 * cancelling buttons merely switch the confirmation on and off.
 */
#include "app/scenes/reset_progress.h"

#include <utility>

#include "app/scenes/ui_parts.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace App {
namespace {

constexpr glm::vec4 kDanger{0.74f, 0.20f, 0.18f, 1.0f};

// The settings page holds the toggles; the button goes under the last of them.
Engine::SceneObject& SettingsPage(SettingsPanel& settings) {
    // Looks exactly two levels below the panel and takes the first match by name, so renaming the
    // page or nesting it deeper ends the search without a result.
    for (Engine::Transform* child : settings.panel.GetTransform().Children()) {
        for (Engine::Transform* part : child->Children()) {
            if (part->Object().Name() == "Settings Page")
                return part->Object();
        }
    }
    // With no such page the button goes on the panel itself.
    return settings.panel;
}

}  // namespace

ResetProgress AddResetProgress(Engine::SceneObject& canvas, SettingsPanel& settings,
                               std::function<void()> reset) {
    Engine::Scene& scene = canvas.Scene();
    Engine::Button& open =
        Ui::AddButton(scene, SettingsPage(settings), "Reset Progress", "Reset progress",
                      {{0.5f, 1.0f}, {0.0f, -730.0f}, {840.0f, 96.0f}}, kDanger, 52.0f);
    Engine::SceneObject& confirm =
        Ui::AddCover(scene, canvas, "Reset Confirm", Ui::kShade).Object();
    Engine::SceneObject& window =
        Ui::AddImage(scene, confirm, "Reset Window", {{0.5f, 0.5f}, {0.0f, 0.0f}, {880.0f, 640.0f}},
                     Ui::kPanel)
            .Object();
    Engine::SceneObject& question =
        Ui::AddImage(scene, window, "Reset Question",
                     {{0.5f, 1.0f}, {0.0f, -200.0f}, {800.0f, 320.0f}}, glm::vec4(0.0f))
            .Object();
    Ui::AddLabel(scene, question, "Reset Question Text",
                 "Reset progress?\nYour money, your grid, the level and the loop start over.",
                 56.0f);
    Engine::Button& yes = Ui::AddButton(scene, window, "Reset Yes", "Reset",
                                        {{0.27f, 0.0f}, {0.0f, 120.0f}, {380.0f, 150.0f}}, kDanger);
    Engine::Button& no =
        Ui::AddButton(scene, window, "Reset Cancel", "Cancel",
                      {{0.73f, 0.0f}, {0.0f, 120.0f}, {380.0f, 150.0f}}, Ui::kNeutral);
    confirm.SetActive(false);

    const Engine::Ref<Engine::SceneObject> asking(confirm);
    const Engine::Ref<Engine::SceneObject> panel(settings.panel);
    open.onClick.AddPersistentListener(asking, [asking] { asking->SetActive(true); });
    no.onClick.AddPersistentListener(asking, [asking] { asking->SetActive(false); });
    // Both panels are hidden before the callback starts. The settings panel is switched off
    // directly, not through its close button, so the listener that AddPausePanel puts on that
    // button does not run. The callback is moved into the listener and must not be empty, as
    // calling an empty std::function throws.
    yes.onClick.AddPersistentListener(asking, [asking, panel, start = std::move(reset)] {
        asking->SetActive(false);
        panel->SetActive(false);
        start();
    });
    return {open, confirm, yes, no};
}

}  // namespace App
