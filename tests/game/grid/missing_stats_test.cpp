// A component whose PlayerStats reference was never set fails with an error that names it,
// never with a null dereference.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/scene_object.h"
#include "game/grid/grid_spacer.h"
#include "game/grid/slot_detector.h"
#include "game/grid/tutorial_grid.h"
#include "game/stats/progress_saver.h"
#include "support/test_world.h"

namespace Game {
namespace {

struct MissingStatsCase {
    // Used twice, as the start of the expected message and as the suffix of the test's name, so it
    // must match what the error prints and hold just letters and digits.
    const char* component;
    /// Adds the component, without stats, to `holder`; returns the step that needs them, or
    /// nothing when the component's own start does.
    std::function<std::function<void()>(Engine::SceneObject& holder)> add;
};

class MissingStatsTest : public ::testing::TestWithParam<MissingStatsCase> {};

// A returned step throws straight into the test, while an error from a component's start does not
// leave the world's step and is looked up in the log instead.
TEST_P(MissingStatsTest, IsANamedError) {
    TestSupport::TestWorld world;
    Engine::SceneObject& holder = world.Create("Holder");
    const std::function<void()> step = GetParam().add(holder);
    // The slot row, for example, expects: SlotDetector on "Holder": no PlayerStats is set. The
    // quoted name must match the object created above.
    const std::string named =
        std::string(GetParam().component) + " on \"Holder\": no PlayerStats is set";
    if (step) {
        try {
            step();
            // Reached when the step returns without throwing. The try block stands in for
            // EXPECT_THROW because the message is compared as well.
            ADD_FAILURE() << "no error";
        } catch (const Engine::MissingReferenceError& error) {
            EXPECT_EQ(std::string(error.what()), named);
        }
    } else {
        world.Step();
        EXPECT_TRUE(world.log.Contains(Engine::LogLevel::Error, named));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Components, MissingStatsTest,
    ::testing::Values(MissingStatsCase{"GridSpacer",
                                       [](Engine::SceneObject& holder) -> std::function<void()> {
                                           // The null return becomes an empty std::function, which
                                           // sends the test down its world-step branch.
                                           holder.AddComponent<GridSpacer>();
                                           return nullptr;
                                       }},
                      MissingStatsCase{"SlotDetector",
                                       [](Engine::SceneObject& holder) -> std::function<void()> {
                                           // The step copies this pointer, because the local is
                                           // gone by the time the test calls it; the component
                                           // itself lives on in the test's world.
                                           auto* slot = &holder.AddComponent<SlotDetector>();
                                           return [slot] { slot->GetSlotItem(); };
                                       }},
                      MissingStatsCase{"TutorialGrid",
                                       [](Engine::SceneObject& holder) -> std::function<void()> {
                                           holder.AddComponent<TutorialGrid>();
                                           return nullptr;
                                       }},
                      MissingStatsCase{"ProgressSaver",
                                       [](Engine::SceneObject& holder) -> std::function<void()> {
                                           holder.AddComponent<ProgressSaver>();
                                           return nullptr;
                                       }}),
    [](const auto& info) { return std::string(info.param.component); });

}  // namespace
}  // namespace Game
