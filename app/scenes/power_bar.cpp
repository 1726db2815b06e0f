#include "app/scenes/power_bar.h"

#include <string>

#include "app/scenes/interface_parts.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/grid/slot_grabber.h"

namespace App {
namespace {

constexpr glm::vec4 kPowerBlue{0.35f, 0.7f, 1.0f, 1.0f};
constexpr glm::vec4 kFollowBand{1.0f, 0.95f, 0.75f, 1.0f};

Engine::UiImage& AddLayer(Engine::SceneObject& parent, const std::string& name, glm::vec4 colour) {
    Engine::SceneObject& layer = parent.Scene().CreateObject(name, &parent.GetTransform());
    layer.AddComponent<Engine::UiRect>().SetStretch();
    auto& image = layer.AddComponent<Engine::UiImage>();
    image.color = colour;
    image.raycastTarget = false;
    return image;
}

}  // namespace

Game::PowerBar& AddPowerBar(Engine::SceneObject& root, Game::PlayerStats& stats,
                            Game::LevelSettings& levels, Game::SlotGrabber& grabber) {
    Engine::SceneObject& back = AddPanel(root, "Power", {0.5f, 1.0f}, {0.0f, -350.0f},
                                         {560.0f, 84.0f}, {0.1f, 0.1f, 0.15f, 0.7f});
    Engine::SceneObject& track = root.Scene().CreateObject("Power Track", &back.GetTransform());
    track.AddComponent<Engine::UiRect>().SetStretch({0, 0}, {1, 1}, {8, 8}, {8, 8});
    auto& bar = track.AddComponent<Veltro::UI::ProgressBar_2Layer>();
    bar.midgroundImage = AddLayer(track, "Power Follow", kFollowBand);
    bar.foregroundImage = AddLayer(track, "Power Fill", kPowerBlue);
    auto& power = back.AddComponent<Game::PowerBar>();
    power.stats = &stats;
    power.levels = &levels;
    power.grabber = grabber;
    power.bar = bar;
    power.label = AddText(back, "Power Text", 54.0f, "POWER 0");
    return power;
}

}  // namespace App
