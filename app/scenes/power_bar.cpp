/*
 * Builds the energy display for the merge interface: a backing panel, a caption on its upper part
 * and a two-layer bar along its lower part. AddPowerBar makes these objects first, then puts a
 * Game::PowerBar on the panel and hands it the stats, levels and grabber it was given, together
 * with the new bar and label.
 */
#include "app/scenes/power_bar.h"

#include <string>

#include "app/scenes/ui_parts.h"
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
    // The arena's energy panel sits in the same corner: the same word for the same worth.
    Engine::SceneObject& back =
        Ui::AddPanel(root, "Power", {0.0f, 1.0f}, {170.0f, -80.0f}, {300.0f, 130.0f}, Ui::kBacking);
    Engine::SceneObject& track = root.Scene().CreateObject("Power Track", &back.GetTransform());
    // Both anchors lie on the panel's bottom edge, so the insets alone set the height: from 14 up
    // to 44, a strip 30 units high and 268 wide in the 300-wide panel.
    track.AddComponent<Engine::UiRect>().SetStretch({0, 0}, {1, 0}, {16, 14}, {16, -44});
    Engine::SceneObject& caption =
        Ui::AddPanel(back, "Power Caption", {0.5f, 1.0f}, {0.0f, -40.0f}, {300.0f, 70.0f});
    auto& bar = track.AddComponent<Veltro::UI::ProgressBar_2Layer>();
    // The follow band is made before the fill, so the fill draws over it.
    bar.midgroundImage = AddLayer(track, "Power Follow", kFollowBand);
    bar.foregroundImage = AddLayer(track, "Power Fill", kPowerBlue);
    auto& power = back.AddComponent<Game::PowerBar>();
    power.stats = &stats;
    power.levels = &levels;
    power.grabber = grabber;
    power.bar = bar;
    power.label = Ui::AddText(caption, "Power Text", 40.0f, "ENERGY 0", Ui::kText);
    power.label->wrap = false;
    return power;
}

}  // namespace App
