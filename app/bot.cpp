#include "app/bot.h"

#include <algorithm>
#include <limits>

#include "app/scenes/arena.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_rect.h"
#include "game/enemies/input_ai.h"
#include "game/grid/slot_detector.h"
#include "game/grid/slot_item.h"
#include "game/pickups/i_pickup.h"
#include "game/stats/player_stats.h"

namespace App {
namespace {

constexpr int kDragFrames = 8;
/// Where the bot's finger goes down for the stick, as a fraction of the screen.
constexpr glm::vec2 kStickHome{0.5f, 0.22f};
constexpr float kPush = 0.9f;

glm::vec2 Centre(const Engine::Button& button) {
    const auto* rect = button.Object().GetComponent<Engine::UiRect>();
    return rect ? rect->WorldRect().Center() : glm::vec2(0.0f);
}

glm::vec2 Ground(const glm::vec3& p) {
    return {p.x, p.z};
}

// The nearest of `points` to `from`, or nothing.
bool Nearest(const std::vector<glm::vec3>& points, glm::vec2 from, glm::vec2& best) {
    float closest = std::numeric_limits<float>::max();
    for (const glm::vec3& p : points) {
        const float d = glm::distance(Ground(p), from);
        if (d < closest) {
            closest = d;
            best = Ground(p);
        }
    }
    return closest < std::numeric_limits<float>::max();
}

glm::vec2 Toward(glm::vec2 from, glm::vec2 to) {
    const glm::vec2 d = to - from;
    return glm::length(d) > 0.3f ? glm::normalize(d) : glm::vec2(0.0f);
}

}  // namespace

glm::vec2 SteerFallback(const ArenaView& view) {
    const glm::vec2 at = Ground(view.player);
    if (view.finish)
        return Toward(at, Ground(*view.finish));
    glm::vec2 chaser;
    if (Nearest(view.chasers, at, chaser)) {
        const float d = glm::distance(chaser, at);
        return d < 4.0f ? Toward(chaser, at) : (d > 5.0f ? Toward(at, chaser) : glm::vec2(0.0f));
    }
    glm::vec2 goal;
    if (Nearest(view.pickups, at, goal) || Nearest(view.resting, at, goal))
        return Toward(at, goal);
    return glm::vec2(0.0f);
}

void Bot::OnUpdate() {
    state_.NextFrame();
    if (InArena()) {
        steps_.clear();
        PlayArena();
    } else {
        ReleaseStick();
        PlayGrid();
    }
    Engine::Input::Of(World()).Feed(state_);
}

bool Bot::InArena() const {
    return cycle && cycle->state == Game::TransitionEvents::State::SHOOT;
}

void Bot::PlayGrid() {
    const bool settled = cycle && cycle->state == Game::TransitionEvents::State::GRID;
    if (settled && steps_.empty() && --waiting_ <= 0) {
        if (PlanMerge() || PlanPurchase() || PlanAction())
            waiting_ = pause;
    }
    if (steps_.empty())
        return;
    const Step step = steps_.front();
    steps_.pop_front();
    state_.pointer.position = step.pixel;
    if (step.down)
        state_.pointer.buttons[0].Press();
    if (step.up)
        state_.pointer.buttons[0].Release();
}

void Bot::PlayArena() {
    const glm::vec2 home = joystick->screenSize * kStickHome;
    if (!holding_) {
        holding_ = true;
        state_.pointer.position = home;
        state_.pointer.buttons[0].Press();
        return;
    }
    // Screen up is world +z on the arena camera, as the stick reads it.
    const glm::vec2 steer = pilot_.Steer(ViewArena());
    state_.pointer.position = home + steer * joystick->radius * kPush;
}

void Bot::ReleaseStick() {
    if (!holding_)
        return;
    holding_ = false;
    state_.pointer.buttons[0].Release();
    waiting_ = pause;
}

ArenaView Bot::ViewArena() const {
    ArenaView view;
    view.player = player->GetTransform().Position();
    view.arenaMin = glm::vec2(-kArenaHalf);
    view.arenaMax = glm::vec2(kArenaHalf);
    // Every enemy out stands in the shared list; one beyond its reach of the player still rests.
    for (const auto& entry : Game::InputAI::GetAiList()) {
        const Engine::Transform* at = entry.TryGet();
        const auto* enemy = at ? at->Object().GetComponent<Game::InputAI>() : nullptr;
        if (enemy == nullptr)
            continue;
        const glm::vec3 p = at->Position();
        const bool near = glm::distance(Ground(p), Ground(view.player)) <= enemy->detectDistance;
        (near ? view.chasers : view.resting).push_back(p);
    }
    for (const Engine::Transform* drop : spawner->GetTransform().Children()) {
        if (drop->Object().ActiveInHierarchy() &&
            drop->Object().GetComponentInChildren<Game::IPickup>() != nullptr)
            view.pickups.push_back(drop->Position());
    }
    if (finish->Object().ActiveInHierarchy())
        view.finish = finish->GetTransform().Position();
    return view;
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
    if (!space || !buyFood->Object().ActiveInHierarchy())
        return false;
    // Food and drinks by turns, two of a kind in a row, so that pairs form to merge.
    const Engine::Ref<Engine::Button>& button = (purchases_++ / 2) % 2 == 0 ? buyFood : buyDrink;
    Tap(Centre(*button));
    return true;
}

bool Bot::PlanAction() {
    if (!action || !action->Object().ActiveInHierarchy() ||
        cycle->state != Game::TransitionEvents::State::GRID)
        return false;
    Tap(Centre(*action));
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
