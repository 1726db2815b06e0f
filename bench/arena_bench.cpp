// One arena frame of a running fight, headless with real physics, beside a bare Bullet step of as
// many bodies chasing at the same speed; heap allocations per frame (malloc and operator new) are
// counted by replacing the allocation functions of this binary. A crowd that pins the player
// lets rewards pile up, so the fight keeps needing more objects than ever before; the frames that
// set such a high are told apart from the steady ones, which should take nothing.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/tweens.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_memory.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/platform/paths.h"
#include "game/enemies/input_ai.h"
#include "game/spawning/enemy_spawner.h"
#include "tests/allocations/heap_counter.h"
#include "tests/support/arena_fight.h"

namespace {

constexpr float kStep = 0.02f;
// The shipped zombie's speed, at which the bare bodies chase the origin.
constexpr float kChase = 2.0f;
// A bare body this close to the origin has "touched the player" and is put back on the ring.
constexpr float kTouch = 1.0f;
constexpr float kCapsuleRadius = 0.38f;
constexpr float kCapsuleHeight = 1.8f;

class DataFolder {
public:
    DataFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("munchfire-arena-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
        Engine::Paths::SetPersistentDataPath(path_);
    }
    ~DataFolder() { std::filesystem::remove_all(path_); }

private:
    std::filesystem::path path_;
};

float RingOuter(int count) {
    return TestSupport::ArenaFight::RingOuter(count);
}

void Report(benchmark::State& state, long long allocated) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
}

// Tells whether a frame took the fight above every earlier count of something that lives on the
// heap: scene objects (a pool made a clone), physics bodies, colliders and touching pairs,
// running tweens, or the memory Bullet holds. Such a high may take from the heap in the frame
// after as well (physics builds what joined at its next step). Makes no allocation itself.
class Highs {
public:
    explicit Highs(Engine::World& world)
        : world_(world), physics_(*world.GetSystem<Engine::PhysicsWorld>()) {
        Read(highest_);
    }
    /// Whether the frame just played set a new high, or the one before did.
    bool AfterFrame() {
        std::array<std::size_t, kCounts> now{};
        Read(now);
        bool high = false;
        for (std::size_t i = 0; i < kCounts; ++i) {
            if (now[i] > highest_[i]) {
                highest_[i] = now[i];
                high = true;
            }
        }
        const bool near = high || last_;
        last_ = high;
        return near;
    }

private:
    static constexpr std::size_t kCounts = 6;
    void Read(std::array<std::size_t, kCounts>& into) const {
        into = {world_.ActiveScene().ObjectCount(), physics_.BodyCount(),
                physics_.ColliderCount(),           physics_.TouchingPairCount(),
                world_.Tweens().ActiveCount(),      Engine::BulletMemory::NewHighs()};
    }

    Engine::World& world_;
    Engine::PhysicsWorld& physics_;
    std::array<std::size_t, kCounts> highest_{};
    bool last_ = false;
};

