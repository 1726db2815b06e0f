/*
 * Builds a volume row and keeps the stored setting, the slider and the label in step. Showing the
 * row runs Refresh, which goes from setting to slider to label. Moving the slider goes the other
 * way, through listeners that hand the level to `set` and rewrite the label. `get` and `set` are
 * left empty here, so the caller must assign both before the row is refreshed or moved.
 */
#include "app/scenes/setting_slider.h"

#include <cmath>

#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace App {
namespace {

constexpr glm::vec2 kTrackSize{300.0f, 90.0f};
constexpr glm::vec2 kBarSize{300.0f, 26.0f};
constexpr glm::vec2 kHandleSize{40.0f, 74.0f};

Engine::UiImage& AddBar(Engine::Scene& scene, Engine::SceneObject& track, const std::string& name) {
    Engine::UiImage& bar = Ui::AddImage(scene, track, name + " Bar",
                                        {{0.5f, 0.5f}, {0.0f, 0.0f}, kBarSize}, Ui::kBacking);
    bar.raycastTarget = false;
    Engine::UiImage& fill = Ui::AddCover(scene, bar.Object(), name + " Fill", Ui::kAccept);
    fill.raycastTarget = false;
    fill.type = Engine::ImageType::Filled;
    fill.fillMethod = Engine::FillMethod::Horizontal;
    return fill;
}

Engine::Slider& AddTrack(Engine::Scene& scene, Engine::SceneObject& row, const std::string& name) {
    // The whole track area takes the pointer, not only the thin bar drawn in it.
    Engine::UiImage& area = Ui::AddImage(
        scene, row, name + " Slider", {{1.0f, 0.5f}, {-190.0f, 0.0f}, kTrackSize}, glm::vec4(0.0f));
    auto& slider = area.Object().AddComponent<Engine::Slider>();
    slider.fill = AddBar(scene, area.Object(), name);
    Engine::UiImage& handle = Ui::AddImage(scene, area.Object(), name + " Handle",
                                           {{1.0f, 0.5f}, {0.0f, 0.0f}, kHandleSize}, Ui::kText);
    handle.raycastTarget = false;
    slider.handle = *handle.Object().GetComponent<Engine::UiRect>();
    return slider;
}

}  // namespace

void SettingSlider::Refresh() {
    slider->SetValue(get());
    // Last, because the label is written from the slider's value and not from `get`.
    ShowLabel();
}

void SettingSlider::ShowLabel() {
    // Rounded to the nearest whole: 0.756 reads as 76%.
    const long percent = std::lround(slider->Value() * 100.0f);
    label->text = name + "  " + std::to_string(percent) + "%";
}

SettingSlider& AddSliderRow(Engine::Scene& scene, Engine::SceneObject& page,
                            const std::string& name, const Ui::Place& place) {
    Engine::UiImage& row = Ui::AddImage(scene, page, name + " Row", place, glm::vec4(0.0f));
    row.raycastTarget = false;
    auto& setting = row.Object().AddComponent<SettingSlider>();
    setting.name = name;
    setting.label = Ui::AddLabel(scene, row.Object(), name + " Label", name, 46.0f);
    setting.label->horizontalAlignment = Engine::HorizontalAlignment::Left;
    // The track's left edge lies 190 + 150 = 340 units in from the row's right, so an inset of 300
    // + 50 = 350 ends the text 10 short of it.
    setting.label->Object().GetComponent<Engine::UiRect>()->SetStretch(
        {0.0f, 0.0f}, {1.0f, 1.0f}, {40.0f, 0.0f}, {kTrackSize.x + 50.0f, 0.0f});
    Engine::Slider& slider = AddTrack(scene, row.Object(), name);
    setting.slider = slider;
    const Engine::Ref<SettingSlider> ref(setting);
    slider.onValueChanged.AddPersistentListener(ref, [ref](float value) {
        // False applies the level without saving it; the onValueSet listener below passes true.
        ref->set(value, false);
        ref->ShowLabel();
    });
    slider.onValueSet.AddPersistentListener(ref, [ref](float value) { ref->set(value, true); });
    return setting;
}

}  // namespace App
