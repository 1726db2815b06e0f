/*
 * Carries one item at a time between slots, the bin and the player's hand. OnUpdate turns mouse
 * buttons into Press and Release, which cast a ray and call the same Lift and DropOn that a grid
 * cursor uses directly, then Follow moves whatever is still held. Lifting empties the item's
 * inventory entry, so SaveHeld writes the held item into each save, and a pause or disabling puts
 * it back. The item's own `slot` reference remembers its home throughout.
 */
#include "game/grid/slot_grabber.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game/grid/sell_bin.h"
#include "game/grid/slot_detector.h"
#include "game/grid/slot_item.h"
#include "game/stats/player_stats.h"

namespace Game {

namespace {

constexpr const char* kDragTag = "drag";

SlotDetector* DetectorHit(const std::optional<Engine::RayHit>& hit) {
    if (!hit || !hit->object || !hit->object->CompareTag(kDragTag))
        return nullptr;
    return hit->object->GetComponent<SlotDetector>();
}

SellBin* BinHit(const std::optional<Engine::RayHit>& hit) {
    // No tag is asked for here, unlike for slots; a disabled bin counts as no bin.
    if (!hit || !hit->object)
        return nullptr;
    SellBin* bin = hit->object->GetComponent<SellBin>();
    return bin != nullptr && bin->Enabled() ? bin : nullptr;
}

bool HitsDragTag(const std::optional<Engine::RayHit>& hit) {
    return hit && hit->object && hit->object->CompareTag(kDragTag);
}

}  // namespace

void SlotGrabber::OnStart() {
    if (stats != nullptr)
        beforeSave_ = stats->beforeSave.AddListener(
            Engine::Ref<SlotGrabber>(*this),
            [this](std::vector<PlayerStats::ItemData>& saved) { SaveHeld(saved); });
}

void SlotGrabber::SaveHeld(std::vector<StatsRecord::ItemData>& saved) const {
    const SlotItem* item = selected.TryGet();
    const SlotDetector* home = item != nullptr ? item->slot.TryGet() : nullptr;
    // Nothing is in hand, or the item has no slot to be saved under.
    if (home == nullptr)
        return;
    // Its own slot is kept for it; should another item have been moved there, the first empty
    // entry stands in, as a release would find the first free slot.
    const bool own = home->IsEmpty() && home->slotIndex >= 0 &&
                     static_cast<std::size_t>(home->slotIndex) < saved.size();
    const auto entry =
        own ? saved.begin() + home->slotIndex
            : std::find_if(saved.begin(), saved.end(), [](const StatsRecord::ItemData& e) {
                  return e.type == FoodType::EMPTY;
              });
    // An item lifted from slot 3 is written to entry 3 while that slot is empty. If neither its
    // own entry nor an empty one is available, nothing is written.
    if (entry != saved.end())
        *entry = {item->type, item->level};
}

void SlotGrabber::OnPauseChanged(bool paused) {
    if (paused)
        PutBack();
}

void SlotGrabber::OnDisabled() {
    PutBack();
}

void SlotGrabber::PutBack() {
    SlotItem* item = selected.TryGet();
    // The hand is emptied before the slot takes the item, so listeners to the slot's events find
    // nothing held.
    selected.Reset();
    if (item == nullptr)
        return;
    if (SlotDetector* home = item->slot.TryGet())
        home->SetSlotItem(item);
}

void SlotGrabber::OnUpdate() {
    // Fetched again each frame, since CastRay and Follow use `cam` without a check of their own.
    cam = Engine::Camera::Main();
    if (!cam)
        return;
    Engine::Input& input = Engine::Input::Of(World());
    // Press, release and follow run in this order, so a click that starts and ends within one
    // frame is handled whole, and an item just dropped is not moved again.
    if (input.GetMouseButtonDown(0) && !selected)
        Press();
    if (input.GetMouseButtonUp(0) && selected)
        Release();
    if (selected)
        Follow();
}

std::optional<Engine::RayHit> SlotGrabber::CastRay() const {
    const glm::vec2 pointer = Engine::Input::Of(World()).MousePosition();
    const glm::vec3 farPoint = cam->ScreenToWorld({pointer, cam->FarClipPlane()});
    const glm::vec3 nearPoint = cam->ScreenToWorld({pointer, cam->NearClipPlane()});
    // The ray starts on the near plane and points at the same pixel on the far plane, which suits
    // perspective and orthographic cameras alike.
    return Engine::Physics::RayCast(nearPoint, farPoint - nearPoint);
}

void SlotGrabber::Press() {
    if (SlotDetector* detector = DetectorHit(CastRay()))
        Lift(*detector);
}

bool SlotGrabber::Lift(SlotDetector& slot) {
    SlotItem* item = slot.GetSlotItem();
    if (item == nullptr || selected)
        return false;
    selected = Engine::Ref<SlotItem>(*item);
    // The height is taken once, at the lift. Follow adds `pickHeight` to this value and not to the
    // current height, so an item from y = 1 stays at 1.25 instead of climbing every frame.
    selectedY = item->GetTransform().Position().y;
    heldOver_.reset();
    return true;
}

void SlotGrabber::Release() {
    const std::optional<Engine::RayHit> hit = CastRay();
    // The bin is tested first because its collider need not be tagged "drag"; below, an untagged
    // hit sends the item home.
    if (SellBin* bin = BinHit(hit)) {
        DropOn(*bin);
        return;
    }
    if (!HitsDragTag(hit)) {
        PutBack();
        return;
    }
    // A "drag" collider without a slot keeps the item in hand until a later release.
    if (SlotDetector* detector = DetectorHit(hit))
        DropOn(*detector);
}

void SlotGrabber::DropOn(SlotDetector& slot) {
    if (SlotItem* item = selected.TryGet()) {
        slot.SetSlotItem(item);
        selected.Reset();
    }
}

void SlotGrabber::DropOn(SellBin& bin) {
    SlotItem* item = selected.TryGet();
    if (item == nullptr)
        return;
    // Out of the hand first: the sale saves, and a save keeps a held item.
    selected.Reset();
    // A completed sale destroys the item, so it may be touched again only after a refusal.
    if (!bin.Sell(*item)) {
        if (SlotDetector* home = item->slot.TryGet())
            home->SetSlotItem(item);
    }
}

void SlotGrabber::Follow() {
    Engine::Transform& held = selected->GetTransform();
    if (heldOver_) {
        held.Position({heldOver_->x, selectedY + pickHeight, heldOver_->z});
        return;
    }
    // The item's own depth on screen is reused to bring the pointer back into the world, and only
    // x and z are kept from the result.
    const glm::vec3 screen = cam->WorldToScreen(held.Position());
    const glm::vec2 pointer = Engine::Input::Of(World()).MousePosition();
    const glm::vec3 world = cam->ScreenToWorld({pointer, screen.z});
    held.Position({world.x, selectedY + pickHeight, world.z});
}

}  // namespace Game
