#pragma once

#include <cstdint>
#include <exception>
#include <memory>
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
    /// follow in the next frame) and makes it the active scene.
    void StartScene(Scene& scene);
    /// Throws std::logic_error when no scene has started.
    Scene& ActiveScene() const;
    Scene* FindScene(std::string_view name) const;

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
    double fixedAccumulator_ = 0.0;
    int maxFixedSteps_ = 8;
    bool ticking_ = false;
    bool paused_ = false;
};

}  // namespace Engine
