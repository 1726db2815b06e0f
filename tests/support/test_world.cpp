/*
 * Owns a world with one started scene and drives it by explicit ticks, so time passes only when a
 * test asks for it.
 */
#include "support/test_world.h"

#include "engine/core/process_state.h"

namespace TestSupport {

TestWorld::TestWorld(std::uint64_t seed) {
    Engine::ProcessState::ResetAll();
    world_ = std::make_unique<Engine::World>(seed);
    scene_ = &world_->CreateScene("Test");
    world_->StartScene(*scene_);
}

TestWorld::~TestWorld() {
    // The world ends before the reset, so its OnDestroyed hooks still see the state they ran with.
    // After EndWorld this line does nothing.
    world_.reset();
    Engine::ProcessState::ResetAll();
}

void TestWorld::Step(int frames, float seconds) {
    for (int i = 0; i < frames; ++i)
        world_->Tick(seconds);
}

int TestWorld::StepSeconds(float seconds, float frame) {
    int frames = 0;
    // The tolerance absorbs float rounding: five frames of 0.02f add up to just under 0.1f, and
    // without it a sixth would run.
    for (double passed = 0.0; passed + 1e-6 < seconds; passed += frame) {
        world_->Tick(frame);
        ++frames;
    }
    return frames;
}

Engine::SceneObject& TestWorld::Create(const std::string& name, Engine::SceneObject* parent) {
    return scene_->CreateObject(name, parent ? &parent->GetTransform() : nullptr);
}

RecordingComponent& TestWorld::AddRecorder(Engine::SceneObject& object, const std::string& label) {
    return object.AddComponent<RecordingComponent>(recorder, label);
}

}  // namespace TestSupport
