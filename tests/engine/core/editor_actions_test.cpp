/*
 * Checks that an editor action is picked by its exact, case-sensitive name and that the caller
 * learns whether one matched.
 */
#include "engine/core/editor_actions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EditorActions, RunsOnlyTheActionCalledSoAndSaysWhetherThereWasOne) {
    std::string ran;
    const auto run = [&](std::string_view name) {
        return Engine::RunEditorAction(
            name, {{"Load", [&] { ran += "L"; }}, {"Save", [&] { ran += "S"; }}});
    };
    EXPECT_TRUE(run("Save"));
    EXPECT_TRUE(run("Load"));
    EXPECT_FALSE(run("Reset"));
    EXPECT_FALSE(run("save"));
    // Call order, not list order; the unmatched names ran nothing.
    EXPECT_EQ(ran, "SL");
}

}  // namespace
