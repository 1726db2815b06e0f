#pragma once

#include <functional>
#include <string>

#include "app/scenes/ui_parts.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"

namespace App {

/// One volume row of the settings panel: the setting's name and level in per cent beside a
/// slider. A change applies at once and is saved when it is done (the end of a drag, each step
/// of a key); the row shows the setting anew each time it is shown.
class SettingSlider : public Engine::Component {
public:
    std::string name;
    std::function<float()> get;
    /// The new level, and whether the change is done (then it is saved).
    std::function<void(float, bool)> set;
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::UiText> label;

    /// Sets the slider from the setting, then shows its level.
    void Refresh();
    /// Writes the name and the slider's level in per cent.
    void ShowLabel();
    void OnEnabled() override { Refresh(); }
};

/// A row named `name` at `place` on `page`: its label on the left, the slider (objects
/// `name` + " Slider", its " Fill" and " Handle") on the right.
SettingSlider& AddSliderRow(Engine::Scene& scene, Engine::SceneObject& page,
                            const std::string& name, const Ui::Place& place);

}  // namespace App
