#include "game/pickups/pickup_money.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/pickups/pickup_arc.h"
#include "game/pickups/pickup_support.h"
#include "game/stats/player_stats.h"
#include "toolkit/utility/vibrator.h"

namespace Game {

void PickupMoney::OnCreate() {
    myTransform = Engine::Ref<Engine::Transform>(GetTransform());
}

void PickupMoney::OnEnabled() {
    flight_.Rearm(World().Tweens());
    onEnable.Invoke();
}

void PickupMoney::OnStart() {
    playerTrans = PickupSupport::PlayerTransform();
}

void PickupMoney::Interact() {
    if (flight_.Taken())
        return;
    onPickup.Invoke();
    const glm::vec3 from = root->Position();
    const float distance = glm::length(from - playerTrans->Position());
    const Engine::Ref<PickupMoney> self(*this);
    flight_.Start(
        World().Tweens(), root->Object(), PickupArc::FlightSeconds(distance, jumpTime),
        [self, from](float t) { self->Move(from, t); }, [self] { self->OnCollect(); });
}

void PickupMoney::Move(const glm::vec3& from, float t) {
    root->Position(PickupArc::Point(from, playerTrans->Position(), t, jumpHeight, phase));
}

void PickupMoney::OnCollect() {
    onCollect.Invoke();
    PlayerStats& paid = Stats();
    paid.SetScore(PickupSupport::WrappingAdd(paid.score, scoreAmount));
    root->Object().SetActive(false);
    if (coinPrefab == nullptr)
        throw Engine::MissingReferenceError("PickupMoney: coinPrefab is not set");
    PickupSupport::CloneEffect(*coinPrefab, *myTransform);
    Veltro::Utility::Vibrator::Vibrate(75);
}

PlayerStats& PickupMoney::Stats() const {
    return PickupSupport::Required(stats, "PickupMoney");
}

}  // namespace Game
