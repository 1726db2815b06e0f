#include "game/pickups/pickup_food.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/pickups/pickup_arc.h"
#include "game/pickups/pickup_support.h"
#include "game/stats/player_stats.h"
#include "toolkit/utility/vibrator.h"

namespace Game {

void PickupFood::OnCreate() {
    myTransform = Engine::Ref<Engine::Transform>(GetTransform());
}

void PickupFood::OnEnabled() {
    flight_.Rearm(World().Tweens());
    onEnable.Invoke();
}

void PickupFood::OnStart() {
    playerTrans = PickupSupport::PlayerTransform();
}

void PickupFood::Interact() {
    if (flight_.Taken())
        return;
    onInteract.Invoke();
    const glm::vec3 from = root->Position();
    const float distance = glm::length(from - playerTrans->Position());
    const Engine::Ref<PickupFood> self(*this);
    flight_.Start(
        World().Tweens(), root->Object(), PickupArc::FlightSeconds(distance, jumpTime),
        [self, from](float t) { self->Move(from, t); }, [self] { self->OnCollect(); });
}

void PickupFood::Move(const glm::vec3& from, float t) {
    root->Position(PickupArc::Point(from, playerTrans->Position(), t, jumpHeight, phase));
}

void PickupFood::OnCollect() {
    onCollect.Invoke();
    PlayerStats& paid = Stats();
    paid.SetValue(PickupSupport::WrappingAdd(paid.value, valueAmount));
    root->Object().SetActive(false);
    Veltro::Utility::Vibrator::Vibrate(75);
    if (collectPrefab != nullptr)
        PickupSupport::CloneEffect(*collectPrefab, *myTransform);
}

PlayerStats& PickupFood::Stats() const {
    return PickupSupport::Required(stats, "PickupFood");
}

}  // namespace Game
