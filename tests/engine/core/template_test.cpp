/*
 * Checks the registry that holds templates by name and the cloning that turns a template into live
 * objects. A template pairs a name with a builder callback and an optional authored pose; cloning
 * runs the builder on the new root and places the result in the scene. The tests cover both forms
 * of placement, the link from a clone back to its template, and the clean-up after a builder
 * throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/template.h"
#include "support/expect_near.h"
#include "support/test_world.h"

namespace {

using Engine::MissingTemplateError;
using Engine::Pose;
using Engine::SceneObject;
using Engine::TemplateRegistry;
using TestSupport::TestWorld;

using TestSupport::ExpectNear;

TEST(TemplateRegistry, FindsByNameAndRefusesDuplicatesAndUnknownNames) {
    TemplateRegistry registry;
    const Engine::Template& enemy = registry.Add("Enemy", nullptr);
    // A hundred further entries make the registry's storage grow, which would expose a container
    // that moves its elements and so changes the address of the first template.
    for (int i = 0; i < 100; ++i)
        registry.Add("Filler" + std::to_string(i), nullptr);
    EXPECT_EQ(&registry.Get("Enemy"), &enemy) << "a template's address is its identity";
    EXPECT_THROW(registry.Add("Enemy", nullptr), std::invalid_argument);
    EXPECT_THROW(registry.Get("Ghost"), MissingTemplateError);
    EXPECT_EQ(registry.Find("Ghost"), nullptr);
}

TEST(TemplateClone, PlacesTheBuiltTreeAndRemembersItsSource) {
    TestWorld t;
    TemplateRegistry registry;
    const Pose authored{{5, 5, 5}, glm::quat(1, 0, 0, 0), glm::vec3(3)};
    const Engine::Template& tower = registry.Add(
        "Tower",
        [&](SceneObject& root) {
            // The builder adds the child through the scene of the root it is given, so the tree
            // lands wherever the clone is made.
            SceneObject& top = root.Scene().CreateObject("Top", &root.GetTransform());
            top.GetTransform().LocalPosition({0, 1, 0});
        },
        authored);
    SceneObject& holder = t.Create("Holder");
    holder.GetTransform().Position({10, 0, 0});

    SceneObject& placed =
        t.Scene().Clone(tower, {1, 2, 3}, Engine::EulerDegrees(0, 90, 0), &holder.GetTransform());
    EXPECT_EQ(placed.Name(), "Tower");
    EXPECT_EQ(placed.SourceTemplate(), &tower);
    EXPECT_EQ(placed.GetTransform().Parent(), &holder.GetTransform());
    ExpectNear(placed.GetTransform().Position(), {1, 2, 3});
    ExpectNear(placed.GetTransform().Forward(), {1, 0, 0});
    ExpectNear(placed.GetTransform().LocalScale(), glm::vec3(3));
    // The child's local offset (0, 1, 0) is scaled by the authored 3, and the turn about y leaves
    // it alone: (1, 2, 3) + (0, 3, 0) = (1, 5, 3).
    ExpectNear(placed.GetTransform().Find("Top")->Position(), {1, 5, 3});

    // Without an explicit pose the authored one is used as the local pose: 5 under a holder at x =
    // 10 gives a world x of 15.
    SceneObject& authoredPlace = t.Scene().Clone(tower, &holder.GetTransform());
    ExpectNear(authoredPlace.GetTransform().LocalPosition(), {5, 5, 5});
    ExpectNear(authoredPlace.GetTransform().Position(), {15, 5, 5});
}

TEST(TemplateClone, AFailingBuilderLeavesNoLiveObject) {
    TestWorld t;
    const Engine::Template broken("Broken", [&](SceneObject& root) {
        t.AddRecorder(root, "X");
        throw std::runtime_error("bad template");
    });
    EXPECT_THROW(t.Scene().Clone(broken), std::runtime_error);
    // Runs a frame after the failure, so a recorder left alive on the half-built object would get
    // the chance to write an entry.
    t.Step();
    EXPECT_TRUE(t.recorder.Entries().empty());
    EXPECT_EQ(t.Scene().ObjectCount(), 0u);
}

}  // namespace