void BM_ArenaFrame(benchmark::State& state) {
    DataFolder folder;
    Engine::LogCapture log;
    const int count = static_cast<int>(state.range(0));
    TestSupport::ArenaFight fight(std::filesystem::path(MUNCHFIRE_SOURCE_DIR) / "assets", count);
    fight.Step(3000);  // every pool fills and every kind of event has happened
    const int kills = fight.Kills();
    Highs highs(fight.rig.World());
    long long allocated = 0;
    long long steadyAllocated = 0;
    long long steadyFrames = 0;
    for (auto _ : state) {
        const long long before = TestSupport::HeapAllocations();
        fight.Step(1);
        const long long made = TestSupport::HeapAllocations() - before;
        allocated += made;
        if (!highs.AfterFrame()) {
            steadyAllocated += made;
            ++steadyFrames;
        }
    }
    Report(state, allocated);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["new-high frames %"] =
        100.0 * (frames - static_cast<double>(steadyFrames)) / std::max(frames, 1.0);
    state.counters["allocs/steady frame"] =
        static_cast<double>(steadyAllocated) / std::max(static_cast<double>(steadyFrames), 1.0);
    state.counters["kills/s"] = benchmark::Counter(
        static_cast<double>(fight.Kills() - kills) /
        (TestSupport::ArenaRig::kFrame * static_cast<double>(state.iterations())));
    state.counters["chasing"] = static_cast<double>(Game::InputAI::GetAiList().size());
}
BENCHMARK(BM_ArenaFrame)->Arg(15)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Bullet alone: as many frozen-rotation capsules in the same ring and four static walls, each
// given a velocity towards the origin at the zombie's speed before every step, as the characters
// do; one that reaches the origin goes back to the ring, as a touching enemy is replaced. `offset`
// puts each capsule into a compound shape raised to stand on the ground, as the engine's colliders
// are.
class BareBullet {
public:
    BareBullet(int count, bool offset)
        : dispatcher_(&configuration_),
          world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
          capsule_(kCapsuleRadius, kCapsuleHeight - 2.0f * kCapsuleRadius),
          wall_(btVector3(0.5f, 0.6f, 26.0f)) {
        world_.setGravity(btVector3(0, 0, 0));
        raised_.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.9f, 0)),
                              &capsule_);
        shape_ = offset ? static_cast<btCollisionShape*>(&raised_) : &capsule_;
        AddWalls();
        ring_ = RingOuter(count);
        height_ = offset ? 0.0f : 0.9f;
        for (int i = 0; i < count; ++i)
            AddCapsule(OnTheRing());
    }
    ~BareBullet() {
        for (auto& body : bodies_)
            world_.removeRigidBody(body.get());
    }
    void Step() {
        for (std::size_t i = 0; i < capsules_; ++i) {
            btRigidBody& body = *bodies_[i];
            btVector3 toward = -body.getWorldTransform().getOrigin();
            toward.setY(0);
            if (toward.length2() < kTouch * kTouch) {
                body.getWorldTransform().setOrigin(OnTheRing());
                toward = -body.getWorldTransform().getOrigin();
                toward.setY(0);
            }
            body.setLinearVelocity(toward.safeNormalize() * kChase);
        }
        world_.stepSimulation(kStep, 1, kStep);
    }

private:
    btVector3 OnTheRing() {
        const float angle = random_.Range(0.0f, 6.2831855f);
        const float r = random_.Range(10.0f, ring_);
        return btVector3(r * std::cos(angle), height_, r * std::sin(angle));
    }
    void AddWalls() {
        const btVector3 centres[] = {{25.5f, 0.6f, 0}, {-25.5f, 0.6f, 0}};
        for (const btVector3& centre : centres)
            AddStatic(wall_, centre, btQuaternion::getIdentity());
        const btQuaternion turned(btVector3(0, 1, 0), 1.5707964f);
        AddStatic(wall_, {0, 0.6f, 25.5f}, turned);
        AddStatic(wall_, {0, 0.6f, -25.5f}, turned);
    }
    void AddStatic(btCollisionShape& shape, const btVector3& at, const btQuaternion& turn) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &shape);
        info.m_startWorldTransform = btTransform(turn, at);
        walls_.push_back(std::make_unique<btRigidBody>(info));
        world_.addRigidBody(walls_.back().get());
    }
    void AddCapsule(const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        shape_->calculateLocalInertia(1.0f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape_, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at);
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        bodies_.back()->setAngularFactor(btVector3(0, 0, 0));
        bodies_.back()->forceActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(bodies_.back().get());
        ++capsules_;
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btCapsuleShape capsule_;
    btCompoundShape raised_;
    btCollisionShape* shape_ = nullptr;
    btBoxShape wall_;
    std::vector<std::unique_ptr<btRigidBody>> walls_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::size_t capsules_ = 0;
    Engine::Random random_{7};
    float ring_ = 0.0f;
    float height_ = 0.0f;
};

void BareStep(benchmark::State& state, bool offset) {
    BareBullet bullet(static_cast<int>(state.range(0)), offset);
    for (int i = 0; i < 1500; ++i)
        bullet.Step();
    const long long before = TestSupport::HeapAllocations();
    for (auto _ : state)
        bullet.Step();
    Report(state, TestSupport::HeapAllocations() - before);
}
void BM_BareBulletStep(benchmark::State& state) {
    BareStep(state, false);
}
void BM_BareBulletCompoundStep(benchmark::State& state) {
    BareStep(state, true);
}
BENCHMARK(BM_BareBulletStep)->Arg(15)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletCompoundStep)->Arg(15)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
