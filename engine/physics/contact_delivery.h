#pragma once

#include "engine/physics/contact_tracker.h"

namespace Engine {

/// Hands one step's changes to the components of both sides: every ended pair first
/// (OnTriggerLeft / OnCollisionEnded), then every new one (OnTriggerEntered /
/// OnCollisionBegan), in serial order, side a before side b. A side's receivers are its
/// collider's object and, when different, the object of the body it moves with; every
/// component on them is called, enabled or not. Each call checks its handles first: an object
/// deactivated earlier in the delivery, or a component or collider already gone, gets nothing.
void DeliverContacts(const ContactTracker::Changes& changes);

}  // namespace Engine
