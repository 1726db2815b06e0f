/*
 * Owns the frame loop and the scene list. Tick advances the clock, runs the fixed steps the frame
 * time allows, then component updates, tweens, systems and after-updates, and only then destroys
 * what is pending and loads a requested scene. LoadScene merely records the request, so the code
 * that asks for it finishes its frame in the old scene. A load unloads the started scenes, builds
 * the new one and starts it; unloaded scenes stay listed and are skipped by their flag.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/platform/log.h"

namespace Engine {

namespace {

// The world made last or ticked last, shared by the whole process.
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
    // Objects go first, while the tweens and systems their destroy steps may use still exist.
    lifecycle_.DestroyAll();
    tweens_.CancelAll();
    systems_.clear();
    // Another world may have become current since; its claim is left alone.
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
    // Scenes are held by pointer, so references to them stay good as the list grows.
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(name)));
    return *scenes_.back();
}

void World::StartScene(Scene& scene) {
    if (&scene.World() != this)
        throw std::invalid_argument("World::StartScene: the scene belongs to another world");
    if (scene.Unloaded())
        throw std::logic_error("World::StartScene: the scene \"" + scene.Name() +
                               "\" has been unloaded");
    // Starting a scene again makes it active but does not sync its roots a second time.
    activeScene_ = &scene;
    if (scene.started_)
        return;
    // Set before the syncs, so a nested call for the same scene returns above.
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
        // Unloaded scenes remain in the list, so a reloaded scene would otherwise be found by its
        // old copy first.
        if (!scene->Unloaded() && scene->Name() == name)
            return scene.get();
    }
    return nullptr;
}

int World::AddSceneToBuild(std::string name, SceneBuilder builder) {
    if (name.empty())
        throw std::invalid_argument("World::AddSceneToBuild: a scene needs a name");
    if (!builder)
        throw std::invalid_argument("World::AddSceneToBuild: the scene \"" + name +
                                    "\" has no builder");
    // Names stay unique, so a name leads to one build index. The checks come before the moves
    // below, which empty `name`.
    if (BuildIndexOf(name) >= 0)
        throw std::invalid_argument("World::AddSceneToBuild: the scene \"" + name +
                                    "\" is listed already");
    buildList_.push_back(BuildEntry{std::move(name), std::move(builder)});
    // The entry was appended, so its index is one less than the count: the third scene gets 2.
    return SceneCountInBuild() - 1;
}

const std::string& World::BuildSceneName(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= SceneCountInBuild())
        throw std::out_of_range("World: no scene at build index " + std::to_string(buildIndex) +
                                " (the build list holds " + std::to_string(buildList_.size()) +
                                ")");
    return buildList_[static_cast<std::size_t>(buildIndex)].name;
}

int World::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

void World::LoadScene(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0)
        throw std::out_of_range("World::LoadScene: no scene named \"" + std::string(name) +
                                "\" in the build list");
    // Replaces an earlier request not yet run: of two calls in one frame, the later wins.
    pendingLoad_ = index;
}

void World::LoadScene(int buildIndex) {
    BuildSceneName(buildIndex);  // throws for an index outside the list
    pendingLoad_ = buildIndex;
}

void World::KeepAcrossLoads(SceneObject& object) {
    if (&object.World() != this)
        throw std::invalid_argument("World::KeepAcrossLoads: the object belongs to another world");
    // The mark goes on the topmost ancestor, so calls for two objects of one tree set the same
    // flag.
    Transform* root = &object.GetTransform();
    while (root->Parent())
        root = root->Parent();
    root->Object().keptAcrossLoads_ = true;
}

void World::RunPendingLoad() {
    if (!pendingLoad_)
        return;
    // Copied out before the reset, which ends the stored value's life.
    const int index = *pendingLoad_;
    // Requests made while this load runs wait for the next frame, so a scene that asks for
    // itself at creation cannot loop here.
    pendingLoad_.reset();
    PerformLoad(index);
    // A creation step of the new scene may destroy (a duplicate removing itself); the frame
    // still ends with nothing pending.
    lifecycle_.DestroyPending();
}

void World::PerformLoad(int buildIndex) {
    // The old scenes go before the builder runs, so old and new content do not overlap, apart from
    // kept objects and scenes that were not started.
    UnloadScenes();
    // Both LoadScene forms checked this index when they accepted the request.
    const BuildEntry& entry = buildList_[static_cast<std::size_t>(buildIndex)];
    scenes_.push_back(std::make_unique<Scene>(*this, entry.name, buildIndex));
    Scene& scene = *scenes_.back();
    try {
        entry.builder(scene);
    } catch (const std::exception& error) {
        Log::Error("Building the scene \"" + entry.name + "\" failed: " + error.what());
    } catch (...) {
        Log::Error("Building the scene \"" + entry.name + "\" failed");
    }
    // What the builder made before a failure still starts, so the world keeps an active scene.
    StartScene(scene);
}

void World::UnloadScenes() {
    // Until StartScene sets it again, ActiveScene throws instead of returning a scene that is
    // being unloaded.
    activeScene_ = nullptr;
    Scene& keep = EnsureKeptScene();
    // Index loop: a destroy step may make a new scene.
    const std::size_t count = scenes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Scene& scene = *scenes_[i];
        // Leaves alone the scene for kept objects, scenes prepared but not yet started, and those
        // unloaded by earlier loads.
        if (&scene != &keep && scene.Started() && !scene.Unloaded())
            lifecycle_.Unload(scene, keep);
    }
}

Scene& World::EnsureKeptScene() {
    if (!keptScene_) {
        scenes_.push_back(std::make_unique<Scene>(*this, "KeptAcrossLoads"));
        keptScene_ = scenes_.back().get();
        // Set directly, since StartScene would also make this the active scene.
        keptScene_->started_ = true;
    }
    return *keptScene_;
}

void World::Tick(float seconds) {
    if (ticking_)
        throw std::logic_error("World::Tick: called from inside a frame");
    if (!std::isfinite(seconds) || seconds < 0.0f)
        throw std::invalid_argument("World::Tick: the frame time must be finite and not negative");
    TickScope scope(ticking_);
    // With several worlds, World::Current follows the one being ticked and stays on it afterwards.
    currentWorld = this;
    time_.BeginFrame(seconds);
    ForEachSystem("OnFrameBegin", [](WorldSystem& system) { system.OnFrameBegin(); });
    RunFixedSteps();
    // Each fixed step does this too, but a short frame may have no step, and objects may have been
    // made since the last one.
    lifecycle_.RunPendingStarts();
    lifecycle_.ForEachRunning("OnUpdate", [](Component& component) { component.OnUpdate(); });
    // Runs between the two component passes, so OnAfterUpdate sees the values tweens have set this
    // frame.
    tweens_.Update(time_.DeltaTime(), time_.UnscaledDeltaTime());
    ForEachSystem("OnUpdate", [](WorldSystem& system) { system.OnUpdate(); });
    lifecycle_.ForEachRunning("OnAfterUpdate",
                              [](Component& component) { component.OnAfterUpdate(); });
    // Comes before the load, so objects destroyed during this frame are gone when the old scenes
    // unload.
    lifecycle_.DestroyPending();
    RunPendingLoad();
    ForEachSystem("OnFrameEnd", [](WorldSystem& system) { system.OnFrameEnd(); });
}

void World::RunFixedSteps() {
    // Scaled time, so a time scale of 0 adds nothing. With a step of 0.02, a total of 0.05 runs
    // two steps and carries 0.01 into the next frame.
    fixedAccumulator_ += time_.DeltaTime();
    int steps = 0;
    // Each step reads the step length anew, so a change made during a step applies to the next.
    while (fixedAccumulator_ + kStepTolerance >= time_.FixedDeltaTime()) {
        // The cap keeps one slow frame from causing ever more steps. With 0.07 left and a step of
        // 0.02, fmod keeps 0.01, so whole steps are lost but the fraction is not.
        if (steps == maxFixedSteps_) {
            // A long frame: drop the time the bounded steps could not cover.
            fixedAccumulator_ = std::fmod(fixedAccumulator_, time_.FixedDeltaTime());
            break;
        }
        const float step = time_.FixedDeltaTime();
        // The tolerance can admit a step slightly early: 0.0199995 against 0.02 would leave a
        // negative remainder, which is raised to 0.
        fixedAccumulator_ = std::max(0.0, fixedAccumulator_ - step);
        RunFixedStep(step);
        ++steps;
    }
}

void World::RunFixedStep(float seconds) {
    // From here to EndFixedStep, DeltaTime returns this step's length instead of the frame's.
    time_.BeginFixedStep(seconds);
    lifecycle_.RunPendingStarts();
    ForEachSystem("OnBeforeFixedStep", [](WorldSystem& system) { system.OnBeforeFixedStep(); });
    // Components act after the systems' before hook and ahead of OnFixedStep, so what they set is
    // in place when the systems advance by `seconds`.
    lifecycle_.ForEachRunning("OnPhysicsStep",
                              [](Component& component) { component.OnPhysicsStep(); });
    ForEachSystem("OnFixedStep", [&](WorldSystem& system) { system.OnFixedStep(seconds); });
    ForEachSystem("OnAfterFixedStep", [](WorldSystem& system) { system.OnAfterFixedStep(); });
    time_.EndFixedStep();
}

void World::Pause(bool paused) {
    // Repeated calls with the same value are dropped, so the hooks hear of changes only.
    if (paused == paused_)
        return;
    // Stored before the broadcasts, so a hook that asks for the state gets the new one. Tick does
    // not check it, so frames still run if the caller keeps ticking.
    paused_ = paused;
    lifecycle_.BroadcastPause(paused);
    ForEachSystem("OnPauseChanged", [&](WorldSystem& system) { system.OnPauseChanged(paused); });
}

void World::ReportSystemFailure(const char* hook, std::string_view what) {
    Log::Error("Exception in " + std::string(hook) + " of a world system: " + std::string(what));
}

}  // namespace Engine
