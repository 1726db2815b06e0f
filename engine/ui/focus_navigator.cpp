/*
 * Each frame Update() turns key, d-pad and stick input into one command, applies it to the top
 * group and then tells the targets about a change of focus. The pointer is checked first, so it
 * hides the ring but a key in the same frame can bring it back. The group holds the index of its
 * focused target, the navigator a Ref to the target last told that it has the focus, and Follow()
 * brings the two into line. AppendRing() draws around the target of that Ref.
 */
#include "engine/ui/focus_navigator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/component.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_group.h"

namespace Engine {

namespace {

constexpr std::pair<Key, FocusMove> kMoveKeys[] = {
    {Key::Up, FocusMove::Up},       {Key::W, FocusMove::Up},      {Key::Down, FocusMove::Down},
    {Key::S, FocusMove::Down},      {Key::Left, FocusMove::Left}, {Key::A, FocusMove::Left},
    {Key::Right, FocusMove::Right}, {Key::D, FocusMove::Right}};
constexpr std::pair<GamepadButton, FocusMove> kMovePads[] = {
    {GamepadButton::DPadUp, FocusMove::Up},
    {GamepadButton::DPadDown, FocusMove::Down},
    {GamepadButton::DPadLeft, FocusMove::Left},
    {GamepadButton::DPadRight, FocusMove::Right}};
constexpr Key kSubmitKeys[] = {Key::Return, Key::Space};
// A stick counts as pushed past half way, and must come back inside that before it moves again.
constexpr float kStickThreshold = 0.5f;

// Whether `key` went down this frame; the interface takes it when `take` is set.
bool TakeKey(Input& input, Key key, bool take) {
    if (!input.GetKeyDown(key))
        return false;
    if (take)
        input.ConsumeKey(key);
    return true;
}

bool TakePad(Input& input, GamepadButton button, bool take) {
    if (!input.GetGamepadButtonDown(button))
        return false;
    if (take)
        input.ConsumeGamepadButton(button);
    return true;
}

// The focused target's index, or the next one that can take the focus; size() when none can.
std::size_t Settled(const std::vector<FocusTarget*>& targets, std::size_t from) {
    // The modulo accepts a `from` past the end, as when targets have gone away: with 3 targets and
    // `from` 5 the search runs 2, 0, 1.
    for (std::size_t step = 0; step < targets.size(); ++step) {
        const std::size_t index = (from + step) % targets.size();
        if (targets[index]->CanFocus())
            return index;
    }
    return targets.size();
}

void AppendFrame(UiDrawList& list, PixelRect rect, float width, glm::vec4 colour) {
    const glm::vec2 a = rect.min, b = rect.max;
    // The first two bands span the full width and the other two fit between them, so no corner is
    // covered twice.
    const glm::vec2 bands[4][2] = {{{a.x, a.y}, {b.x, a.y + width}},
                                   {{a.x, b.y - width}, {b.x, b.y}},
                                   {{a.x, a.y + width}, {a.x + width, b.y - width}},
                                   {{b.x - width, a.y + width}, {b.x, b.y - width}}};
    for (const auto& band : bands) {
        UiQuad quad;
        quad.min = band[0];
        quad.max = band[1];
        quad.color = colour;
        list.quads.push_back(quad);
    }
}

PixelRect Grown(PixelRect rect, float by) {
    return {rect.min - glm::vec2(by), rect.max + glm::vec2(by)};
}

}  // namespace

void FocusNavigator::Update(Input& input, Engine::World& world) {
    if (PointerUsed(input))
        shown_ = false;
    FocusGroup* group = FocusGroup::Top(world);
    if (group != nullptr) {
        const std::vector<FocusTarget*> targets = group->Targets();
        // When no target can take the focus this becomes targets.size(), which Act() and Follow()
        // both treat as no focus.
        group->focused = targets.empty() ? 0 : Settled(targets, group->focused);
        Act(*group, Read(input));
    }
    // Runs without a group too, so that the last target hears that the focus left when its panel
    // closes.
    Follow(group);
}

FocusNavigator::Command FocusNavigator::Read(Input& input) {
    Command command;
    // No early exit: each key that went down is consumed, and the last match in the table gives
    // the move.
    for (const auto& [key, move] : kMoveKeys) {
        if (TakeKey(input, key, true))
            command.move = move;
    }
    for (const auto& [button, move] : kMovePads) {
        if (TakePad(input, button, true))
            command.move = move;
    }
    if (const std::optional<FocusMove> stick = StickMove(input))
        command.move = stick;
    // TakeKey() stands left of the `||`, so a second submit key is consumed even when the first
    // has already set `submit`.
    for (Key key : kSubmitKeys)
        command.submit = TakeKey(input, key, true) || command.submit;
    command.submit = TakePad(input, GamepadButton::A, true) || command.submit;
    // Only looked at here: Act() consumes these once it knows that the group has a back button,
    // else they stay for the world.
    command.back = input.GetKeyDown(Key::Escape) || input.GetGamepadButtonDown(GamepadButton::B);
    return command;
}

std::optional<FocusMove> FocusNavigator::StickMove(const Input& input) {
    const glm::vec2 stick = input.GamepadLeftStick();
    std::optional<FocusMove> now;
    // The longer axis decides and a tie goes to the vertical one: (0.6, 0.8) is Up, (-0.7, 0.2) is
    // Left, (0.4, 0.4) is no move.
    if (std::max(std::fabs(stick.x), std::fabs(stick.y)) > kStickThreshold) {
        if (std::fabs(stick.x) > std::fabs(stick.y))
            now = stick.x > 0.0f ? FocusMove::Right : FocusMove::Left;
        else
            now = stick.y > 0.0f ? FocusMove::Up : FocusMove::Down;
    }
    // A held direction moves once. Coming back inside the threshold clears stickHeld_, and rolling
    // straight from Right to Up counts as a new move.
    const bool fresh = now && now != stickHeld_;
    stickHeld_ = now;
    return fresh ? now : std::nullopt;
}

bool FocusNavigator::PointerUsed(const Input& input) {
    const glm::vec2 at = input.MousePosition();
    const bool moved = lastPointer_ && *lastPointer_ != at;
    lastPointer_ = at;
    return moved || input.RawMouseButton(0).pressed;
}

void FocusNavigator::Act(FocusGroup& group, const Command& command) {
    if (command.back && group.back) {
        // The panel's own back button: the key is the panel's, not the world's.
        Input& input = Input::Of(group.World());
        input.ConsumeKey(Key::Escape);
        input.ConsumeGamepadButton(GamepadButton::B);
        group.back->Click();
        return;
    }
    if (!command.move && !command.submit)
        return;
    const std::vector<FocusTarget*> targets = group.Targets();
    if (group.focused >= targets.size())
        return;
    if (!shown_) {
        shown_ = true;
        return;
    }
    FocusTarget& target = *targets[group.focused];
    if (command.submit) {
        target.Submit();
    } else if (!target.MoveWithin(*command.move)) {
        const bool back = command.move == FocusMove::Up || command.move == FocusMove::Left;
        // Adding size - 1 is a step of -1 under the modulo and keeps the unsigned index from going
        // below zero: of 4 targets, Up from 0 tries 3, 2, 1. When none of them can take the focus,
        // it stays where it is.
        const std::size_t step = back ? targets.size() - 1 : 1;
        for (std::size_t i = 1; i < targets.size(); ++i) {
            const std::size_t next = (group.focused + step * i) % targets.size();
            if (targets[next]->CanFocus()) {
                group.focused = next;
                break;
            }
        }
    }
}

FocusTarget* FocusNavigator::Focused() const {
    return dynamic_cast<FocusTarget*>(current_.TryGet());
}

// Tells the targets when the focus came or went, whatever moved it (a key, a panel closing).
void FocusNavigator::Follow(FocusGroup* group) {
    FocusTarget* now = nullptr;
    if (group != nullptr) {
        const std::vector<FocusTarget*> targets = group->Targets();
        if (group->focused < targets.size() && targets[group->focused]->CanFocus())
            now = targets[group->focused];
    }
    FocusTarget* before = Focused();
    if (now == before)
        return;
    // The old target is told while current_ still refers to it, and the new one after current_ is
    // set, so Focused() agrees with both calls.
    if (before != nullptr)
        before->FocusChanged(false);
    auto* component = dynamic_cast<Component*>(now);
    current_ = component ? Ref<Component>(*component) : Ref<Component>();
    if (now != nullptr)
        now->FocusChanged(true);
}

void FocusNavigator::AppendRing(UiDrawList& list, glm::ivec2 screen) const {
    FocusTarget* target = RingShown() ? Focused() : nullptr;
    if (target == nullptr)
        return;
    // About 8 design units of a 1080-unit short side, never under two pixels.
    const float unit = static_cast<float>(std::min(screen.x, screen.y)) / 1080.0f;
    const float band = std::max(2.0f, std::round(6.0f * unit));
    const float edge = std::max(1.0f, std::round(3.0f * unit));
    // On a short side of 1080 pixels, band is 6 and edge 3: the outer dark frame lies 9 to 6
    // pixels outside the target, the light one 6 to 0, and the inner dark one covers the target's
    // own outermost 3 pixels.
    const PixelRect rect = Grown(target->FocusRect(), band + edge);
    AppendFrame(list, rect, edge, kRingDark);
    AppendFrame(list, Grown(rect, -edge), band, kRingLight);
    AppendFrame(list, Grown(rect, -edge - band), edge, kRingDark);
}

}  // namespace Engine
