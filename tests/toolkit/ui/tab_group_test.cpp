/*
 * Checks a tab group end to end, from pointer input to the colours of the tabs and the page on
 * display. The fixture feeds pointer states into the input system and steps the world, the
 * interface system passes enter, leave and click to the tab buttons, and these report to their
 * group. The group then recolours the tabs, raises the selected and deselected events and switches
 * the pages. Selection at start depends on the strip's first child, and the page shown depends on
 * the tab's position among its siblings.
 */
#include "toolkit/ui/tab_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "support/test_world.h"
#include "toolkit/ui/tab_button.h"

namespace Veltro::UI {
namespace {

const glm::vec4 kIdle(0.1f, 0.1f, 0.1f, 1.0f);
const glm::vec4 kHover(0.5f, 0.5f, 0.5f, 1.0f);
const glm::vec4 kActive(1.0f, 1.0f, 1.0f, 1.0f);
// This colour differs from the three looks of the group, so a tab that still has it was not
// touched.
const glm::vec4 kAuthored(0.3f, 0.2f, 0.1f, 1.0f);

/// Three tabs 100 units wide side by side at the bottom left of a 1080 x 1920 screen, three
/// pages, and a pointer that the tests move.
class TabGroupTest : public ::testing::Test {
protected:
    // The body runs after all members are initialised, so it can use the world and both systems
    // although they are declared further down.
    TabGroupTest() {
        ui.ScreenSize({1080, 1920});
        Engine::SceneObject& canvas = test.Create("canvas");
        canvas.AddComponent<Engine::Canvas>();
        strip = &test.Create("strip", &canvas);
        strip->AddComponent<Engine::UiRect>().SetStretch();
        group = &strip->AddComponent<TabGroup>();
        group->tabIdleColor = kIdle;
        group->tabHoverColor = kHover;
        group->tabActiveColor = kActive;
        for (int i = 0; i < 3; ++i)
            group->objectsToSwap.emplace_back(test.Create("page" + std::to_string(i)));
    }

    TabButton& AddTab(const std::string& name) {
        Engine::SceneObject& tab = test.Create(name, strip);
        // The new tab is already a child of the strip when it is counted, hence the minus one: the
        // first tab lands at x = 0, the second at 100. Other children count too, so a title in
        // front shifts the tabs by one place.
        const float x = 100.0f * static_cast<float>(strip->GetTransform().ChildCount() - 1);
        tab.AddComponent<Engine::UiRect>().SetRect(glm::vec2(0.0f), glm::vec2(x, 0.0f),
                                                   glm::vec2(100.0f), glm::vec2(0.0f));
        tab.AddComponent<Engine::UiImage>().color = kAuthored;
        TabButton& button = tab.AddComponent<TabButton>();
        // The log holds the name with + for selected and - for deselected, which lets a test
        // compare the order across tabs.
        button.onTabSelected.AddPersistentListener([this, name] { events.push_back(name + "+"); });
        button.onTabDeselected.AddPersistentListener(
            [this, name] { events.push_back(name + "-"); });
        tabs.push_back(&button);
        return button;
    }
    void MakeThreeTabs() {
        for (const char* name : {"a", "b", "c"})
            AddTab(name);
        // The group makes its first selection during this step, so settings that should affect it
        // must be in place before the call.
        test.Step();
    }

    // One call is one frame. The height of 50 runs through the middle of the tabs, so x alone
    // picks the tab: 0 to 100 is the first, 100 to 200 the second, 200 to 300 the third.
    void Pointer(float x, bool held) {
        Engine::InputState state;
        state.pointer.position = glm::vec2(x, 50.0f);
        state.pointer.buttons[0].held = held;
        input.Feed(state);
        test.Step();
    }
    void Click(float x) {
        Pointer(x, true);
        // Press and release need separate frames, since the held state of one frame is compared
        // with that of the next.
        Pointer(x, false);
    }
    glm::vec4 Color(int tab) const {
        return tabs[static_cast<std::size_t>(tab)]->background->color;
    }
    std::vector<bool> Pages() const {
        std::vector<bool> shown;
        // This reads each page's own active flag, which is the one the group switches.
        for (const auto& page : group->objectsToSwap)
            shown.push_back(page->ActiveSelf());
        return shown;
    }

