#include "app/scenes/power_bar.h"

#include <algorithm>
#include <string>

#include "app/scenes/interface_parts.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/grid/slot_grabber.h"
#include "game/grid/slot_item.h"
#include "game/levels/enemy_preset.h"
#include "game/levels/level_settings.h"
#include "game/stats/player_stats.h"

namespace App {
namespace {

constexpr glm::vec4 kPowerBlue{0.35f, 0.7f, 1.0f, 1.0f};
constexpr glm::vec4 kFollowBand{1.0f, 0.95f, 0.75f, 1.0f};

// The arena's own worth of an item, shift taken modulo 32 as the stats do.
std::int64_t Worth(std::int32_t level) {
    return std::int64_t{1} << (static_cast<std::uint32_t>(level) & 31u);
}

Engine::UiImage& AddLayer(Engine::SceneObject& parent, const std::string& name, glm::vec4 colour) {
    Engine::SceneObject& layer = parent.Scene().CreateObject(name, &parent.GetTransform());
    layer.AddComponent<Engine::UiRect>().SetStretch();
    auto& image = layer.AddComponent<Engine::UiImage>();
    image.color = colour;
    image.raycastTarget = false;
    return image;
}

}  // namespace

std::int64_t PowerBar::Power() const {
    std::int64_t power = 0;
    if (stats) {
        for (const Game::PlayerStats::ItemData& item : stats->inventory)
            power += item.type == Game::FoodType::EMPTY ? 0 : Worth(item.level);
    }
    if (const Game::SlotGrabber* hand = grabber.TryGet()) {
        if (const Game::SlotItem* held = hand->selected.TryGet())
            power += Worth(held->level);
    }
    return power;
}

std::int64_t PowerBar::Target() const {
    if (!levels || levels->level < 0 ||
        static_cast<std::size_t>(levels->level) >= levels->levelList.size())
        return kFallbackTarget;
    std::int64_t most = 0;
    for (const Game::EnemyPreset* preset : levels->GetLevel().presetList)
        most = preset ? std::max<std::int64_t>(most, preset->hp) : most;
    return most > 0 ? most : kFallbackTarget;
}

void PowerBar::OnUpdate() {
    const std::int64_t power = Power();
    const std::int64_t target = Target();
    if (power != shownPower_ || target != shownTarget_)
        Show(power, target);
}

void PowerBar::Show(std::int64_t power, std::int64_t target) {
    const float fill = std::min(
        1.0f, static_cast<float>(power) / static_cast<float>(std::max<std::int64_t>(1, target)));
    // The bar starts full before its first frame; the first value is no change to animate.
    if (shownPower_ < 0)
        bar->SetProgress(fill);
    else
        bar->Progress(fill);
    label->text = "POWER " + std::to_string(power);
    shownPower_ = power;
    shownTarget_ = target;
}

PowerBar& AddPowerBar(Engine::SceneObject& root, Game::PlayerStats& stats,
                      Game::LevelSettings& levels, Game::SlotGrabber& grabber) {
    Engine::SceneObject& back = AddPanel(root, "Power", {0.5f, 1.0f}, {0.0f, -350.0f},
                                         {560.0f, 84.0f}, {0.1f, 0.1f, 0.15f, 0.7f});
    Engine::SceneObject& track = root.Scene().CreateObject("Power Track", &back.GetTransform());
    track.AddComponent<Engine::UiRect>().SetStretch({0, 0}, {1, 1}, {8, 8}, {8, 8});
    auto& bar = track.AddComponent<Veltro::UI::ProgressBar_2Layer>();
    bar.midgroundImage = AddLayer(track, "Power Follow", kFollowBand);
    bar.foregroundImage = AddLayer(track, "Power Fill", kPowerBlue);
    auto& power = back.AddComponent<PowerBar>();
    power.stats = &stats;
    power.levels = &levels;
    power.grabber = grabber;
    power.bar = bar;
    power.label = AddText(back, "Power Text", 54.0f, "POWER 0");
    return power;
}

}  // namespace App
