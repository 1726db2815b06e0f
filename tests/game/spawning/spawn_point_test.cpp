/*
 * Pins down three small spawning helpers through tables of inputs and expected results. The
 * placement and combo text cases call pure functions, so they need no world; the progress bar case
 * builds a live object in a test world and feeds one bar several values in turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/ui_image.h"
#include "game/spawning/combo_text.h"
#include "game/spawning/enemy_progress_bar.h"
#include "game/spawning/spawn_point.h"
#include "support/test_world.h"

namespace Game {
namespace {

struct MirrorCase {
    glm::vec3 player;
    float angleDegrees;
    glm::vec3 expected;
};

// The player stands at 20 and the offset is 12, so 20 + 12 = 32 passes the limit of 25 and the
// offset turns round to give 20 - 12 = 8. At 45 degrees each axis offset is 12 * 0.7071 = 8.485,
// and each is judged alone.
TEST(SpawnPointTest, EachAxisOffsetThatLeavesTheSquareIsReversedOnItsOwn) {
    const MirrorCase cases[] = {
        {{0, 0, 0}, 0.0f, {12, 0, 0}},                              // inside: as drawn
        {{20, 1, 0}, 0.0f, {8, 1, 0}},                              // x would reach 32: reversed
        {{-20, 0, 0}, 180.0f, {-8, 0, 0}},                          // x would reach -32: reversed
        {{0, 0, 20}, 90.0f, {0, 0, 8}},                             // z reversed
        {{20, 0, 20}, 45.0f, {20 - 8.485281f, 0, 20 - 8.485281f}},  // both, separately
        {{20, 0, 0}, 45.0f, {20 - 8.485281f, 0, 8.485281f}},        // only x
        {{13, 0, 0}, 0.0f, {25, 0, 0}},  // on the edge stays: only beyond is reversed
    };
    for (const MirrorCase& c : cases) {
        const glm::vec3 got =
            SpawnPoint::Around(c.player, glm::radians(c.angleDegrees), 12.0f, 25.0f);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.angleDegrees << " from x " << c.player.x;
        EXPECT_NEAR(got.y, c.expected.y, 1e-6f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-4f) << c.angleDegrees << " from z " << c.player.z;
        EXPECT_NEAR(glm::distance(got, c.player), 12.0f, 1e-4f) << "the distance is kept";
    }
}

// 40 + 10 = 50 is beyond 25, so the result is 40 - 10 = 30, which is still beyond 25 and is
// returned as it is.
TEST(SpawnPointTest, AReversedPointIsNotTestedAgainstTheSquare) {
    // A player outside the square reverses into a point that may still lie outside.
    const glm::vec3 got = SpawnPoint::Around({40, 0, 0}, 0.0f, 10.0f, 25.0f);
    EXPECT_NEAR(got.x, 30.0f, 1e-4f);
}

TEST(ComboTextTest, MultiplesOfThreeGetTheLongText) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {3, "COM-OM-OMBO\nx3"}, {4, "COMBO\nx4"},       {5, "COMBO\nx5"},
        {6, "COM-OM-OMBO\nx6"}, {9, "COM-OM-OMBO\nx9"}, {10, "COMBO\nx10"}};
    for (const auto& [kills, text] : cases)
        EXPECT_EQ(ComboText(kills), text);
}

TEST(EnemyProgressBarTest, TheFillIsTheValueClampedAndTheBarHidesAtCreation) {
    TestSupport::TestWorld world;
    Engine::SceneObject& object = world.Create("Bar");
    auto& image = object.AddComponent<Engine::UiImage>();
    auto& bar = object.AddComponent<EnemyProgressBar>();
    // Set after the bar was created, so hiding at creation cannot depend on the image.
    bar.image = Engine::Ref(image);
    // Components added to a live object are created at once.
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(EnemyProgressBar::Instance.TryGet(), &bar);
    const std::pair<float, float> cases[] = {
        {1.0f, 1.0f}, {0.25f, 0.25f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {NAN, 0.0f}};
    // NAN must give an empty fill; a plain clamp by comparisons could let it through.
    for (const auto& [value, fill] : cases) {
        bar.UpdateProgress(value);
        EXPECT_FLOAT_EQ(image.fillAmount, fill) << value;
    }
}

}  // namespace
}  // namespace Game
