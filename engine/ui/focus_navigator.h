#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/ref.h"
#include "engine/ui/focus_target.h"
#include "engine/ui/ui_draw_list.h"

namespace Engine {

class Component;
class FocusGroup;
class Input;
class World;

/// Moves a focus through the top FocusGroup's targets by keyboard and gamepad, so that every
/// screen can be played without a pointer: the arrows, WASD, the d-pad or the left stick move
/// it, Enter, Space or A act on the focused target, Escape or B click the group's back button.
/// The ring around the focused target hides while the pointer is used and comes back with the
/// first key, which only shows it (the player sees where the focus is before it moves).
/// Keys it acts on are consumed, so the world underneath never sees them as well.
class FocusNavigator {
public:
    /// The ring's two colours: between them they contrast 21:1, so against any surroundings
    /// one of the two bands keeps at least 4.5:1.
    static constexpr glm::vec4 kRingLight{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 kRingDark{0.0f, 0.0f, 0.0f, 1.0f};

    /// Reads this frame's input for `world`'s top group; the interface calls it each frame after
    /// routing the pointer.
    void Update(Input& input, Engine::World& world);
    /// Appends the ring's quads for a window of `screen` pixels when it is shown.
    void AppendRing(UiDrawList& list, glm::ivec2 screen) const;

    /// The target the focus rests on; nullptr when no group is shown.
    FocusTarget* Focused() const;
    /// Whether the ring shows (a key was used since the pointer last was).
    bool RingShown() const { return shown_ && Focused() != nullptr; }

private:
    struct Command {
        std::optional<FocusMove> move;
        bool submit = false;
        bool back = false;
    };

    Command Read(Input& input);
    std::optional<FocusMove> StickMove(const Input& input);
    bool PointerUsed(const Input& input);
    void Act(FocusGroup& group, const Command& command);
    void Follow(FocusGroup* group);

    bool shown_ = false;
    std::optional<glm::vec2> lastPointer_;
    std::optional<FocusMove> stickHeld_;
    Ref<Component> current_;
};

}  // namespace Engine
