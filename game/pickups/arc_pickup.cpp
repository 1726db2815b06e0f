/*
 * Flies a pickup to the player and pays on arrival. OnStart finds the player, which Interact needs
 * to measure the distance; Interact then starts a flight whose steps call Move and whose end calls
 * OnCollect. Enabling the pickup rearms the flight.
 */
#include "game/pickups/arc_pickup.h"

#include "engine/core/required.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/pickups/pickup_arc.h"
#include "game/pickups/pickup_support.h"
#include "toolkit/utility/vibrator.h"

namespace Game {

void ArcPickup::OnCreate() {
    myTransform = Engine::Ref<Engine::Transform>(GetTransform());
}

void ArcPickup::OnEnabled() {
    flight_.Rearm(World().Tweens());
    onEnable.Invoke();
}

void ArcPickup::OnStart() {
    playerTrans = PickupSupport::PlayerTransform();
}

void ArcPickup::Interact() {
    // One flight at a time: a second call while the pickup is taken must not start another flight
    // and pay twice.
    if (flight_.Taken())
        return;
    FlightStarted().Invoke();
    const glm::vec3 from = root->Position();
    const float distance = glm::length(from - playerTrans->Position());
    const Engine::Ref<ArcPickup> self(*this);
    flight_.Start(
        World().Tweens(), root->Object(), PickupArc::FlightSeconds(distance, jumpTime),
        [self, from](float t) { self->Move(from, t); }, [self] { self->OnCollect(); });
}

void ArcPickup::Move(const glm::vec3& from, float t) {
    // The start is fixed when the flight begins, but the player's position is read at each step,
    // so the arc bends after a moving player.
    root->Position(PickupArc::Point(from, playerTrans->Position(), t, jumpHeight, phase));
}

void ArcPickup::OnCollect() {
    onCollect.Invoke();
    // Paid before `root` is switched off; missing stats throw here, after onCollect was raised but
    // with the pickup still shown.
    Pay(Engine::Required(stats, kind_, Object(), "stats"));
    root->Object().SetActive(false);
    Finish();
}

void ArcPickup::LeaveEffect(const Engine::Template& effect) const {
    PickupSupport::CloneEffect(effect, *myTransform);
}

void ArcPickup::Pulse() {
    Veltro::Utility::Vibrator::Vibrate(75);
}

}  // namespace Game
