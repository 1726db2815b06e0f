#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Veltro::Utility {

/// Slows the world's time down at once and lets it recover to full speed over real time. The
/// physics step follows the time scale, so that motion stays smooth while slowed. Enabled only
/// while a slow motion runs.
class BulletTime : public Engine::Component {
public:
    /// Published for scene wiring; reset with the process-wide state.
    static inline Engine::Ref<BulletTime> Instance;

    /// The time scale at the start of a slow motion.
    float slowFactor = 0.05f;
    /// Real seconds a recovery from a time scale of 0 to 1 would take.
    float slowLength = 2.0f;
    /// Raised when a slow motion starts.
    Engine::Event onBulletTime;

    /// Starts a slow motion, unless one is running (then nothing changes).
    void StartBulletTime();

    void OnCreate() override;
    void OnUpdate() override;

private:
    void ApplyTimeScale(float scale);
};

}  // namespace Veltro::Utility
