/*
 * Places two overlapping interface boxes on different layers and asks UICheck whether the pointer
 * is over any of them. The fixture builds the boxes, and PointerAt sets up each situation by
 * feeding a position and stepping the world, which has to happen before the queries. The queries
 * receive no world as an argument, so the last test makes one without an interface system and
 * expects a plain false.
 */
#include "toolkit/ui/ui_check.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "support/test_world.h"

namespace Veltro::UI {
namespace {

constexpr int kIgnored = 5;

/// A box on the ignored layer from 0 to 200 and a box on layer 0 from 100 to 300 (both ways).
class UICheckTest : public ::testing::Test {
protected:
    UICheckTest() {
        ui.ScreenSize({1080, 1920});
        Engine::SceneObject& canvas = test.Create("canvas");
        canvas.AddComponent<Engine::Canvas>();
        Box(canvas, 0.0f).Layer(kIgnored);
        Box(canvas, 100.0f);
    }
    Engine::SceneObject& Box(Engine::SceneObject& parent, float min) {
        Engine::SceneObject& box = test.Create("box", &parent);
        box.AddComponent<Engine::UiRect>().SetRect(glm::vec2(0.0f), glm::vec2(min),
                                                   glm::vec2(200.0f), glm::vec2(0.0f));
        box.AddComponent<Engine::UiImage>();
        return box;
    }
    void PointerAt(glm::vec2 pixel) {
        Engine::InputState state;
        state.pointer.position = pixel;
        input.Feed(state);
        // The queries are made only after this step, once the world has run a frame with the fed
        // position.
        test.Step();
    }

    TestSupport::TestWorld test;
    // Both systems are declared after `test` because members are initialised in declaration order
    // and these initialisers call into it.
    Engine::Input& input = test.World().AddSystem<Engine::Input>();
    Engine::UiSystem& ui = test.World().AddSystem<Engine::UiSystem>();
};

struct PointerCase {
    glm::vec2 pixel;
    bool overUi;
    bool overOtherLayer;
};

TEST_F(UICheckTest, IgnoresOnlyTheElementsOnTheGivenLayer) {
    const PointerCase cases[] = {
        {{50, 50}, true, false},     // only the ignored box
        {{150, 150}, true, true},    // both boxes
        {{250, 250}, true, true},    // only the other box
        {{600, 600}, false, false},  // nothing
    };
    for (const PointerCase& c : cases) {
        PointerAt(c.pixel);
        EXPECT_EQ(UICheck::IsMouseOverUI(), c.overUi) << c.pixel.x;
        // At (50, 50) the only box hit is on the ignored layer, so this is false while the plain
        // query is true. At (150, 150) the box on layer 0 still counts.
        EXPECT_EQ(UICheck::IsMouseOverUIWithIgnores(kIgnored), c.overOtherLayer) << c.pixel.x;
    }
}

TEST_F(UICheckTest, IgnoringAnotherLayerCountsEveryElement) {
    PointerAt({50, 50});
    // The box under (50, 50) is on layer 5, so ignoring layer 0 or 31 must not hide it.
    EXPECT_TRUE(UICheck::IsMouseOverUIWithIgnores(0));
    EXPECT_TRUE(UICheck::IsMouseOverUIWithIgnores(31));
}

TEST(UICheckWithoutInterface, AWorldWithoutAnInterfaceSystemIsNeverOverIt) {
    TestSupport::TestWorld test;
    test.Step();
    EXPECT_FALSE(UICheck::IsMouseOverUI());
    EXPECT_FALSE(UICheck::IsMouseOverUIWithIgnores(0));
}

}  // namespace
}  // namespace Veltro::UI
