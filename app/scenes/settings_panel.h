#pragma once

#include <functional>

#include "app/scenes/managers.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "toolkit/ui/tab_group.h"

namespace App {

/// One on/off row of the settings panel: a tap turns the setting over, and the row shows the
/// setting's state (a ticked box, a green row and "On", or an empty box, a grey row and "Off")
/// each time it is shown, so it never shows a stale choice.
class SettingToggle : public Engine::Component {
public:
    std::function<bool()> isOn;
    std::function<void(bool)> turn;
    Engine::Ref<Engine::UiImage> background;
    Engine::Ref<Engine::UiImage> box;
    Engine::Ref<Engine::UiText> state;

    /// Turns the setting over and shows its new state.
    void Toggle();
    void Refresh();

    void OnEnabled() override { Refresh(); }
};

/// The settings button and the panel it opens, as the scene and the tests reach them.
struct SettingsPanel {
    Engine::Button& open;
    /// The panel's root; inactive until the settings button is pressed.
    Engine::SceneObject& panel;
    Veltro::UI::TabGroup& tabs;
    SettingToggle& sound;
    SettingToggle& music;
    SettingToggle& vibration;
    Engine::Button& close;
    /// On the About page: opens the collection over the settings.
    Engine::Button& collection;
};

/// Adds a cog-wheel button in the top right corner of `canvas` that opens a panel with the tabs
/// "Settings" (the "Sound", "Music" and "Vibration" toggles, each change applied and saved in
/// "/save.sav" at once) and "About" (the game's name and version), and a close button. The
/// panel covers the screen while open, so taps meant for it never reach the game.
SettingsPanel AddSettingsPanel(Engine::Scene& scene, Engine::SceneObject& canvas,
                               Managers& managers);

}  // namespace App
