/*
 * Keeps tab looks, the selection and the visible page in step. OnStart subscribes the buttons,
 * whose pointer events then lead to OnTabSelected, OnTabEnter or ResetTabs. They share
 * selectedTab, the one tab ResetTabs leaves alone, so a new selection is stored before the reset.
 */
#include "toolkit/ui/tab_group.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_image.h"
#include "toolkit/ui/tab_button.h"

namespace Veltro::UI {

void TabGroup::Subscribe(TabButton& button) {
    tabButtons.emplace_back(button);
    // When the first child carries no TabButton, OnStart leaves no tab selected.
    if (button.GetTransform().SiblingIndex() == 0)
        OnTabSelected(button);
}

void TabGroup::OnTabEnter(TabButton& button) {
    if (!Enabled())
        return;
    ResetTabs();
    // The selected tab keeps its active look under the pointer.
    if (!selectedTab || selectedTab.TryGet() != &button)
        Show(button, tabHoverSprite, tabHoverColor);
}

void TabGroup::OnTabExit(TabButton& button) {
    (void)button;
    if (Enabled())
        ResetTabs();
}

void TabGroup::OnTabSelected(TabButton& button) {
    if (!Enabled())
        return;
    if (selectedTab)
        selectedTab->Deselect();
    // Assigned between the two events: onTabDeselected listeners still find the old tab here,
    // onTabSelected listeners the new one.
    selectedTab = button;
    button.Select();
    ResetTabs();
    Show(button, tabActiveSprite, tabActiveColor);
    ShowPage(button.GetTransform().SiblingIndex());
}

void TabGroup::ResetTabs() {
    for (const Engine::Ref<TabButton>& tab : tabButtons) {
        if (tab && tab != selectedTab)
            Show(*tab, tabIdleSprite, tabIdleColor);
    }
}

void TabGroup::OnStart() {
    const std::vector<Engine::Transform*> children = GetTransform().Children();
    for (Engine::Transform* child : children) {
        if (TabButton* button = child->Object().GetComponent<TabButton>())
            Subscribe(*button);
    }
}

void TabGroup::ShowPage(std::size_t index) {
    // An index past the end matches no page, so with three pages a tab at sibling position 3 hides
    // them all.
    for (std::size_t k = 0; k < objectsToSwap.size(); ++k)
        objectsToSwap[k]->SetActive(k == index);
}

void TabGroup::Show(TabButton& button, const std::shared_ptr<const Engine::Image>& sprite,
                    glm::vec4 color) {
    if (sprite)
        button.background->sprite = sprite;
    button.background->color = color;
}

}  // namespace Veltro::UI
