#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/focus_target.h"

namespace Engine {

class Button;

/// The targets of one panel, in the order the focus walks them: Up and Left go to the previous
/// one, Down and Right to the next, round at the ends. Of the groups shown, the one enabled
/// last takes the keys, so a dialog opened over a screen takes them from the screen and gives
/// them back when it closes.
class FocusGroup : public Component {
public:
    /// Escape or a gamepad's B clicks it (a panel's Close, Cancel or Resume); none: the key goes
    /// on to the world.
    Ref<Button> back;

    /// Adds `target`, a component that implements FocusTarget, before `before` when that is one
    /// of the group's, else at the end; throws std::invalid_argument for one that cannot take
    /// the focus.
    void Add(Component& target, const Component* before = nullptr);
    /// The targets that implement FocusTarget and still exist, in order.
    std::vector<FocusTarget*> Targets() const;

    /// Index into Targets() of the target the focus rests on.
    std::size_t focused = 0;

    /// The group of `world` that takes the keys now; nullptr when none is shown.
    static FocusGroup* Top(const Engine::World& world);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::vector<Ref<Component>> targets_;
};

}  // namespace Engine
