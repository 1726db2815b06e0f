#pragma once

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/camera/camera.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/physics/ray_hit.h"
#include "game/stats/stats_record.h"

namespace Game {

class PlayerStats;
class SellBin;
class SlotDetector;
class SlotItem;

/// Drag and drop for the whole grid: a press on a slot lifts its item, the item follows the
/// pointer at a fixed height, and a release over a slot gives it to that slot (placed, merged or
/// sent home); a release over a SellBin's collider offers it for sale, and a refused item goes
/// home. Works only through the slots' colliders tagged "drag".
class SlotGrabber : public Engine::Component {
public:
    float pickHeight = 0.25f;
    Engine::Ref<SlotItem> selected;
    float selectedY = 0.0f;
    Engine::Ref<Engine::Camera> cam;
    /// The stats the grid mirrors into: every save of them holds the held item in its slot,
    /// and the drag goes on. Optional.
    PlayerStats* stats = nullptr;

    void OnStart() override;
    void OnUpdate() override;
    /// A pause (or the application leaving) puts the held item back first.
    void OnPauseChanged(bool paused) override;
    /// A disabled grabber sees no release: the held item goes back now.
    void OnDisabled() override;

    /// Puts the held item back into its own slot, as a release over nothing would, so that no
    /// pause ever finds it out of the inventory. Does nothing when nothing is held.
    void PutBack();

    /// Lifts `slot`'s item into the hand, as a press on it does; false when the slot is empty or
    /// something is held already.
    bool Lift(SlotDetector& slot);
    /// Gives the held item to `slot` (placed, merged or sent home), as a release over it does.
    void DropOn(SlotDetector& slot);
    /// Offers the held item to `bin`; a refused item goes home.
    void DropOn(SellBin& bin);
    /// Holds the item over `point` (a keyboard cursor's slot) instead of under the pointer,
    /// until the next lift.
    void HoldOver(glm::vec3 point) { heldOver_ = point; }

private:
    std::optional<Engine::RayHit> CastRay() const;
    void Press();
    void Release();
    void Follow();
    /// Writes the held item into `saved`: at its own slot, which is kept for it.
    void SaveHeld(std::vector<StatsRecord::ItemData>& saved) const;

    Engine::Subscription beforeSave_;
    std::optional<glm::vec3> heldOver_;
};

}  // namespace Game
