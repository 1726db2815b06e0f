#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "support/recording_component.h"
#include "support/temp_folder.h"

namespace TestSupport {

/// A headless world for one test: a fixed seed, a started scene, a temporary persistent data
/// folder (removed afterwards), process-wide state reset before and after, and a log capture.
class TestWorld {
public:
    static constexpr std::uint64_t kSeed = 12345;
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit TestWorld(std::uint64_t seed = kSeed);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    Engine::World& World() { return *world_; }
    /// A scene started at construction: objects made in it run their steps at once.
    Engine::Scene& Scene() { return *scene_; }
    const std::filesystem::path& DataFolder() const { return dataFolder_.Path(); }

    void Step(int frames = 1, float seconds = kFrame);
    /// Steps frames of `frame` seconds until at least `seconds` have passed; returns the count.
    int StepSeconds(float seconds, float frame = kFrame);

    Engine::SceneObject& Create(const std::string& name, Engine::SceneObject* parent = nullptr);
    RecordingComponent& AddRecorder(Engine::SceneObject& object, const std::string& label);

    /// Ends the world now (every OnDestroyed runs); World() must not be used afterwards.
    void EndWorld() { world_.reset(); }

    Engine::LogCapture log;
    Recorder recorder;

private:
    ScopedDataFolder dataFolder_;
    std::unique_ptr<Engine::World> world_;
    Engine::Scene* scene_ = nullptr;
};

}  // namespace TestSupport
