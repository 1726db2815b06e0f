#include "toolkit/ui/follow_lerp.h"

#include <algorithm>

#include "engine/core/world.h"

namespace Veltro::UI {

void FollowLerp::OnCreate() {
    myTransform = GetTransform();
}

void FollowLerp::OnUpdate() {
    if (!target)
        return;
    delta = World().Time().DeltaTime();
    const float t = std::clamp(lerpSpeed * delta, 0.0f, 1.0f);
    // The weighted form lands exactly on the target when t reaches 1.
    myTransform->Position(myTransform->Position() * (1.0f - t) + target->Position() * t);
}

void FollowLerp::Snap() {
    myTransform->Position(target->Position());
}

}  // namespace Veltro::UI
