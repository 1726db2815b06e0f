#include "app/bot.h"

#include "app/pilot/arena_watch.h"
#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/joystick.h"
#include "engine/ui/ui_rect.h"
#include "game/grid/slot_detector.h"
#include "game/grid/slot_item.h"
#include "game/stats/player_stats.h"

namespace App {
namespace {

using State = Game::TransitionEvents::State;

/// Where the bot's finger goes down for the stick, as a fraction of the screen.
constexpr glm::vec2 kStickHome{0.5f, 0.22f};
constexpr float kPush = 0.9f;
/// The settings visit: open, turn over, turn back, close.
constexpr int kVisitSteps = 4;
/// Tries at one step of the visit before it is given up.
constexpr int kVisitTries = 20;

}  // namespace

Bot& Bot::Join(Engine::Scene& scene, PilotKind kind, std::uint64_t seed) {
    if (const Engine::Scene* kept = scene.World().KeptScene()) {
        if (Bot* bot = FindInScene<Bot>(*kept))
            return *bot;
    }
    if (Bot* bot = FindInScene<Bot>(scene))
        return *bot;
    Engine::SceneObject& object = scene.CreateObject("Bot");
    scene.World().KeepAcrossLoads(object);
    Bot& bot = object.AddComponent<Bot>();
    bot.pilot_ = MakePilot(kind, seed);
    return bot;
}

void Bot::OnUpdate() {
    state_.NextFrame();
    LookAround();
    if (consent_.Shown()) {
        PlayConsent();
    } else if (game_.Complete() && game_.cycle->state == State::SHOOT) {
        PlayArena();
    } else if (game_.Complete()) {
        LeaveArena();
        PlayGrid();
    }
    Engine::Input::Of(World()).Feed(state_);
}

// A new scene, or parts of the old one gone: look again. A finger down in the old scene lifts.
void Bot::LookAround() {
    const Engine::Scene* active = &World().ActiveScene();
    if (active == scene_ && (game_.Complete() || consent_.Complete()))
        return;
    if (active != scene_) {
        finger_.Clear();
        finger_.Lift(state_);
        waiting_ = pause;
    }
    scene_ = active;
    game_ = FindGameParts(*active);
    consent_ = FindConsentParts(*active);
}

bool Bot::WaitedEnough() {
    if (finger_.Busy()) {
        finger_.Play(state_);
        return false;
    }
    return --waiting_ <= 0;
}

void Bot::PlayConsent() {
    if (!WaitedEnough())
        return;
    const bool tapped =
        consent_.control->accepted ? TapButton(consent_.ok) : TapButton(consent_.toggle);
    if (tapped)
        waiting_ = pause;
}

void Bot::PlayGrid() {
    if (!WaitedEnough() || game_.cycle->state != State::GRID)
        return;
    // The end of a loop: read the victory screen, then play on into the next.
    if (const Engine::Button* next = game_.victoryNext.TryGet();
        next != nullptr && next->Object().ActiveInHierarchy()) {
        if (TapButton(game_.victoryNext))
            waiting_ = pause;
        return;
    }
    if (VisitSettings() || MakeGridMove(pilot_->PlanGrid(ViewGrid())))
        waiting_ = pause;
}

// True while the visit goes on. A step that cannot be made gives the visit up, closing the panel
// if it is open, so that a panel that misbehaves cannot keep the bot from playing.
bool Bot::VisitSettings() {
    if (visitStep_ >= kVisitSteps)
        return false;
    if (!game_.settingsOpen) {
        visitStep_ = kVisitSteps;
        return false;
    }
    const Engine::Ref<Engine::Button>* steps[kVisitSteps] = {
        &game_.settingsOpen, &game_.settingsToggle, &game_.settingsToggle, &game_.settingsClose};
    if (TapButton(*steps[visitStep_])) {
        ++visitStep_;
        visitTries_ = 0;
    } else if (++visitTries_ > kVisitTries) {
        visitStep_ = kVisitSteps;
        TapButton(game_.settingsClose);
    }
    return true;
}

void Bot::PlayArena() {
    finger_.Clear();
    const Engine::Joystick& stick = *game_.joystick;
    const glm::vec2 home = stick.screenSize * kStickHome;
    if (!finger_.Down()) {
        finger_.Press(state_, home);
        return;
    }
    // The finger rests where it went down until the stick comes up under it with the arena's
    // interface; a stick that is up and not held has missed the press, which is made again.
    if (!stick.IsActiveAndEnabled())
        return;
    if (!stick.IsHeld()) {
        finger_.Lift(state_);
        return;
    }
    // Screen up is world +z on the arena camera, as the stick reads it.
    const glm::vec2 steer = pilot_->Steer(WatchArena(game_), World().Time().DeltaTime());
    finger_.MoveTo(state_, home + steer * game_.joystick->radius * kPush);
}

void Bot::LeaveArena() {
    if (!finger_.Down() || finger_.Busy())
        return;
    finger_.Lift(state_);
    waiting_ = pause;
}

bool Bot::MakeGridMove(const GridMove& move) {
    switch (move.kind) {
        case GridMove::Kind::MERGE:
            finger_.Drag(SlotPixel(move.from), SlotPixel(move.to), dragFrames);
            return true;
        case GridMove::Kind::BUY_FOOD:
            return TapButton(game_.buyFood);
        case GridMove::Kind::BUY_DRINK:
            return TapButton(game_.buyDrink);
        case GridMove::Kind::FIGHT:
            return TapButton(game_.action);
    }
    return false;
}

// Only a button that is shown, usable and laid out on screen is tapped.
bool Bot::TapButton(const Engine::Ref<Engine::Button>& button) {
    if (!button || !button->interactable || !button->Object().ActiveInHierarchy())
        return false;
    const auto* rect = button->Object().GetComponent<Engine::UiRect>();
    if (rect == nullptr || rect->WorldRect().max.x <= rect->WorldRect().min.x)
        return false;
    finger_.Tap(rect->WorldRect().Center());
    return true;
}

GridView Bot::ViewGrid() const {
    GridView view;
    view.money = game_.grid->stats->score;
    view.price = game_.grid->price;
    for (const auto& detector : game_.grid->detectorList) {
        SlotView slot;
        if (const Game::SlotItem* item = detector->item.TryGet())
            slot = {item->type, item->level, item->CanUpgrade()};
        view.slots.push_back(slot);
    }
    return view;
}

glm::vec2 Bot::SlotPixel(std::size_t slot) const {
    const Engine::Ref<Engine::Camera> camera = Engine::Camera::Main();
    if (!camera)
        return glm::vec2(0.0f);
    const glm::vec3 at = game_.grid->detectorList.at(slot)->GetTransform().Position();
    return glm::vec2(camera->WorldToScreen(at));
}

}  // namespace App
