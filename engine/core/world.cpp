#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/platform/log.h"

namespace Engine {

namespace {

World* currentWorld = nullptr;

// Float frame times summed in double still land a hair short of a whole step (5 x 0.01f vs
// 0.05f); a remainder this close to a step counts as one.
constexpr double kStepTolerance = 1e-6;

// Clears the ticking flag however the frame ends.
class TickScope {
public:
    explicit TickScope(bool& ticking) : ticking_(ticking) { ticking_ = true; }
    ~TickScope() { ticking_ = false; }
    TickScope(const TickScope&) = delete;
    TickScope& operator=(const TickScope&) = delete;

private:
    bool& ticking_;
};

}  // namespace

World::World(std::uint64_t seed) : random_(seed) {
    currentWorld = this;
}

World::~World() {
    lifecycle_.DestroyAll();
    tweens_.CancelAll();
    systems_.clear();
    if (currentWorld == this)
        currentWorld = nullptr;
}

World& World::Current() {
    if (!currentWorld)
        throw std::logic_error("World::Current: no world exists");
    return *currentWorld;
}

World* World::TryCurrent() {
    return currentWorld;
}

Scene& World::CreateScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(name)));
    return *scenes_.back();
}

void World::StartScene(Scene& scene) {
    if (&scene.World() != this)
        throw std::invalid_argument("World::StartScene: the scene belongs to another world");
    activeScene_ = &scene;
    if (scene.started_)
        return;
    scene.started_ = true;
    for (SceneObject* root : scene.Roots())
        lifecycle_.Sync(*root);
}

Scene& World::ActiveScene() const {
    if (!activeScene_)
        throw std::logic_error("World::ActiveScene: no scene has been started");
    return *activeScene_;
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& scene : scenes_) {
        if (scene->Name() == name)
            return scene.get();
    }
    return nullptr;
}

void World::Tick(float seconds) {
    if (ticking_)
        throw std::logic_error("World::Tick: called from inside a frame");
    if (!std::isfinite(seconds) || seconds < 0.0f)
        throw std::invalid_argument("World::Tick: the frame time must be finite and not negative");
    TickScope scope(ticking_);
    currentWorld = this;
    time_.BeginFrame(seconds);
    ForEachSystem("OnFrameBegin", [](WorldSystem& system) { system.OnFrameBegin(); });
    RunFixedSteps();
    lifecycle_.RunPendingStarts();
    lifecycle_.ForEachRunning("OnUpdate", [](Component& component) { component.OnUpdate(); });
    tweens_.Update(time_.DeltaTime(), time_.UnscaledDeltaTime());
    ForEachSystem("OnUpdate", [](WorldSystem& system) { system.OnUpdate(); });
    lifecycle_.ForEachRunning("OnAfterUpdate",
                              [](Component& component) { component.OnAfterUpdate(); });
    lifecycle_.DestroyPending();
    ForEachSystem("OnFrameEnd", [](WorldSystem& system) { system.OnFrameEnd(); });
}

void World::RunFixedSteps() {
    fixedAccumulator_ += time_.DeltaTime();
    int steps = 0;
    // Each step reads the step length anew, so a change made during a step applies to the next.
    while (fixedAccumulator_ + kStepTolerance >= time_.FixedDeltaTime()) {
        if (steps == maxFixedSteps_) {
            // A long frame: drop the time the bounded steps could not cover.
            fixedAccumulator_ = std::fmod(fixedAccumulator_, time_.FixedDeltaTime());
            break;
        }
        const float step = time_.FixedDeltaTime();
        fixedAccumulator_ = std::max(0.0, fixedAccumulator_ - step);
        RunFixedStep(step);
        ++steps;
    }
}

void World::RunFixedStep(float seconds) {
    time_.BeginFixedStep(seconds);
    lifecycle_.RunPendingStarts();
    ForEachSystem("OnBeforeFixedStep", [](WorldSystem& system) { system.OnBeforeFixedStep(); });
    lifecycle_.ForEachRunning("OnPhysicsStep",
                              [](Component& component) { component.OnPhysicsStep(); });
    ForEachSystem("OnFixedStep", [&](WorldSystem& system) { system.OnFixedStep(seconds); });
    ForEachSystem("OnAfterFixedStep", [](WorldSystem& system) { system.OnAfterFixedStep(); });
    time_.EndFixedStep();
}

void World::Pause(bool paused) {
    if (paused == paused_)
        return;
    paused_ = paused;
    lifecycle_.BroadcastPause(paused);
    ForEachSystem("OnPauseChanged", [&](WorldSystem& system) { system.OnPauseChanged(paused); });
}

void World::ReportSystemFailure(const char* hook, std::string_view what) {
    Log::Error("Exception in " + std::string(hook) + " of a world system: " + std::string(what));
}

}  // namespace Engine
