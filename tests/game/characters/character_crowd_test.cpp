#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "tests/game/characters/character_rig.h"

namespace Game {
namespace {

using CharacterTests::CharacterParts;
using CharacterTests::CharacterRig;

// The arena's walls: hedges 1.2 high and a unit thick whose inner faces stand 25 from the origin,
// with no floor under them; the characters float on the plane they were put on.
constexpr float kHalf = 25.0f;
constexpr float kWallHeight = 1.2f;
constexpr float kRadius = 0.3f;  // the rig's capsule, before a character's scale

struct CrowdCase {
    const char* name;
    std::vector<float> scales;
    float speed;
};

class CharacterCrowdTest : public ::testing::TestWithParam<CrowdCase> {
protected:
    void SetUp() override {
        const float edge = kHalf + 0.5f, length = 2.0f * kHalf + 2.0f;
        Wall({edge, 0.0f, 0.0f}, {1.0f, kWallHeight, length});
        Wall({-edge, 0.0f, 0.0f}, {1.0f, kWallHeight, length});
        Wall({0.0f, 0.0f, edge}, {length, kWallHeight, 1.0f});
        Wall({0.0f, 0.0f, -edge}, {length, kWallHeight, 1.0f});
    }

    void Wall(glm::vec3 centre, glm::vec3 size) {
        Engine::SceneObject& wall = rig.world.Create("Wall");
        wall.GetTransform().Position(centre + glm::vec3(0.0f, size.y * 0.5f, 0.0f));
        wall.AddComponent<Engine::Collider>().SetBox(size);
    }

    CharacterParts Character(bool enemy, glm::vec3 at, float scale, float speed) {
        return rig.Build({.isEnemy = enemy, .position = at}, [scale, speed](CharacterParts& c) {
            c.Transform().LocalScale(glm::vec3(scale));
            c.character->speed = speed;
        });
    }

    // Every enemy runs at the player, who runs into the corner, for `seconds`.
    void Chase(const CharacterParts& player, const std::vector<CharacterParts>& crowd,
               float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.02f) {
            player.input->direction = glm::normalize(glm::vec2(-1.0f, -1.0f));
            const glm::vec3 goal = player.Transform().Position();
            for (const CharacterParts& enemy : crowd) {
                const glm::vec3 from = enemy.Transform().Position();
                const glm::vec2 to(goal.x - from.x, goal.z - from.z);
                enemy.input->direction =
                    glm::length(to) > 1e-3f ? glm::normalize(to) : glm::vec2(0.0f);
            }
            rig.StepPhysics(1);
        }
    }

    CharacterRig rig;
};

// However hard a crowd of any sizes squeezes the player into a corner, no one is pushed up onto
// the hedges or down below the ground, where the gun's reach would miss them for good, and no
// one is squeezed through a hedge out of the arena.
TEST_P(CharacterCrowdTest, ACrowdInACornerStaysOnTheGroundAndInsideTheWalls) {
    const CrowdCase& crowdCase = GetParam();
    const CharacterParts player = Character(false, {-22.0f, 0.0f, -22.0f}, 1.0f, 4.5f);
    std::vector<CharacterParts> crowd;
    for (std::size_t i = 0; i < 14; ++i) {
        const float along = -20.0f + 1.6f * static_cast<float>(i % 7);
        const glm::vec3 at =
            i < 7 ? glm::vec3(along, 0.0f, -14.0f) : glm::vec3(-14.0f, 0.0f, along);
        crowd.push_back(
            Character(true, at, crowdCase.scales[i % crowdCase.scales.size()], crowdCase.speed));
    }
    std::vector<CharacterParts> everyone = crowd;
    everyone.push_back(player);
    for (int second = 0; second < 30; ++second) {
        Chase(player, crowd, 1.0f);
        for (const CharacterParts& c : everyone) {
            const glm::vec3 at = c.Transform().Position();
            // A hard squeeze may sink a body a little into a hedge, never through it.
            const float inside = kHalf - kRadius * c.Transform().LocalScale().x + 0.1f;
            const std::string when =
                c.object->Name() + " after " + std::to_string(second + 1) + " s";
            ASSERT_EQ(at.y, 0.0f) << when;
            ASSERT_LE(std::max(std::abs(at.x), std::abs(at.z)), inside) << when;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Crowds, CharacterCrowdTest,
    ::testing::Values(CrowdCase{"OneSize", {1.0f}, 3.0f},
                      CrowdCase{"MixedSizesAndABoss", {1.1f, 1.5f, 1.1f, 2.4f}, 4.0f},
                      CrowdCase{"FastGiants", {2.4f, 3.0f}, 8.0f},
                      CrowdCase{"SmallAndQuick", {0.6f, 1.1f}, 9.0f},
                      // So big that its round bottom rests on the others' heads.
                      CrowdCase{"AGiantAmongSmallOnes", {1.0f, 5.0f}, 5.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Game
