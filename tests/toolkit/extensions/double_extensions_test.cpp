/*
 * Checks how LargeNumberShort turns a double into a short text such as 1.23K, and the suffix table
 * AbbreviationCache behind it. A parameterised table covers ordinary values, rounding and extreme
 * input, a second test samples the suffixes, and the last walks through the groups above the first
 * so that formatter and table agree on the index.
 */
#include "toolkit/extensions/double_extensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Veltro::Extensions::DoubleExtensions;

struct ShortCase {
    double number;
    const char* text;
};

class LargeNumberShortTest : public ::testing::TestWithParam<ShortCase> {};

TEST_P(LargeNumberShortTest, GivesTheGroupsWholePartHundredthsAndSuffix) {
    EXPECT_EQ(DoubleExtensions::LargeNumberShort(GetParam().number), GetParam().text)
        << "for " << GetParam().number;
}

// The number is divided down to its group of three digits and rounded to hundredths, which are
// dropped when they come to zero: 1500 gives 1.50K, but 1001 gives 1.001 and so 1K. Rounding comes
// after the choice of suffix, so 999999 becomes 999.999 and then 1000K. 1e153 has no suffix of its
// own and is shown as 1000 of the last one, 10^150.
INSTANTIATE_TEST_SUITE_P(
    Table, LargeNumberShortTest,
    ::testing::Values(ShortCase{0, "0"}, ShortCase{999, "999"}, ShortCase{1000, "1K"},
                      ShortCase{1050, "1.05K"}, ShortCase{1234, "1.23K"}, ShortCase{1500, "1.50K"},
                      ShortCase{12345, "12.34K"}, ShortCase{1234567, "1.23M"},
                      ShortCase{2500000000.0, "2.50B"}, ShortCase{1e15, "1Qa"},
                      ShortCase{4.2e152, "420Noqag"},
                      // rounding carries to 1000 without a new suffix
                      ShortCase{999999, "1000K"}, ShortCase{99999, "100K"}, ShortCase{0.5, "0.50"},
                      ShortCase{1001, "1K"}, ShortCase{7, "7"}, ShortCase{1.01e6, "1.01M"},
                      // beyond what the table was made for
                      ShortCase{-1234, "-1.23K"}, ShortCase{0.05, "0.05"}, ShortCase{0.001, "0"},
                      ShortCase{1e153, "1000Noqag"}, ShortCase{NAN, "NaN"},
                      ShortCase{INFINITY, "Infinity"}, ShortCase{-INFINITY, "-Infinity"}));

TEST(DoubleExtensionsTest, TheTableHasFiftyOneSuffixesFromNoneToNoqag) {
    const auto& table = DoubleExtensions::AbbreviationCache;
    ASSERT_EQ(table.size(), 51u);
    // Index n stands for 10^(3n), so the last index, 50, stands for 10^150.
    const std::pair<std::size_t, const char*> samples[] = {
        {0, ""},      {1, "K"},   {10, "No"},   {11, "Dc"},  {20, "Nod"},   {21, "Vg"},
        {30, "Novg"}, {31, "Tg"}, {40, "Notg"}, {41, "Qag"}, {45, "Qaqag"}, {50, "Noqag"}};
    for (const auto& [index, suffix] : samples)
        EXPECT_EQ(table[index], suffix) << "index " << index;
}

TEST(DoubleExtensionsTest, EveryGroupTakesItsOwnSuffix) {
    for (std::size_t group = 1; group < DoubleExtensions::AbbreviationCache.size(); ++group) {
        // A single leading digit leaves no hundredths, so the expected text is just 2 and the
        // suffix: group 2 gives 2000000 and 2M. A tiny error from pow vanishes in the rounding.
        const double number = 2.0 * std::pow(10.0, 3.0 * static_cast<double>(group));
        EXPECT_EQ(DoubleExtensions::LargeNumberShort(number),
                  std::string("2").append(DoubleExtensions::AbbreviationCache[group]))
            << "group " << group;
    }
}

}  // namespace
