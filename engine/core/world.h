#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/lifecycle.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/tweens.h"
#include "engine/core/world_system.h"

namespace Engine {

/// Fills a freshly made scene of the build list with its objects; their steps run once the
/// scene starts, after the builder returns.
using SceneBuilder = std::function<void(Scene&)>;

/// Owns time, chance, tweens, the scenes and the pluggable systems, and runs one frame per Tick.
/// Headless unless a rendering system is added. Destroying the world destroys every object
/// (their OnDisabled and OnDestroyed run) and every Ref to them turns false.
class World {
public:
    explicit World(std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world being ticked, else the one made last; throws std::logic_error when none lives.
    static World& Current();
    static World* TryCurrent();

    Engine::Time& Time() { return time_; }
    const Engine::Time& Time() const { return time_; }
    Engine::Random& Random() { return random_; }
    Engine::Tweens& Tweens() { return tweens_; }

    /// A new scene that has not started: objects built in it wait for StartScene.
    Scene& CreateScene(std::string name);
    /// Runs the creation and enable steps of everything built in `scene` (first-frame steps
    /// follow in the next frame) and makes it the active scene. Throws std::logic_error for an
    /// unloaded scene.
    void StartScene(Scene& scene);
    /// Throws std::logic_error when no scene has started.
    Scene& ActiveScene() const;
    Scene* FindScene(std::string_view name) const;

    /// Appends a scene to the build list and returns its build index (0 for the first).
    /// Throws std::invalid_argument for an empty name, a name already listed or no builder.
    int AddSceneToBuild(std::string name, SceneBuilder builder);
    int SceneCountInBuild() const { return static_cast<int>(buildList_.size()); }
    /// Throws std::out_of_range for an index outside the build list.
    const std::string& BuildSceneName(int buildIndex) const;
    /// The build index of the scene named `name`, or -1.
    int BuildIndexOf(std::string_view name) const;

    /// Asks for the scene of the build list named `name` (or at `buildIndex`) to replace the
    /// loaded scenes. The load happens at the end of the frame, after deferred destruction (at
    /// the end of the next frame when asked between frames or during a load); a later request
    /// in the same frame replaces an earlier one. Loading destroys every object of the loaded
    /// scenes (their disable and destroy steps run) except the trees kept across loads, then
    /// builds the new scene, runs its creation and enable steps and makes it the active scene;
    /// what those steps destroy goes at once, and first-frame steps follow in the next frame.
    /// Throws std::out_of_range at the request for a name or index that is not in the build list.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    /// True while a requested load waits for the end of a frame.
    bool SceneLoadPending() const { return pendingLoad_.has_value(); }

    /// Keeps the tree that `object` belongs to (its root and everything under it) alive across
    /// scene loads: at the next load the root moves, untouched, into the world's scene of kept
    /// objects. Marking again does nothing. Throws std::invalid_argument for another world's
    /// object.
    void KeepAcrossLoads(SceneObject& object);
    /// The scene that kept trees move into; nullptr before the first scene load.
    Scene* KeptScene() const { return keptScene_; }

    /// Destroys at the end of the frame.
    void Destroy(SceneObject& object) { lifecycle_.MarkForDestroy(object); }
    void Destroy(Component& component) { lifecycle_.MarkForDestroy(component); }

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *system;
        added.world_ = this;
        systems_.push_back(std::move(system));
        return added;
    }
    /// The first system that is a T, or nullptr.
    template <class T>
    T* GetSystem() const {
        for (const auto& system : systems_) {
            if (auto* found = dynamic_cast<T*>(system.get()))
                return found;
        }
        return nullptr;
    }

    /// Runs one frame of `seconds` real time (see engine/README.md for the order). Throws
    /// std::invalid_argument for a negative or non-finite time, std::logic_error from inside a
    /// frame.
    void Tick(float seconds);
    bool Ticking() const { return ticking_; }

    /// The application was paused or resumed: tells live components and systems on a change.
    void Pause(bool paused);
    bool Paused() const { return paused_; }

    int MaxFixedStepsPerFrame() const { return maxFixedSteps_; }
    /// Fixed steps beyond this many in one frame are dropped (at least 1).
    void MaxFixedStepsPerFrame(int steps) { maxFixedSteps_ = steps < 1 ? 1 : steps; }

private:
    friend class Lifecycle;
    friend class SceneObject;
    friend class Component;
    friend class Scene;
    friend class Transform;

    struct BuildEntry {
        std::string name;
        SceneBuilder builder;
    };

    void RunPendingLoad();
    void PerformLoad(int buildIndex);
    void UnloadScenes();
    Scene& EnsureKeptScene();
    void RunFixedSteps();
    void RunFixedStep(float seconds);

    template <class F>
    void ForEachSystem(const char* hook, F&& call) {
        const std::size_t count = systems_.size();
        for (std::size_t i = 0; i < count; ++i) {
            try {
                call(*systems_[i]);
            } catch (const std::exception& error) {
                ReportSystemFailure(hook, error.what());
            } catch (...) {
                ReportSystemFailure(hook, "an exception of unknown type");
            }
        }
    }
    static void ReportSystemFailure(const char* hook, std::string_view what);

    Engine::Time time_;
    Engine::Random random_;
    Engine::Tweens tweens_;
    Lifecycle lifecycle_{*this};
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    Scene* activeScene_ = nullptr;
    Scene* keptScene_ = nullptr;
    std::vector<BuildEntry> buildList_;
    std::optional<int> pendingLoad_;
    double fixedAccumulator_ = 0.0;
    int maxFixedSteps_ = 8;
    bool ticking_ = false;
    bool paused_ = false;
};

}  // namespace Engine
