/*
 * Checks how an index is wrapped into a palette's range and how the chosen variant reaches the
 * material. The table calls Wrap alone; the fixture drives a changer with red, green and blue
 * variants and reads the material's colour. Writing through Index wraps and applies at once, while
 * a write to the field waits for ChangePalette or OnEdited.
 */
#include "toolkit/palette/palette_changer.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "toolkit/palette/palette_albedo.h"

namespace {

struct WrapCase {
    int value;
    int count;
    int expected;
};

class PaletteWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(PaletteWrapTest, TakesTheRemainderAndRaisesNegativesToZero) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(PaletteChanger::Wrap(c.value, c.count), c.expected)
        << c.value << " with " << c.count << " variants";
}

// For -4 and 3 the remainder is -1, which becomes 0. A count of 0 returns the value as it is,
// since dividing by it is undefined, and so is INT_MIN % -1, whose quotient does not fit an int.
INSTANTIATE_TEST_SUITE_P(Table, PaletteWrapTest,
                         ::testing::Values(WrapCase{5, 3, 2}, WrapCase{-1, 3, 0},
                                           WrapCase{-4, 3, 0}, WrapCase{3, 3, 0}, WrapCase{2, 3, 2},
                                           WrapCase{0, 1, 0}, WrapCase{7, 0, 7},
                                           WrapCase{-7, 0, -7}, WrapCase{INT_MIN, -1, 0},
                                           WrapCase{INT_MAX, 2, 1}));

class PaletteChangerTest : public ::testing::Test {
protected:
    PaletteChangerTest() {
        changer.material = material;
        changer.list = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        changer.paletteCount = 3;
    }

    std::shared_ptr<Engine::Material> material = std::make_shared<Engine::Material>("Ground");
    PaletteAlbedo changer;
};

TEST_F(PaletteChangerTest, WritingIndexWrapsAndApplies) {
    changer.Index(5);
    EXPECT_EQ(changer.Index(), 2);
    EXPECT_EQ(material->Color(), glm::vec4(0, 0, 1, 1));
    changer.Index(-1);
    EXPECT_EQ(changer.Index(), 0) << "not 2";
    EXPECT_EQ(material->Color(), glm::vec4(1, 0, 0, 1));
}

TEST_F(PaletteChangerTest, EditingSyncsTheCountWithTheList) {
    changer.index = 2;
    changer.list.pop_back();
    // Index 2 with two variants left wraps to 2 % 2 = 0, so red shows.
    changer.OnEdited();
    EXPECT_EQ(changer.paletteCount, 2);
    EXPECT_EQ(changer.index, 0);
    EXPECT_EQ(material->Color(), glm::vec4(1, 0, 0, 1));
}

TEST_F(PaletteChangerTest, ACountThatDisagreesWithTheListNeverReadsPastIt) {
    changer.paletteCount = 5;
    // The index wraps by paletteCount, 4 % 5 = 4, and the read wraps again by the list's real
    // size.
    changer.Index(4);
    EXPECT_EQ(changer.index, 4);
    EXPECT_EQ(material->Color(), glm::vec4(0, 1, 0, 1)) << "variant 4 of 3 wraps to 1";
    changer.index = -2;
    changer.ChangePalette();
    EXPECT_EQ(material->Color(), glm::vec4(1, 0, 0, 1));
}

}  // namespace
