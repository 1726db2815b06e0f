/*
 * Checks that a required pointer passes through when set and otherwise throws an error that names
 * who lacks what.
 */
#include "engine/core/required.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/scene_object.h"
#include "support/test_world.h"

namespace {

// Turns the outcome into text, so a call that fails to throw shows up as a mismatch against "no
// error".
std::string MessageOf(const std::function<void()>& use) {
    try {
        use();
    } catch (const Engine::MissingReferenceError& error) {
        return error.what();
    }
    return "no error";
}

TEST(Required, ASetFieldIsItsTarget) {
    int target = 7;
    // Comparing addresses proves the result refers to the target itself, not a copy.
    EXPECT_EQ(&Engine::Required(&target, "Owner", "target"), &target);
}

TEST(Required, AnUnsetFieldIsAnErrorNamingItsOwnerAndTheField) {
    TestSupport::TestWorld world;
    const Engine::SceneObject& holder = world.Create("Holder");
    int* unset = nullptr;
    EXPECT_EQ(MessageOf([&] { Engine::Required(unset, "LevelSettings \"Level 2\"", "stats"); }),
              "LevelSettings \"Level 2\": no stats is set");
    EXPECT_EQ(MessageOf([&] { Engine::Required(unset, "GridSpacer", holder, "PlayerStats"); }),
              "GridSpacer on \"Holder\": no PlayerStats is set");
}

}  // namespace