    TestSupport::TestWorld test;
    Engine::Input& input = test.World().AddSystem<Engine::Input>();
    Engine::UiSystem& ui = test.World().AddSystem<Engine::UiSystem>();
    Engine::SceneObject* strip = nullptr;
    TabGroup* group = nullptr;
    std::vector<TabButton*> tabs;
    std::vector<std::string> events;
};

TEST_F(TabGroupTest, TheFirstChildIsSelectedAtStartAndShowsPageZero) {
    MakeThreeTabs();
    EXPECT_EQ(group->tabButtons.size(), 3u);
    EXPECT_EQ(group->selectedTab.TryGet(), tabs[0]);
    EXPECT_EQ(events, (std::vector<std::string>{"a+"}));
    EXPECT_EQ(Color(0), kActive);
    // The first tab is selected before the others subscribe, so they keep their own look.
    EXPECT_EQ(Color(1), kAuthored);
    EXPECT_EQ(Color(2), kAuthored);
    EXPECT_EQ(Pages(), (std::vector<bool>{true, false, false}));
}

TEST_F(TabGroupTest, TabsFindTheirGroupAndImageAtCreation) {
    TabButton& tab = AddTab("a");
    // No step has run, so the links are made when the component is added and not at start.
    EXPECT_EQ(tab.tabGroup.TryGet(), group);
    EXPECT_EQ(tab.background.TryGet(), tab.Object().GetComponent<Engine::UiImage>());
}

TEST_F(TabGroupTest, ClickingATabSelectsItAndSwapsThePage) {
    MakeThreeTabs();
    events.clear();
    Click(250.0f);
    EXPECT_EQ(group->selectedTab.TryGet(), tabs[2]);
    // The old tab is told before the new one.
    EXPECT_EQ(events, (std::vector<std::string>{"a-", "c+"}));
    EXPECT_EQ(Color(2), kActive);
    EXPECT_EQ(Color(0), kIdle);
    EXPECT_EQ(Pages(), (std::vector<bool>{false, false, true}));
}

TEST_F(TabGroupTest, ClickingTheSelectedTabAgainDeselectsThenSelectsIt) {
    MakeThreeTabs();
    events.clear();
    Click(50.0f);
    // The group does not skip a click on the current tab, so listeners must cope with being
    // deselected and selected again.
    EXPECT_EQ(events, (std::vector<std::string>{"a-", "a+"}));
    EXPECT_EQ(Color(0), kActive);
    EXPECT_EQ(Pages(), (std::vector<bool>{true, false, false}));
}

TEST_F(TabGroupTest, HoverGivesTheHoverLookOnlyToAnUnselectedTab) {
    MakeThreeTabs();
    Pointer(150.0f, false);
    EXPECT_EQ(Color(1), kHover);
    EXPECT_EQ(Color(0), kActive);
    Pointer(250.0f, false);  // b is left, c entered
    EXPECT_EQ(Color(1), kIdle);
    EXPECT_EQ(Color(2), kHover);
    Pointer(50.0f, false);  // over the selected tab
    EXPECT_EQ(Color(0), kActive);
    EXPECT_EQ(Color(1), kIdle);
    EXPECT_EQ(Color(2), kIdle);
}

TEST_F(TabGroupTest, LeavingATabReturnsTheOthersToIdle) {
    MakeThreeTabs();
    Pointer(150.0f, false);
    // 900 lies beyond the last tab, so this leaves b without entering another.
    Pointer(900.0f, false);
    EXPECT_EQ(Color(0), kActive);
    EXPECT_EQ(Color(1), kIdle);
    EXPECT_EQ(Color(2), kIdle);
}

TEST_F(TabGroupTest, ADisabledGroupIgnoresClicksEnteringAndLeaving) {
    MakeThreeTabs();
    group->SetEnabled(false);
    events.clear();
    Pointer(150.0f, false);
    // Hovering would have turned the tab to kHover, so the authored colour shows that the enter
    // call did nothing.
    EXPECT_EQ(Color(1), kAuthored);
    Click(250.0f);
    Pointer(900.0f, false);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(group->selectedTab.TryGet(), tabs[0]);
    EXPECT_EQ(Color(2), kAuthored);
    // Calling the group directly shows that it checks its enabled state itself and does not rely
    // on the interface system to hold events back.
    group->OnTabExit(*tabs[1]);
    EXPECT_EQ(Color(1), kAuthored);
}

TEST_F(TabGroupTest, ALookWithASpriteChangesTheSpriteAndOneWithoutOnlyTheColour) {
    auto active = std::make_shared<const Engine::Image>(2, 2);
    group->tabActiveSprite = active;
    MakeThreeTabs();
    EXPECT_EQ(tabs[0]->background->sprite, active);
    // This tab has not been given a look yet, so it has no sprite.
    EXPECT_EQ(tabs[1]->background->sprite, nullptr);
    Click(150.0f);
    EXPECT_EQ(tabs[1]->background->sprite, active);
    EXPECT_EQ(tabs[0]->background->sprite, active);  // idle has no sprite: colour only
    EXPECT_EQ(Color(0), kIdle);
}

TEST_F(TabGroupTest, ATabPastTheLastPageLeavesEveryPageHidden) {
    group->objectsToSwap.pop_back();
    MakeThreeTabs();
    // The third tab is at position 2, but only pages 0 and 1 are left. The first page is still
    // switched off, so none remains visible.
    Click(250.0f);
    EXPECT_EQ(Pages(), (std::vector<bool>{false, false}));
}

TEST_F(TabGroupTest, ANonTabFirstChildMeansNoTabIsSelectedAtStart) {
    Engine::SceneObject& title = test.Create("title", strip);
    title.AddComponent<Engine::UiRect>().SetRect(glm::vec2(0.0f), glm::vec2(0.0f, 500.0f),
                                                 glm::vec2(100.0f), glm::vec2(0.0f));
    AddTab("a");
    AddTab("b");
    test.Step();
    EXPECT_EQ(group->tabButtons.size(), 2u);
    EXPECT_FALSE(group->selectedTab);
    EXPECT_EQ(Color(0), kAuthored);
    EXPECT_TRUE(events.empty());
    Click(150.0f);  // a, at sibling position 1 behind the title
    EXPECT_EQ(group->selectedTab.TryGet(), tabs[0]);
    // The sibling position picks the page, not the index in tabButtons, so the first tab shows
    // page 1.
    EXPECT_EQ(Pages(), (std::vector<bool>{false, true, false}));
}

TEST_F(TabGroupTest, ATabWithoutAGroupIsAMissingReference) {
    Engine::SceneObject& lone = test.Create("lone");
    lone.AddComponent<Engine::UiImage>();
    TabButton& button = lone.AddComponent<TabButton>();
    Engine::PointerEventData data;
    // The click is passed on to the group without a check for one, so the empty reference itself
    // raises the error.
    EXPECT_THROW(button.OnPointerClick(data), Engine::MissingReferenceError);
}

}  // namespace
}  // namespace Veltro::UI
