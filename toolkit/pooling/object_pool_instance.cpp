#include "toolkit/pooling/object_pool_instance.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace Halvorn::ObjectPooling {

void ObjectPoolInstance::OnEnabled() {
    if (!pooled_ || !myStack)
        return;
    // Woken by something other than the pool (its parent came back on, or it was activated
    // directly): it is in use again, so it must not stay on offer as a free clone.
    const Engine::Ref<Engine::SceneObject> self(Object());
    auto it = std::find(myStack->rbegin(), myStack->rend(), self);
    if (it != myStack->rend())
        myStack->erase(std::next(it).base());
    pooled_ = false;
}

void ObjectPoolInstance::OnDisabled() {
    if (!myStack || pooled_)
        return;
    myStack->push_back(Engine::Ref<Engine::SceneObject>(Object()));
    pooled_ = true;
}

}  // namespace Halvorn::ObjectPooling
