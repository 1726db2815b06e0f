// One arena frame, headless with real physics, with a crowd of chasing enemies out, beside a bare
// Bullet step of as many capsules; heap allocations per frame are counted by replacing the global
// allocation functions of this binary.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <unistd.h>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/platform/paths.h"
#include "game/enemies/input_ai.h"
#include "game/levels/enemy_preset.h"
#include "game/levels/level_settings.h"
#include "game/shooting/targeting_system.h"
#include "game/spawning/enemy_spawner.h"
#include "tests/support/arena_rig.h"
// The benchmark binaries do not link the test support library; the rig is compiled in here.
#include "tests/support/arena_rig.cpp"

namespace {

std::atomic<long long> allocations{0};

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align))
        return memory;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return AllocateAligned(size, a);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

namespace {

constexpr float kStep = 0.02f;
// The chasers walk on the spot, so that however long the benchmark runs no chaser reaches the
// player and nothing is killed, collected or spawned in a measured frame.
constexpr float kCreep = 0.0f;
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

// A ring round the player wide enough to hold the crowd without piling it up.
float RingOuter(int count) {
    return count > 100 ? 23.0f : 15.0f;
}

// The shipped arena with one level of `count` slow zombies, all out and chasing a player at the
// origin whose gun holds its fire.
struct Crowd {
    explicit Crowd(int count) : rig(Assets(), Settings()) {
        Game::EnemyPreset& zombie = rig.assets.Get<Game::EnemyPreset>("EnemyZombie");
        zombie.speed = kCreep;
        rig.levels->levelList = {
            Game::LevelSettings::Level{std::vector<Game::EnemyPreset*>(count, &zombie)}};
        rig.spawner->activeLimit = count;
        rig.spawner->spawnMaxDist = RingOuter(count);
        rig.targeting->shootDistance = 0.0f;
        rig.targeting->maxEnemyDist = 1e6f;
        rig.Open(0, 5);
        while (rig.spawner->enemyCount < count)
            rig.Step(1);
        for (const auto& ai : rig.spawner->aiList)
            ai->detectDistance = 1e6f;
        rig.Step(50);  // the crowd settles and turns to the player
    }
    static std::filesystem::path Assets() {
        return std::filesystem::path(MUNCHFIRE_SOURCE_DIR) / "assets";
    }
    static TestSupport::PlayerSettings Settings() {
        TestSupport::PlayerSettings settings;
        settings.start = glm::vec3(0.0f);
        return settings;
    }
    TestSupport::ArenaRig rig;
};

void Report(benchmark::State& state, long long allocated) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
}

void BM_ArenaFrame(benchmark::State& state) {
    DataFolder folder;
    Engine::LogCapture log;
    const int count = static_cast<int>(state.range(0));
    Crowd crowd(count);
    const long long before = allocations.load();
    for (auto _ : state)
        crowd.rig.Step(1);
    Report(state, allocations.load() - before);
    state.counters["chasing"] = static_cast<double>(Game::InputAI::GetAiList().size());
    if (crowd.rig.spawner->enemyCount != count || crowd.rig.spawner->killCount != 0)
        state.SkipWithError("the crowd changed while measured");
}
BENCHMARK(BM_ArenaFrame)->Arg(15)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Bullet alone: as many frozen-rotation capsules in the same ring and four static walls, each
// given a velocity towards the origin before every step, as the characters do. `offset` puts each
// capsule into a compound shape raised to stand on the ground, as the engine's colliders are.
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
        Engine::Random random(7);
        for (int i = 0; i < count; ++i) {
            const float angle = random.Range(0.0f, 6.2831855f);
            const float r = random.Range(10.0f, RingOuter(count));
            AddCapsule(btVector3(r * std::cos(angle), offset ? 0.0f : 0.9f, r * std::sin(angle)));
        }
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
            body.setLinearVelocity(toward.safeNormalize() * kCreep);
        }
        world_.stepSimulation(kStep, 1, kStep);
    }

private:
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
};

void BareStep(benchmark::State& state, bool offset) {
    BareBullet bullet(static_cast<int>(state.range(0)), offset);
    for (int i = 0; i < 50; ++i)
        bullet.Step();
    const long long before = allocations.load();
    for (auto _ : state)
        bullet.Step();
    Report(state, allocations.load() - before);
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
