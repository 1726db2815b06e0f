#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/pickups/i_pickup.h"
#include "game/pickups/pickup_flight.h"

namespace Engine {
class Template;
class Transform;
}  // namespace Engine

namespace Game {

class PlayerStats;

/// What the money and the food pickups share: touched, the drop jumps in an arc to the player,
/// homing on the player while it flies; on arrival it pays into the stats, returns to its pool
/// and leaves its collect effect behind.
class ArcPickup : public Engine::Component, public IPickup {
public:
    /// The clone's top object: what flies and what is deactivated on collection.
    Engine::Ref<Engine::Transform> root;
    float jumpHeight = 2.0f;
    /// Speed of the flight: it lasts the distance to the player divided by this.
    float jumpTime = 1.0f;
    /// The share of a half sine wave the arc covers.
    float phase = 0.75f;
    PlayerStats* stats = nullptr;
    /// Raised on arrival, before the pickup pays.
    Engine::Event onCollect;
    /// Raised on every enable, so also on every reuse from the pool.
    Engine::Event onEnable;
    Engine::Ref<Engine::Transform> playerTrans;
    Engine::Ref<Engine::Transform> myTransform;

    /// Starts the flight; ignored while this drop has already been taken.
    void Interact() override;
    /// True from the start of the flight until the pickup is dropped again.
    bool Taken() const { return flight_.Taken(); }

    void OnCreate() override;
    void OnEnabled() override;
    void OnStart() override;

protected:
    /// `kind` names the pickup in the errors of a missing reference.
    explicit ArcPickup(const char* kind) : kind_(kind) {}

    /// The pickup's own event raised when the flight starts.
    virtual Engine::Event& FlightStarted() = 0;
    /// Pays what the pickup is worth into `paid`.
    virtual void Pay(PlayerStats& paid) const = 0;
    /// The last step of a collection, once the pickup is put away: the pulse and the collect
    /// effect, in the order the kind of pickup has them.
    virtual void Finish() = 0;

    /// Clones `effect` where the pickup was collected.
    void LeaveEffect(const Engine::Template& effect) const;
    /// The short vibration of a collection.
    static void Pulse();

private:
    void Move(const glm::vec3& from, float t);
    void OnCollect();

    const char* kind_;
    PickupFlight flight_;
};

}  // namespace Game
