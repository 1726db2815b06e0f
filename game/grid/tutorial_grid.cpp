/*
 * Leads the player through three steps, each entered by the event that ends the one before: slots
 * set, a merge, a click on the action button. A step's subscription is released before the next
 * one is made, so at most one of the three listeners is held at a time.
 */
#include "game/grid/tutorial_grid.h"

#include "engine/core/required.h"
#include "engine/core/scene_object.h"
#include "game/stats/player_stats.h"

namespace Game {

void TutorialGrid::OnStart() {
    if (!Stats().emptySave) {
        Object().SetActive(false);
        return;
    }
    // Hidden until OnMerge shows it, so the button cannot be pressed during the first two steps.
    actionButton->Object().SetActive(false);
    setSlotListener =
        Stats().onSetSlot.AddListener(Engine::Ref<TutorialGrid>(*this), [this] { StatsSetSlot(); });
    PlayState("buy");
}

void TutorialGrid::StatsSetSlot() {
    ++boughtItems;
    // The first slot set returns here with a count of 1; the second moves on.
    if (boughtItems != 2)
        return;
    setSlotListener.Release();
    mergeListener =
        Stats().onMerge.AddListener(Engine::Ref<TutorialGrid>(*this), [this] { OnMerge(); });
    PlayState("merge");
}

void TutorialGrid::OnMerge() {
    mergeListener.Release();
    actionListener =
        actionButton->onClick.AddListener(Engine::Ref<TutorialGrid>(*this), [this] { OnAction(); });
    PlayState("action");
    actionButton->Object().SetActive(true);
}

void TutorialGrid::OnAction() {
    actionListener.Release();
    Object().SetActive(false);
}

PlayerStats& TutorialGrid::Stats() const {
    return Engine::Required(stats, "TutorialGrid", Object(), "PlayerStats");
}

void TutorialGrid::PlayState(std::string_view state) {
    anim->CrossFade(state, 0.0f, 0.0f);
}

}  // namespace Game
