/*
 * Sets blocked to the opposite of this component's own enabled state; with no target to reach,
 * both handlers do nothing.
 */
#include "game/presentation/disable_while_shown.h"

namespace Game {

void DisableWhileShown::OnEnabled() {
    if (Engine::Component* target = blocked.TryGet())
        target->SetEnabled(false);
}

void DisableWhileShown::OnDisabled() {
    if (Engine::Component* target = blocked.TryGet())
        target->SetEnabled(true);
}

}  // namespace Game
