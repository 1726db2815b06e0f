/*
 * Checks random picking, the last element and shuffling of vectors. Where chance is involved, a
 * second Engine::Random with the same seed replays the draws the helper should make, so the tests
 * fix the range and order of the calls and not just the outcome. The overloads without a generator
 * use the current world's chance, except for lists too short to shuffle.
 */
#include "toolkit/extensions/list_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/test_world.h"

namespace {

using Veltro::Extensions::ListExtensions;

TEST(ListExtensionsTest, GetRandomDrawsAnIndexBelowTheCount) {
    const std::vector<std::string> list{"a", "b", "c", "d"};
    Engine::Random random(7);
    Engine::Random replica(7);
    for (int i = 0; i < 50; ++i) {
        const std::string& picked = ListExtensions::GetRandom(list, random);
        // The upper end of Range is exclusive: the draws are 0 to 3, the valid indices of four
        // elements.
        EXPECT_EQ(picked, list.at(static_cast<std::size_t>(replica.Range(0, 4))));
    }
}

TEST(ListExtensionsTest, GetRandomUsesTheCurrentWorldsChance) {
    TestSupport::TestWorld world;
    std::vector<int> list{10, 20, 30};
    // The replica matches only while GetRandom makes the world's first draw, so nothing that uses
    // chance may come before it.
    Engine::Random replica(TestSupport::TestWorld::kSeed);
    EXPECT_EQ(ListExtensions::GetRandom(list),
              list.at(static_cast<std::size_t>(replica.Range(0, 3))));
}

TEST(ListExtensionsTest, GetRandomOfAnEmptyListThrows) {
    std::vector<int> empty;
    Engine::Random random(1);
    // A generator is passed in, so the exception comes from the empty list and not from the lack
    // of a world.
    EXPECT_THROW(ListExtensions::GetRandom(empty, random), std::out_of_range);
}

TEST(ListExtensionsTest, LastGivesTheLastElementOrTheEmptyValue) {
    EXPECT_EQ(ListExtensions::Last(std::vector<int>{4, 5, 6}), 6);
    // The empty value is a value-initialised element: 0 for int, null for a shared_ptr.
    EXPECT_EQ(ListExtensions::Last(std::vector<int>{}), 0);
    EXPECT_EQ(ListExtensions::Last(std::vector<std::shared_ptr<int>>{}), nullptr);
    EXPECT_EQ(ListExtensions::Last(std::vector<std::string>{}), "");
}

TEST(ListExtensionsTest, ShuffleIsFisherYatesFromTheBack) {
    std::vector<int> list{0, 1, 2, 3, 4, 5};
    std::vector<int> expected = list;
    Engine::Random random(99);
    Engine::Random replica(99);
    // For six elements i runs from 5 down to 1, and each draw picks from 0 to i inclusive, so an
    // element may stay where it is. A different direction or bound would use up the same draws in
    // another way and could end in another order.
    for (int i = 5; i >= 1; --i)
        std::swap(expected[static_cast<std::size_t>(i)],
                  expected[static_cast<std::size_t>(replica.Range(0, i + 1))]);
    ListExtensions::Shuffle(list, random);
    EXPECT_EQ(list, expected);
    // Sorting destroys the order, so it has to follow the comparison with expected.
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<int>{0, 1, 2, 3, 4, 5})) << "a permutation";
}

TEST(ListExtensionsTest, ShuffleOfTwoSwapsAboutHalfTheTime) {
    Engine::Random random(2024);
    int swapped = 0;
    for (int i = 0; i < 400; ++i) {
        std::vector<char> pair{'a', 'b'};
        ListExtensions::Shuffle(pair, random);
        swapped += pair.front() == 'b' ? 1 : 0;
    }
    // 400 fair draws average 200 swaps with a standard deviation of 10, so these limits lie five
    // deviations away. The fixed seed makes the count repeatable.
    EXPECT_GT(swapped, 150);
    EXPECT_LT(swapped, 250);
}

TEST(ListExtensionsTest, ShortListsStayAsTheyAreWithoutAWorld) {
    std::vector<int> one{42};
    std::vector<int> none;
    // With no world created, a shuffle of fewer than two elements has to finish without asking for
    // the current world's chance.
    ListExtensions::Shuffle(one);
    ListExtensions::Shuffle(none);
    EXPECT_EQ(one, std::vector<int>{42});
    EXPECT_TRUE(none.empty());
}

}  // namespace
