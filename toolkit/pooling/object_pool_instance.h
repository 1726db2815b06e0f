#pragma once

#include <memory>

#include "engine/core/component.h"
#include "toolkit/pooling/clone_stack.h"

namespace Halvorn::ObjectPooling {

/// Added by the pool to every clone it makes: deactivating the clone puts it back on the stack of
/// the template it was cloned from.
class ObjectPoolInstance : public Engine::Component {
public:
    /// The stack of this clone's template; the same stack object the pool holds.
    std::shared_ptr<CloneStack> myStack;

    /// True while this clone waits on its stack.
    bool InPool() const { return pooled_; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class ObjectPooling;

    bool pooled_ = false;
};

}  // namespace Halvorn::ObjectPooling
