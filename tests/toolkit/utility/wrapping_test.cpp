/*
 * Checks 32-bit addition and subtraction that wrap around at the ends of the range, using a table
 * of operand pairs with both expected results.
 */
#include "toolkit/utility/wrapping.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace Veltro::Utility {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct Case {
    std::int32_t a, b, sum, difference;
};

TEST(WrappingTest, SumsAndDifferencesWrapAtTheEdgesOfThe32BitRange) {
    // In the last row, 0 - kMin would be 2147483648, one more than kMax, so it wraps back to kMin.
    const Case cases[] = {
        {1000, 5, 1005, 995},       {-3, 7, 4, -10},
        {kMax, 1, kMin, kMax - 1},  {kMin, 1, kMin + 1, kMax},
        {kMin, -1, kMax, kMin + 1}, {0, kMin, kMin, kMin},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WrappingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(WrappingSub(c.a, c.b), c.difference) << c.a << " - " << c.b;
    }
}

}  // namespace
}  // namespace Veltro::Utility
