/*
 * Counts how often a button's click event reaches a listener, by calling Click directly without
 * any pointer input. A click goes through if the button is interactable and enabled and its object
 * and the object's parent are active.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "support/test_world.h"

namespace Engine {
namespace {

TEST(Button, ClickRaisesOnlyWhenInteractableActiveAndEnabled) {
    struct Case {
        bool interactable;
        bool active;
        bool enabled;
        bool parentActive;
        int clicks;
    };
    // The first case has all four conditions met; each of the others switches off exactly one, so
    // a failure points to that condition.
    const Case cases[] = {
        {true, true, true, true, 1},  {false, true, true, true, 0}, {true, false, true, true, 0},
        {true, true, false, true, 0}, {true, true, true, false, 0},
    };
    for (const Case& c : cases) {
        TestSupport::TestWorld test;
        SceneObject& parent = test.Create("panel");
        SceneObject& object = test.Create("button", &parent);
        Button& button = object.AddComponent<Button>();
        int clicks = 0;
        // The listener writes to the local counter by reference, so the counter is declared first
        // and outlives the subscription.
        Subscription token = button.onClick.AddListener([&] { ++clicks; });
        button.interactable = c.interactable;
        object.SetActive(c.active);
        button.SetEnabled(c.enabled);
        // The button's own active flag stays true in the last case, so the refusal has to come
        // from the parent's state.
        parent.SetActive(c.parentActive);
        button.Click();
        EXPECT_EQ(clicks, c.clicks) << "interactable " << c.interactable << ", active " << c.active
                                    << ", enabled " << c.enabled;
    }
}

TEST(Button, EveryAcceptedClickRaisesOnce) {
    TestSupport::TestWorld test;
    Button& button = test.Create("button").AddComponent<Button>();
    int clicks = 0;
    Subscription token = button.onClick.AddListener([&] { ++clicks; });
    // Two clicks with no frame step between them count as two, and the third is dropped because
    // interactable is read at each click: 2 in total.
    button.Click();
    button.Click();
    button.interactable = false;
    button.Click();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace Engine
