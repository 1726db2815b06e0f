/*
 * Checks that Clone hands the caller an owned copy of a data asset, deep enough that changing the
 * copy's vector leaves the source alone. A null source gives a default-built object and one logged
 * error instead of a null pointer.
 */
#include "toolkit/extensions/data_asset_extensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/log.h"

namespace {

using Veltro::Extensions::DataAssetExtensions;

// These initial values differ from the ones the copy test sets, so a default-built object can be
// told from a copied one.
struct ScoreTable : Engine::DataAsset {
    int best = 3;
    std::vector<int> rows{1, 2};
};

TEST(DataAssetExtensionsTest, CloneIsAnIndependentCopyWithTheSourcesName) {
    ScoreTable source;
    source.name = "HighScores";
    source.best = 99;
    source.rows = {7, 8, 9};
    std::unique_ptr<ScoreTable> copy = DataAssetExtensions::Clone(&source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "HighScores");
    EXPECT_EQ(copy->best, 99);
    copy->rows.push_back(10);
    copy->best = 1;
    EXPECT_EQ(source.rows.size(), 3u) << "the source is untouched";
    EXPECT_EQ(source.best, 99);
}

TEST(DataAssetExtensionsTest, CloningNothingLogsTheTypeAndGivesADefaultObject) {
    Engine::LogCapture log;
    // The type has to be spelled out, because a bare nullptr gives the compiler nothing to deduce
    // it from.
    std::unique_ptr<ScoreTable> copy = DataAssetExtensions::Clone<ScoreTable>(nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->best, 3);
    EXPECT_EQ(copy->rows, (std::vector<int>{1, 2}));
    ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    const std::string& message = log.Entries().front().message;
    EXPECT_NE(message.find("ScoreTable"), std::string::npos) << message;
    EXPECT_NE(message.find("default object"), std::string::npos) << message;
    EXPECT_EQ(message.find("{0}"), std::string::npos) << "the placeholder is filled";
}

}  // namespace
