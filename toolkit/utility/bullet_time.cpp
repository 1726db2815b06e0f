#include "toolkit/utility/bullet_time.h"

#include <algorithm>

#include "engine/core/process_state.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace Veltro::Utility {

namespace {

constexpr float kPhysicsStepAtFullSpeed = 0.02f;
// The engine refuses a physics step of zero; a standstill gets the shortest step instead.
constexpr float kShortestPhysicsStep = 0.0001f;

}  // namespace

void BulletTime::OnCreate() {
    Instance = Engine::Ref<BulletTime>(*this);
    Engine::ProcessState::Register("Veltro.Utility.BulletTime.Instance", [] { Instance.Reset(); });
    if (World().Time().TimeScale() >= 1.0f)
        SetEnabled(false);
}

void BulletTime::StartBulletTime() {
    if (Enabled())
        return;
    SetEnabled(true);
    ApplyTimeScale(slowFactor);
    onBulletTime.Invoke();
}

void BulletTime::OnUpdate() {
    Engine::Time& time = World().Time();
    // A recovery of no length (or a negative one) is over at once.
    float scale = 1.0f;
    if (slowLength > 0.0f)
        scale = time.TimeScale() + (1.0f / slowLength) * time.UnscaledDeltaTime();
    if (scale >= 1.0f) {
        scale = 1.0f;
        SetEnabled(false);
    }
    ApplyTimeScale(scale);
}

void BulletTime::ApplyTimeScale(float scale) {
    // A negative factor from the editor would be refused by the engine; it stops time instead.
    const float clamped = std::max(scale, 0.0f);
    Engine::Time& time = World().Time();
    time.TimeScale(clamped);
    time.FixedDeltaTime(std::max(clamped * kPhysicsStepAtFullSpeed, kShortestPhysicsStep));
}

}  // namespace Veltro::Utility
