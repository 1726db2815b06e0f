#pragma once

#include <functional>

#include "app/scenes/settings_panel.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"

namespace App {

/// The settings page's "Reset progress" button and the question it asks before anything goes.
struct ResetProgress {
    Engine::Button& open;
    /// Asks "Reset progress?"; inactive until the button is pressed.
    Engine::SceneObject& confirm;
    Engine::Button& reset;
    Engine::Button& cancel;
};

/// Adds the button at the foot of the settings page of `settings` and its confirmation on
/// `canvas`, drawn over everything made before. Confirming closes the settings and calls `reset`,
/// which starts the player over; cancelling only closes the question.
ResetProgress AddResetProgress(Engine::SceneObject& canvas, SettingsPanel& settings,
                               std::function<void()> reset);

}  // namespace App
