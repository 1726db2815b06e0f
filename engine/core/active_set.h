#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/core/ref.h"

namespace Engine {

/// The enabled components of one kind, in the order they were enabled: a component adds itself
/// when enabled and removes itself when disabled, and the systems that draw or pick them walk the
/// members. Members are `Ref`s, so an entry of an ended world reads false instead of dangling.
/// With a reset name, a process reset (`ProcessState::ResetAll`) empties the set; it registers on
/// first use, so a set may be a function-local static of any translation unit.
template <class T>
class ActiveSet {
public:
    ActiveSet() = default;
    explicit ActiveSet(std::string resetName) : resetName_(std::move(resetName)) {}

    void Add(T& member) { Registered().push_back(Ref<T>(member)); }
    void Remove(T& member) {
        std::vector<Ref<T>>& members = Registered();
        auto it = std::find(members.begin(), members.end(), Ref<T>(member));
        if (it != members.end())
            members.erase(it);
    }
    /// Forgets the members whose world has ended or which were destroyed.
    void DropEnded() {
        std::erase_if(Registered(), [](const Ref<T>& member) { return !member; });
    }
    const std::vector<Ref<T>>& Members() { return Registered(); }

private:
    std::vector<Ref<T>>& Registered() {
        if (!registered_ && !resetName_.empty()) {
            ProcessState::Register(resetName_, [this] { members_.clear(); });
            registered_ = true;
        }
        return members_;
    }

    std::string resetName_;
    bool registered_ = false;
    std::vector<Ref<T>> members_;
};

}  // namespace Engine
