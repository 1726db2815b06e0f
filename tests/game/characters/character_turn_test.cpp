/*
 * Checks that a character which has finished turning can still turn again. Each test settles it
 * facing +x, changes either the wanted facing or the actual rotation, and expects a single further
 * physics step to close the gap.
 */
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "game/characters/characters.h"
#include "tests/game/characters/character_rig.h"

namespace Game {
namespace {

using CharacterTests::CharacterParts;
using CharacterTests::CharacterRig;

const glm::vec3 kFacing{1.0f, 0.0f, 0.0f};

class CharacterTurnTest : public ::testing::Test {
protected:
    // Turns the whole way in one step, so that the character settles at once.
    CharacterParts Settled(const glm::vec3& facing) {
        const CharacterParts parts = rig.Build();
        parts.character->turn = 100.0f;
        parts.character->facingTarget = facing;
        rig.StepPhysics(3);
        return parts;
    }
    CharacterRig rig;
};

TEST_F(CharacterTurnTest, ASettledCharacterTurnsAgainForANewFacing) {
    const CharacterParts parts = Settled(kFacing);
    EXPECT_NEAR(parts.HeadingDegrees(), 90.0f, 1e-3f);
    parts.character->facingTarget = {0.0f, 0.0f, -1.0f};
    rig.StepPhysics(1);
    EXPECT_NEAR(std::abs(parts.HeadingDegrees()), 180.0f, 1e-3f);
}

TEST_F(CharacterTurnTest, ASettledCharacterTurnedFromOutsideTurnsBack) {
    const CharacterParts parts = Settled(kFacing);
    // facingTarget stays as it was, so a turn that skipped its work for an unchanged facing would
    // leave the heading at -45 degrees.
    parts.Transform().Rotation(Engine::EulerDegrees(0, -45, 0));
    rig.StepPhysics(1);
    EXPECT_NEAR(parts.HeadingDegrees(), 90.0f, 1e-3f) << "the same facing, from another heading";
}

}  // namespace
}  // namespace Game
