#include "app/scenes/sell_bin_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "app/scenes/phase_cycle.h"
#include "app/scenes/scene_parts.h"
#include "app/scenes/ui_parts.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_rig.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/tweens.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/grid/grid_spacer.h"
#include "game/stats/player_stats.h"

namespace App {
namespace {

using Ui::AddPanel;
using Ui::AddText;

// In the grid's own frame, until the first layout places it: in front of the table's left edge.
constexpr glm::vec3 kBinPlace{-0.1f, 0.25f, -1.2f};
constexpr glm::vec3 kBinSize{0.4f, 0.38f, 0.36f};
// Portrait: left of FIGHT!, between the board and the refusal line. Landscape: under FIGHT!,
// right of the board.
constexpr Ui::Place kSlotPortrait{{0.0f, 0.0f}, {125.0f, 467.0f}, {200.0f, 194.0f}};
constexpr Ui::Place kSlotLandscape{{1.0f, 0.5f}, {-230.0f, -177.0f}, {200.0f, 194.0f}};
// The label's share of the slot, at its top; the bin stands in the rest.
constexpr float kLabelShare = 0.36f;
// Where the flight ends, on the canvas, from its top middle: the money label in the top right
// corner (a phone's canvas is 1080 units wide). It starts over the slot.
constexpr glm::vec2 kFlightTo{370.0f, -80.0f};
constexpr float kFlightSeconds = 0.7f;
constexpr glm::vec2 kFlightSize{260.0f, 100.0f};

void AddLook(Engine::SceneObject& bin) {
    static const auto body = LitColour("Bin", {0.3f, 0.33f, 0.4f, 1.0f});
    static const auto rim = LitColour("BinRim", {0.8f, 0.4f, 0.2f, 1.0f});
    AddMeshChild(bin, "Bin Body", Engine::Mesh::Box(kBinSize), body);
    AddMeshChild(bin, "Bin Rim", Engine::Mesh::Box({kBinSize.x + 0.08f, 0.08f, kBinSize.z + 0.08f}),
                 rim, {0.0f, kBinSize.y * 0.5f, 0.0f});
}

// The bin's place on the window, with its label backed at the top so that it reads on every
// palette.
Engine::SceneObject& AddSlot(Engine::SceneObject& root) {
    Engine::SceneObject& slot = AddPanel(root, "Sell Slot", kSlotPortrait.anchor,
                                         kSlotPortrait.position, kSlotPortrait.size);
    Ui::PlaceByShape(slot, kSlotPortrait, kSlotLandscape);
    Ui::AddBackedText(
        slot, "Sell Label", {0.5f, 1.0f}, {0.0f, -kSlotPortrait.size.y * kLabelShare * 0.5f},
        {170.0f, kSlotPortrait.size.y * kLabelShare}, 36.0f, "SELL", {1.0f, 0.92f, 0.6f, 1.0f});
    return slot;
}

// Just above the slot, from the canvas's top middle, where a sale's money starts its flight: clear
// of the bin's label and, however near the window's edge the bin stands, inside the window.
glm::vec2 FlightStart(const Engine::UiRect& slot) {
    const auto* ui = slot.World().GetSystem<Engine::UiSystem>();
    const Engine::PixelRect rect = slot.WorldRect();
    const glm::vec2 screen = ui ? glm::vec2(ui->ScreenSize()) : rect.max;
    const float units = 1.0f / Engine::Canvas::ShorterSideScale(screen);
    const float middle = (rect.min.x + rect.max.x) * 0.5f;
    const float reach = std::max(0.0f, screen.x * units * 0.5f - kFlightSize.x * 0.5f - 10.0f);
    return {std::clamp((middle - screen.x * 0.5f) * units, -reach, reach),
            (rect.max.y - screen.y) * units + kFlightSize.y * 0.5f + 10.0f};
}

Engine::UiText& AddFlyingMoney(Engine::SceneObject& root) {
    Engine::SceneObject& flight =
        AddPanel(root, "Sale Money", {0.5f, 1.0f}, kFlightTo, kFlightSize, Ui::kBacking);
    Engine::UiText& text = AddText(flight, "Sale Money Text", 64.0f, {}, {1.0f, 0.86f, 0.3f, 1.0f});
    flight.SetActive(false);
    return text;
}

// From over the bin to the money label on its backing, fading as it arrives; a new sale starts a
// new flight.
void Fly(Engine::UiText& text, const Engine::UiRect& slot, std::int32_t paid) {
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
    const glm::vec2 from = FlightStart(slot);
    world.Tweens().Value<float>(
        0.0f, 1.0f, kFlightSeconds,
        [&rect, &text, from](const float& t) {
            rect.anchoredPosition = glm::mix(from, kFlightTo, t);
            // Whole on the way, so that it reads over the floor; fading as it lands.
            const float alpha = glm::clamp((1.0f - t) * 4.0f, 0.0f, 1.0f);
            text.color.a = alpha;
            if (auto* back = rect.Object().GetComponent<Engine::UiImage>())
                back->color.a = Ui::kBacking.a * alpha;
        },
        options);
}

}  // namespace

void SellBinPlace::OnAfterUpdate() {
    const Engine::Ref<Engine::Camera> camera = Engine::Camera::Main();
    const Engine::Ref<Engine::VirtualCamera> live = Engine::VirtualCamera::Live();
    Engine::Transform* grid = GetTransform().Parent();
    if (!camera || !live || !slot || grid == nullptr || live->Object().Name() != "GridCam")
        return;
    const auto* rig = camera->Object().GetComponent<Engine::CameraRig>();
    if ((rig != nullptr && rig->IsBlending()) || grid->LocalPosition() != kGridPosition ||
        glm::distance(camera->GetTransform().Position(), live->GetTransform().Position()) > 1e-3f)
        return;
    const Engine::PixelRect rect = slot->WorldRect();
    const float height = rect.max.y - rect.min.y;
    // The bin's middle in the middle of the part below the label.
    const glm::vec2 aim{(rect.min.x + rect.max.x) * 0.5f,
                        rect.min.y + height * (1.0f - kLabelShare) * 0.5f};
    const Engine::Ray ray = camera->ScreenPointToRay(aim);
    const float floor = grid->Position().y + kBinSize.y * 0.5f;
    if (std::abs(ray.direction.y) < 1e-4f)
        return;
    const float along = (floor - ray.origin.y) / ray.direction.y;
    if (along <= 0.0f)
        return;
    GetTransform().LocalPosition(grid->InverseTransformPoint(ray.origin + ray.direction * along));
}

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
    Engine::SceneObject& slot = AddSlot(mergeRoot);
    auto& slotRect = *slot.GetComponent<Engine::UiRect>();
    object.AddComponent<SellBinPlace>().slot = Engine::Ref(slotRect);
    Engine::UiText& money = AddFlyingMoney(mergeRoot);
    const Engine::Ref<Game::SellBin> ref(bin);
    bin.onSold.AddPersistentListener(ref, [ref, &money, &slotRect, &content] {
        Fly(money, slotRect, ref->lastSale);
        PlayEffect(content, "SfxBuy");
    });
    bin.onRefused.AddPersistentListener(ref, [&content] { PlayEffect(content, "SfxNoMoney"); });
    return {bin, money, slot};
}

}  // namespace App
