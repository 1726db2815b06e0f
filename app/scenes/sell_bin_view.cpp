#include "app/scenes/sell_bin_view.h"

#include <string>

#include <glm/glm.hpp>

#include "app/scenes/scene_parts.h"
#include "app/scenes/ui_parts.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/tweens.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/world_text.h"
#include "engine/ui/ui_rect.h"
#include "game/grid/grid_spacer.h"
#include "game/stats/player_stats.h"

namespace App {
namespace {

using Ui::AddPanel;
using Ui::AddText;

// In the grid's own frame: in front of the table's left edge, nearer the camera than row 0,
// beside the FIGHT! button.
constexpr glm::vec3 kBinPlace{-0.1f, 0.45f, -1.2f};
constexpr glm::vec3 kBinSize{0.62f, 0.5f, 0.55f};
// Where the flight starts and ends, on the canvas, from its top middle: over the bin, and the
// money label in the top right corner (a phone's canvas is 1080 units wide).
constexpr glm::vec2 kFlightFrom{-400.0f, -1380.0f};
constexpr glm::vec2 kFlightTo{370.0f, -80.0f};
constexpr float kFlightSeconds = 0.7f;

void AddLook(Engine::SceneObject& bin) {
    static const auto body = LitColour("Bin", {0.3f, 0.33f, 0.4f, 1.0f});
    static const auto rim = LitColour("BinRim", {0.8f, 0.4f, 0.2f, 1.0f});
    AddMeshChild(bin, "Bin Body", Engine::Mesh::Box(kBinSize), body);
    AddMeshChild(bin, "Bin Rim", Engine::Mesh::Box({kBinSize.x + 0.08f, 0.08f, kBinSize.z + 0.08f}),
                 rim, {0.0f, kBinSize.y * 0.5f, 0.0f});
    Engine::SceneObject& label = bin.Scene().CreateObject("Bin Label", &bin.GetTransform());
    label.GetTransform().LocalPosition({0.0f, kBinSize.y * 0.5f + 0.35f, 0.0f});
    auto& text = label.AddComponent<Engine::WorldText>();
    text.text = "SELL";
    text.size = 0.32f;
    text.color = {1.0f, 0.92f, 0.6f, 1.0f};
    text.outlineColor = {0.18f, 0.08f, 0.02f, 0.95f};
}

Engine::UiText& AddFlyingMoney(Engine::SceneObject& root) {
    Engine::SceneObject& flight =
        AddPanel(root, "Sale Money", {0.5f, 1.0f}, kFlightFrom, {320.0f, 100.0f});
    Engine::UiText& text = AddText(flight, "Sale Money Text", 64.0f, {}, {1.0f, 0.86f, 0.3f, 1.0f});
    flight.SetActive(false);
    return text;
}

// From over the bin to the money label, fading as it arrives; a new sale starts a new flight.
void Fly(Engine::UiText& text, std::int32_t paid) {
    Engine::SceneObject& flight = text.GetTransform().Parent()->Object();
    auto& rect = *flight.GetComponent<Engine::UiRect>();
    text.text = "+$" + std::to_string(paid);
    flight.SetActive(true);
    Engine::World& world = flight.Scene().World();
    const Engine::Ref<Engine::SceneObject> shown(flight);
    world.Tweens().CancelLinked(flight);
    Engine::TweenOptions options;
    options.ease = Engine::Ease::InCubic;
    options.link = shown;
    options.onComplete = [shown] { shown->SetActive(false); };
    world.Tweens().Value<float>(
        0.0f, 1.0f, kFlightSeconds,
        [&rect, &text](const float& t) {
            rect.anchoredPosition = glm::mix(kFlightFrom, kFlightTo, t);
            text.color.a = 1.0f - 0.6f * t;
        },
        options);
}

}  // namespace

SellBinView AddSellBin(Engine::SceneObject& gridObject, Engine::SceneObject& mergeRoot,
                       Content& content, Game::GridSpacer& grid) {
    Engine::Scene& scene = gridObject.Scene();
    Engine::SceneObject& object = scene.CreateObject("Sell Bin", &gridObject.GetTransform());
    object.GetTransform().LocalPosition(kBinPlace);
    object.AddComponent<Engine::Collider>().SetBox(kBinSize);
    AddLook(object);
    auto& bin = object.AddComponent<Game::SellBin>();
    bin.stats = grid.stats;
    bin.grid = &grid;
    Engine::UiText& money = AddFlyingMoney(mergeRoot);
    const Engine::Ref<Game::SellBin> ref(bin);
    bin.onSold.AddPersistentListener(ref, [ref, &money, &content] {
        Fly(money, ref->lastSale);
        PlayEffect(content, "SfxBuy");
    });
    bin.onRefused.AddPersistentListener(ref, [&content] { PlayEffect(content, "SfxNoMoney"); });
    return {bin, money};
}

}  // namespace App
