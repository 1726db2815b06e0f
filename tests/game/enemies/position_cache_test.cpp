/*
 * Checks that cached world positions equal, bit for bit, what the transforms compute themselves.
 * The fixture builds five children under a spawner under a root, and each test asks the cache,
 * changes the hierarchy and asks again. Asking before a change matters, because only a filled
 * cache can turn out stale.
 */
#include "game/enemies/position_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "support/test_world.h"

namespace Game {
namespace {

using Engine::EulerDegrees;
using Engine::Transform;
using TestSupport::TestWorld;

// Bits, not nearness: the cache must not change a seeded run.
void ExpectSameBits(const glm::vec3& actual, const glm::vec3& expected) {
    // Comparing bytes is stricter than comparing floats: 0 and -0 are equal as floats but differ
    // here. The values are printed because a failed memcmp alone would not show them.
    EXPECT_EQ(std::memcmp(&actual, &expected, sizeof(glm::vec3)), 0)
        << actual.x << " " << actual.y << " " << actual.z << " vs " << expected.x << " "
        << expected.y << " " << expected.z;
}

// A crowd under a turned, scaled and moved spawner that itself stands under a turned root.
class PositionCacheTest : public ::testing::Test {
protected:
    // Uneven turns, scales and offsets make rounding visible, so a cache that multiplies in
    // another order would differ in the last bits. Round numbers could hide that.
    void SetUp() override {
        root.LocalPosition({3.1f, 0.2f, -7.3f});
        root.LocalRotation(EulerDegrees(0, 33, 0));
        spawner.LocalPosition({-1.7f, 0.0f, 2.9f});
        spawner.LocalRotation(EulerDegrees(5, 71, 0));
        spawner.LocalScale({1.3f, 0.9f, 1.1f});
        for (int i = 0; i < 5; ++i) {
            Transform& enemy = t.Create("Enemy", &spawner.Object()).GetTransform();
            // Spreads the children out so no two share a position; the last, with i = 4, stands at
            // about (1.48, 0.04, 0.54).
            enemy.LocalPosition({0.37f * i, 0.01f * i, -1.9f + 0.61f * i});
            crowd.push_back(&enemy);
        }
    }
    void ExpectAllAsTransformsSay() {
        for (const Transform* enemy : crowd)
            ExpectSameBits(cache.Position(*enemy), enemy->Position());
    }

    // Declared first because the two transforms below are created from it as members are
    // initialised, and the spawner in turn needs the root.
    TestWorld t;
    Transform& root = t.Create("Root").GetTransform();
    Transform& spawner = t.Create("Spawner", &root.Object()).GetTransform();
    std::vector<Transform*> crowd;
    PositionCache cache;
};

TEST_F(PositionCacheTest, GivesTheBitsOfTransformPositionForEveryChild) {
    ExpectAllAsTransformsSay();
    ExpectAllAsTransformsSay();  // now from the kept matrix
}

TEST_F(PositionCacheTest, FollowsEveryChangeAlongTheChain) {
    // Prepared outside the list of changes, so that moving it is not part of what a step tests.
    Transform& other = t.Create("Other").GetTransform();
    other.LocalPosition({9.0f, 1.0f, 4.0f});
    // The changes add up: each starts from the hierarchy the one before left, so their order is
    // part of the test.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"the child moves",
         [&] {
             crowd[0]->LocalPosition({2.0f, 0.0f, 1.0f});
         }},
        {"the spawner moves",
         [&] {
             spawner.LocalPosition({0.5f, 0.0f, 0.5f});
         }},
        {"the spawner turns", [&] { spawner.LocalRotation(EulerDegrees(0, 12, 0)); }},
        {"the spawner scales", [&] { spawner.LocalScale(glm::vec3(2.0f)); }},
        {"the root moves",
         [&] {
             root.Position({-4.0f, 0.0f, 0.0f});
         }},
        {"the root turns", [&] { root.Rotation(EulerDegrees(0, -80, 0)); }},
        {"the spawner changes parent", [&] { spawner.SetParent(&other, false); }},
        {"a child changes parent", [&] { crowd[1]->SetParent(&root, false); }},
        {"the spawner becomes a root", [&] { spawner.SetParent(nullptr, false); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Fills the cache with the state before the change; otherwise the check afterwards could
        // pass by computing everything for the first time.
        ExpectAllAsTransformsSay();
        change();
        ExpectAllAsTransformsSay();
    }
}

TEST_F(PositionCacheTest, ARootIsItsLocalPositionAndADeepChainIsComputedAfresh) {
    ExpectSameBits(cache.Position(root), root.LocalPosition());
    Transform* at = crowd[0];
    // Hangs six more levels below the first child, each turned 17 degrees more than the one
    // before, so the last has eight ancestors.
    for (int i = 0; i < 6; ++i) {
        Transform& deeper = t.Create("Deeper", &at->Object()).GetTransform();
        deeper.LocalPosition({0.3f, 0.1f, 0.7f});
        deeper.LocalRotation(EulerDegrees(0, 17.0f * i, 0));
        at = &deeper;
    }
    ExpectSameBits(cache.Position(*at), at->Position());
    // Moves an ancestor six levels above the one asked for, a change that its direct parent does
    // not show in its own local values.
    crowd[0]->LocalPosition({1.0f, 1.0f, 1.0f});
    ExpectSameBits(cache.Position(*at), at->Position());
    // The ordinary children must still be right after the cache has served other parents.
    ExpectAllAsTransformsSay();
}

}  // namespace
}  // namespace Game
