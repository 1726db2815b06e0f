#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <set>
#include <string>

#include "toolkit/database/name_generator.h"

namespace Veltro::Database {
namespace {

const auto& Names() {
    return NameGenerator::playerNames;
}

TEST(NameGeneratorTest, HoldsElevenHundredFortyTwoDistinctNonEmptyNames) {
    ASSERT_EQ(Names().size(), 1142u);
    const std::set<std::string> distinct(Names().begin(), Names().end());
    EXPECT_EQ(distinct.size(), Names().size());
    for (const std::string& name : Names()) {
        ASSERT_GE(name.size(), 3u);
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name.front()))) << name;
        for (char c : name)
            EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(c))) << name;
    }
}

// The table is part of what players see; a change of syllables or order must be deliberate,
// so the whole table is pinned by a hash and its first entries.
TEST(NameGeneratorTest, TheTableIsTheSameInEveryRun) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::string& name : Names()) {
        for (char c : name + '\n')
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    EXPECT_EQ(hash, 7948121894254031474ull);
    EXPECT_EQ(Names()[0], "Bran");
}

}  // namespace
}  // namespace Veltro::Database
