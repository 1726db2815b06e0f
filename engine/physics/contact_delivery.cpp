#include "engine/physics/contact_delivery.h"

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/lifecycle.h"
#include "engine/core/scene_object.h"
#include "engine/core/scratch_list.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

namespace Engine {
namespace {

/// One side of a pair as its receivers see it.
struct Side {
    Ref<Collider> self;
    Ref<Collider> other;
    glm::vec3 point;
    glm::vec3 normal;
    glm::vec3 relativeVelocity;
};

/// The objects told of a side: the collider's own and, when it hangs under a body on another
/// object, the body's. Held as handles, since a receiver's callback may destroy the other.
struct Receivers {
    std::array<Ref<SceneObject>, 2> objects;
    std::size_t count = 0;
};

Receivers ReceiversOf(Collider& self) {
    Receivers receivers;
    receivers.objects[receivers.count++] = Ref<SceneObject>(self.Object());
    if (Body* body = self.AttachedBody(); body && &body->Object() != &self.Object())
        receivers.objects[receivers.count++] = Ref<SceneObject>(body->Object());
    return receivers;
}

void Call(Component& component, const Side& side, bool trigger, bool began) {
    Collider& other = side.other.Get();
    if (trigger) {
        if (began)
            Lifecycle::Invoke(component, "OnTriggerEntered",
                              [&] { component.OnTriggerEntered(other); });
        else
            Lifecycle::Invoke(component, "OnTriggerLeft", [&] { component.OnTriggerLeft(other); });
        return;
    }
    Collision collision{side.other, Ref<SceneObject>(other.Object()), side.point, side.normal,
                        side.relativeVelocity};
    if (began)
        Lifecycle::Invoke(component, "OnCollisionBegan",
                          [&] { component.OnCollisionBegan(collision); });
    else
        Lifecycle::Invoke(component, "OnCollisionEnded",
                          [&] { component.OnCollisionEnded(collision); });
}

void DeliverTo(const Ref<SceneObject>& receiver, const Side& side, bool trigger, bool began) {
    if (!receiver || !receiver->ActiveInHierarchy())
        return;
    // The components as they stand before any is called: one added or removed by a callback
    // changes nothing of this delivery.
    ScratchList<Ref<Component>> components;
    for (std::size_t i = 0; i < receiver->ComponentCount(); ++i)
        components->emplace_back(receiver->ComponentAt(i));
    for (const Ref<Component>& component : *components) {
        if (!component || !side.other || !receiver || !receiver->ActiveInHierarchy())
            continue;
        Call(*component, side, trigger, began);
    }
}

void DeliverSide(const Side& side, bool trigger, bool began) {
    if (!side.self || !side.other)
        return;
    const Receivers receivers = ReceiversOf(*side.self);
    for (std::size_t i = 0; i < receivers.count; ++i)
        DeliverTo(receivers.objects[i], side, trigger, began);
}

void Deliver(const ContactRecord& record, bool began) {
    DeliverSide(Side{record.a, record.b, record.point, record.normal, record.relativeVelocity},
                record.trigger, began);
    DeliverSide(Side{record.b, record.a, record.point, -record.normal, -record.relativeVelocity},
                record.trigger, began);
}

}  // namespace

void DeliverContacts(const ContactTracker::Changes& changes) {
    for (const ContactRecord& record : changes.ended)
        Deliver(record, false);
    for (const ContactRecord& record : changes.began)
        Deliver(record, true);
}

}  // namespace Engine
