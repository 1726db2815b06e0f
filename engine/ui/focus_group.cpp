/*
 * Enabled groups of all worlds share one list, which Top() searches for the group that takes the
 * keys, and each group holds its targets as Refs that Targets() resolves anew at each call.
 */
#include "engine/ui/focus_group.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/active_set.h"
#include "engine/core/scene_object.h"

namespace Engine {

namespace {

ActiveSet<FocusGroup>& EnabledGroups() {
    static ActiveSet<FocusGroup> groups("Engine::FocusGroup");
    return groups;
}

}  // namespace

void FocusGroup::Add(Component& target, const Component* before) {
    if (dynamic_cast<FocusTarget*>(&target) == nullptr)
        throw std::invalid_argument("FocusGroup: a component on \"" + target.Object().Name() +
                                    "\" cannot take the focus");
    // A null `before` must not match: TryGet() of a target that is gone is null too, and the new
    // one would land there instead of at the end.
    const auto at = std::find_if(targets_.begin(), targets_.end(), [before](const auto& ref) {
        return before != nullptr && ref.TryGet() == before;
    });
    targets_.emplace(at, target);
}

std::vector<FocusTarget*> FocusGroup::Targets() const {
    std::vector<FocusTarget*> targets;
    // Targets that are gone are left out, so indices count the remaining ones: with the second of
    // three gone, the third has index 1.
    for (const Ref<Component>& target : targets_) {
        if (Component* component = target.TryGet())
            targets.push_back(dynamic_cast<FocusTarget*>(component));
    }
    return targets;
}

FocusGroup* FocusGroup::Top(const Engine::World& world) {
    EnabledGroups().DropEnded();
    const std::vector<Ref<FocusGroup>>& groups = EnabledGroups().Members();
    // Backwards, so that the group enabled last is met first.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        FocusGroup* group = it->TryGet();
        if (group && &group->World() == &world && group->IsActiveAndEnabled())
            return group;
    }
    return nullptr;
}

void FocusGroup::OnEnabled() {
    EnabledGroups().Add(*this);
}

void FocusGroup::OnDisabled() {
    EnabledGroups().Remove(*this);
}

}  // namespace Engine
