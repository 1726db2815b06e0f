#include "app/bot.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_rect.h"
#include "game/grid/slot_detector.h"
#include "game/grid/slot_item.h"
#include "game/stats/player_stats.h"

namespace App {
namespace {

constexpr int kDragFrames = 8;

glm::vec2 Centre(const Engine::Button& button) {
    const auto* rect = button.Object().GetComponent<Engine::UiRect>();
    return rect ? rect->WorldRect().Center() : glm::vec2(0.0f);
}

}  // namespace

void Bot::OnUpdate() {
    if (steps_.empty() && --waiting_ <= 0) {
        if (PlanMerge() || PlanPurchase())
            waiting_ = pause;
    }
    state_.NextFrame();
    if (!steps_.empty()) {
        const Step step = steps_.front();
        steps_.pop_front();
        state_.pointer.position = step.pixel;
        if (step.down)
            state_.pointer.buttons[0].Press();
        if (step.up)
            state_.pointer.buttons[0].Release();
    }
    Engine::Input::Of(World()).Feed(state_);
}

bool Bot::PlanMerge() {
    const auto& slots = grid->detectorList;
    for (std::size_t a = 0; a < slots.size(); ++a) {
        const Game::SlotItem* first = slots[a]->item.TryGet();
        if (first == nullptr || !first->CanUpgrade())
            continue;
        for (std::size_t b = a + 1; b < slots.size(); ++b) {
            const Game::SlotItem* second = slots[b]->item.TryGet();
            if (second && second->type == first->type && second->level == first->level) {
                Drag(SlotPixel(b), SlotPixel(a));
                return true;
            }
        }
    }
    return false;
}

bool Bot::PlanPurchase() {
    if (grid->stats->score < grid->price)
        return false;
    bool space = false;
    for (const auto& slot : grid->detectorList)
        space = space || slot->IsEmpty();
    if (!space)
        return false;
    // Food and drinks by turns, two of a kind in a row, so that pairs form to merge.
    const Engine::Ref<Engine::Button>& button = (purchases_++ / 2) % 2 == 0 ? buyFood : buyDrink;
    Tap(Centre(*button));
    return true;
}

void Bot::Tap(glm::vec2 pixel) {
    steps_.push_back({pixel, true, false});
    steps_.push_back({pixel, false, true});
}

void Bot::Drag(glm::vec2 from, glm::vec2 to) {
    steps_.push_back({from, true, false});
    for (int k = 1; k < kDragFrames; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(kDragFrames);
        steps_.push_back({from + (to - from) * t, false, false});
    }
    steps_.push_back({to, false, true});
}

glm::vec2 Bot::SlotPixel(std::size_t slot) const {
    const Engine::Ref<Engine::Camera> camera = Engine::Camera::Main();
    if (!camera)
        return glm::vec2(0.0f);
    return glm::vec2(camera->WorldToScreen(grid->detectorList.at(slot)->GetTransform().Position()));
}

}  // namespace App
