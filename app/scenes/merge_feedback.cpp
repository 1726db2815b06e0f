/*
 * Answers merges and purchases with motion, and refused purchases with a line of text.
 * AddGridFeedback subscribes to the slots' and the grid's events; these call Pop and LevelUp,
 * which enter a scale move through Start into the shared list moves_, and OnUpdate plays the
 * entries to their end. LevelUp also shows the slot's particle burst. AddRefusalNotice makes the
 * hidden line and remembers the clicked button, so that Refuse can show the reason and shake that
 * button.
 */
#include "app/scenes/merge_feedback.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/common.hpp>

#include "app/scenes/scene_parts.h"
#include "app/scenes/ui_parts.h"
#include "engine/core/ease.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/grid/grid_spacer.h"
#include "game/grid/slot_detector.h"
#include "game/grid/slot_item.h"

namespace App {
namespace {

constexpr glm::vec4 kNoticeInk{1.0f, 0.82f, 0.42f, 1.0f};

float Length(GridFeedback::Move kind) {
    switch (kind) {
        case GridFeedback::Move::POP:
            return GridFeedback::kPopSeconds;
        case GridFeedback::Move::LEVEL_UP:
            return GridFeedback::kLevelUpSeconds;
        case GridFeedback::Move::PULSE:
            return GridFeedback::kPulseSeconds;
    }
    // Reached only by a value outside the enum; OnUpdate then ends the move at once.
    return 0.0f;
}

// Up to its full growth in the first 0.3 of the move, then a damped bounce back to its size.
float LevelUpSwell(float t) {
    constexpr float kRise = 0.3f;
    constexpr float pi = std::numbers::pi_v<float>;
    // Both halves give 1 at t = 0.3, so the curve has no jump there.
    if (t < kRise)
        return std::sin(t / kRise * 0.5f * pi);
    const float after = t - kRise;
    // Dips to about -0.16 near t = 0.57, a moment below normal size, and is down to about 0.01 at
    // t = 1, where OnUpdate sets the exact size.
    return std::exp(-6.0f * after) * std::cos(after * 3.0f * pi);
}

}  // namespace

// Brighter than the shop's buttons, so that the burst reads over the tiles.
glm::vec4 KindColour(Game::FoodType type) {
    return type == Game::FoodType::DRINK ? glm::vec4{0.35f, 0.72f, 1.0f, 1.0f}
                                         : glm::vec4{1.0f, 0.56f, 0.18f, 1.0f};
}

// Absolute scales, so a target's own resting scale has to be 1. POP starts at 0, overshoots and
// settles at 1; LEVEL_UP starts at 1 and peaks at 1 + kLevelUpGrowth; PULSE peaks at 1.04 halfway
// through.
glm::vec3 GridFeedback::ScaleAt(Move kind, float t) {
    switch (kind) {
        case Move::POP:
            return glm::vec3(Engine::EaseValue(Engine::Ease::OutBack, t));
        case Move::LEVEL_UP:
            return glm::vec3(1.0f + kLevelUpGrowth * LevelUpSwell(t));
        case Move::PULSE:
            return glm::vec3(1.0f + 0.04f * std::sin(t * std::numbers::pi_v<float>));
    }
    return glm::vec3(1.0f);
}

void GridFeedback::Start(Engine::Transform& target, Move kind) {
    const Engine::Ref<Engine::Transform> ref(target);
    // The same target restarts its move; otherwise the first free slot, else the oldest.
    Running_* slot = nullptr;
    for (Running_& move : moves_) {
        // The search goes on past a free entry, because a running move of the same target and kind
        // may come later, and two entries would then write one scale.
        if (move.target == ref && move.kind == kind) {
            slot = &move;
            break;
        }
        if (!slot && !move.target)
            slot = &move;
    }
    if (!slot) {
        // The entry with the most elapsed time gives way; its target goes back to full size, or it
        // would stay stuck mid-move.
        slot = &*std::max_element(
            moves_.begin(), moves_.end(),
            [](const Running_& a, const Running_& b) { return a.elapsed < b.elapsed; });
        if (slot->target)
            slot->target->LocalScale(glm::vec3(1.0f));
    }
    *slot = {ref, kind, 0.0f};
    // Applied at once, so that a popping item starts at scale 0 instead of showing full size until
    // the next update.
    target.LocalScale(ScaleAt(kind, 0.0f));
}

void GridFeedback::Pop(Engine::Transform& item) {
    Start(item, Move::POP);
}

void GridFeedback::LevelUp(Engine::Transform& item, std::int32_t slotIndex, Game::FoodType type) {
    Start(item, Move::LEVEL_UP);
    if (board)
        Start(*board, Move::PULSE);
    // An index outside the bursts skips only the sparks; the scale moves have started already.
    if (slotIndex >= 0 && static_cast<std::size_t>(slotIndex) < bursts.size()) {
        if (Engine::ParticleSystem* burst = bursts[static_cast<std::size_t>(slotIndex)].TryGet()) {
            // Showing the burst plays it; it hides itself once its sparks are gone.
            burst->startColor = KindColour(type);
            // Off first, so that a burst still showing from the last merge starts anew.
            burst->Object().SetActive(false);
            burst->Object().SetActive(true);
        }
    }
}

int GridFeedback::Running(Move kind) const {
    return static_cast<int>(std::count_if(moves_.begin(), moves_.end(), [kind](const Running_& m) {
        return m.target && m.kind == kind;
    }));
}

void GridFeedback::OnUpdate() {
    const float dt = World().Time().DeltaTime();
    for (Running_& move : moves_) {
        if (!move.target)
            continue;
        move.elapsed += dt;
        // Capped, so a long frame ends the move at its exact size instead of running past the
        // curve.
        const float t = std::min(1.0f, move.elapsed / Length(move.kind));
        move.target->LocalScale(t >= 1.0f ? glm::vec3(1.0f) : ScaleAt(move.kind, t));
        if (t >= 1.0f)
            move.target = {};
    }
}

void RefusalNotice::Refuse(const char* reason) {
    if (label) {
        label->text = reason;
        label->GetTransform().Parent()->Object().SetActive(true);
    }
    // Set anew at each refusal, so a repeated one keeps the line up for the full time again.
    showLeft_ = kShowSeconds;
    if (pressed)
        shaker_.Start(*pressed);
}

void RefusalNotice::OnUpdate() {
    const float dt = World().Time().DeltaTime();
    if (showLeft_ > 0.0f) {
        showLeft_ -= dt;
        if (showLeft_ <= 0.0f && label)
            label->GetTransform().Parent()->Object().SetActive(false);
    }
    shaker_.Step(dt);
}

GridFeedback& AddGridFeedback(Engine::SceneObject& gridObject, Engine::SceneObject& boardObject,
                              Game::GridSpacer& grid) {
    auto& feedback = gridObject.AddComponent<GridFeedback>();
    feedback.board = Engine::Ref(boardObject.GetTransform());
    const BurstLook sparks{{1.0f, 0.88f, 0.45f, 1.0f}, 36, 4.2f, 0.2f, 0.6f, 1.2f, 70.0f};
    // The slots number themselves when the scene starts; their detectors are there already.
    for (const Engine::Ref<Engine::Transform>& slotTransform : grid.slotList) {
        Engine::Transform& detector = slotTransform->Child(0);
        Engine::SceneObject& burst =
            gridObject.Scene().CreateObject("Merge Burst", &gridObject.GetTransform());
        burst.GetTransform().Position(detector.Position() + glm::vec3(0.0f, 0.25f, 0.0f));
        // Turns the burst's local +z axis to point up.
        burst.GetTransform().LocalRotation(
            glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
        // A seed of its own: the crumbs must not draw from the chance that the play runs on.
        AddBurst(burst, sparks).seed = 7001 + feedback.bursts.size();
        burst.SetActive(false);
        // LevelUp picks from this list by slotIndex, so the slots' numbers must follow the order
        // of slotList.
        feedback.bursts.emplace_back(*burst.GetComponent<Engine::ParticleSystem>());
        Game::SlotDetector& slot = *detector.Object().GetComponent<Game::SlotDetector>();
        // Reads the slot when the event fires, so the merged item must be in it by then. `slot` is
        // local to the loop, but the capture refers to the detector itself, which has to outlive
        // the listener.
        slot.onMerge.AddPersistentListener(Engine::Ref(feedback), [&feedback, &slot] {
            if (Game::SlotItem* item = slot.item.TryGet()) {
                feedback.LevelUp(item->GetTransform(), slot.slotIndex, item->type);
                feedback.onLevelUp.Invoke(item->level);
            }
        });
        slot.onItem.AddPersistentListener(Engine::Ref(feedback),
                                          [&feedback, &slot] { feedback.lastPlaced = slot; });
    }
    // A purchase places its item into the first free slot before it reports itself.
    grid.onPurchase.AddPersistentListener(Engine::Ref(feedback), [&feedback] {
        // The event names no slot; lastPlaced, set by onItem, tells which one was filled.
        if (Game::SlotDetector* slot = feedback.lastPlaced.TryGet()) {
            if (Game::SlotItem* item = slot->item.TryGet())
                feedback.Pop(item->GetTransform());
        }
    });
    return feedback;
}

RefusalNotice& AddRefusalNotice(Engine::SceneObject& root, Game::GridSpacer& grid,
                                Engine::Button& food, Engine::Button& drink) {
    // In the gap between the shop and FIGHT!, its backing, not the floor, all around its letters
    // on the narrowest phone too.
    Engine::UiText& text = Ui::AddBackedText(root, "Refusal", {0.5f, 0.0f}, {0.0f, 323.0f},
                                             {620.0f, 80.0f}, 34.0f, "", kNoticeInk);
    // The backing is what is shown and hidden; the text goes with it as its child.
    Engine::SceneObject& line = text.GetTransform().Parent()->Object();
    // The first placement repeats the numbers given to AddBackedText above; change both together.
    Ui::PlaceByShape(line, {{0.5f, 0.0f}, {0.0f, 323.0f}, {620.0f, 80.0f}},
                     {{0.0f, 0.5f}, {230.0f, -330.0f}, {380.0f, 70.0f}});
    line.SetActive(false);
    // On `root`, as the line itself is switched off between refusals and the notice must go on
    // updating.
    auto& notice = root.AddComponent<RefusalNotice>();
    notice.label = Engine::Ref(text);
    Engine::UiRect& foodRect = *food.Object().GetComponent<Engine::UiRect>();
    Engine::UiRect& drinkRect = *drink.Object().GetComponent<Engine::UiRect>();
    food.onClick.AddPersistentListener(Engine::Ref(notice),
                                       [&notice, &foodRect] { notice.pressed = foodRect; });
    drink.onClick.AddPersistentListener(Engine::Ref(notice),
                                        [&notice, &drinkRect] { notice.pressed = drinkRect; });
    // The refusal sound is the shop's own; the line says the same without it.
    grid.onNoMoney.AddPersistentListener(Engine::Ref(notice),
                                         [&notice] { notice.Refuse(RefusalNotice::kNoMoney); });
    grid.onNoSpace.AddPersistentListener(Engine::Ref(notice),
                                         [&notice] { notice.Refuse(RefusalNotice::kNoSpace); });
    return notice;
}

}  // namespace App
