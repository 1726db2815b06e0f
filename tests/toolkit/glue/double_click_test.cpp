/*
 * Advances a simulated clock by chosen amounts and checks that isDoubleClick() is true only when
 * more than the interval has passed since the previous call, or since construction for the first
 * call.
 */
#include <gtest/gtest.h>

#include "support/test_world.h"
#include "toolkit/glue/double_click.h"

namespace {

TEST(DoubleClickTest, TrueOnlyWhenTheGapIsLongerThanTheInterval) {
    TestSupport::TestWorld world;
    // Moves the clock off zero, so the next check shows that construction records the current
    // time.
    world.Step(1, 0.2f);
    DoubleClick click(0.3f);
    EXPECT_FLOAT_EQ(click.lastClick, world.World().Time().Elapsed());
    world.Step(1, 0.5f);
    EXPECT_TRUE(click.isDoubleClick()) << "0.5 s after construction";
    world.Step(1, 0.1f);
    EXPECT_FALSE(click.isDoubleClick()) << "0.1 s after the previous test";
    // 0.35 s have passed since the last true answer, but only 0.25 s since the last call, so false
    // shows that the false answer restarted the gap too.
    world.Step(1, 0.25f);
    EXPECT_FALSE(click.isDoubleClick()) << "every test restarts the gap, also a false one";
    world.Step(1, 0.35f);
    EXPECT_TRUE(click.isDoubleClick());
}

TEST(DoubleClickTest, AGapOfExactlyTheIntervalIsNotEnough) {
    TestSupport::TestWorld world;
    // 0.5 is exact in binary floating point, so the gap equals the interval without rounding and
    // tests the strict comparison.
    DoubleClick click(0.5f);
    world.Step(1, 0.5f);
    EXPECT_FALSE(click.isDoubleClick());
}

}  // namespace
