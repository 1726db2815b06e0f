/*
 * Hands out clones of a template, taking a live one from that template's stack if there is one and
 * making a new one otherwise. The pool is a static map that the first Instantiate creates and
 * Reset drops. Clones return by themselves: each carries an ObjectPoolInstance that shares the
 * stack and pushes the clone onto it when disabled. Nothing here takes a lock, so calls must not
 * overlap on several threads.
 */
#include "toolkit/pooling/object_pooling.h"

#include <algorithm>
#include <utility>

#include "engine/core/process_state.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "toolkit/pooling/object_pool_instance.h"

namespace Halvorn::ObjectPooling {

std::unique_ptr<ObjectPooling::Pool>& ObjectPooling::pool() {
    static std::unique_ptr<Pool> instance;
    return instance;
}

void ObjectPooling::Initialization() {
    pool() = std::make_unique<Pool>();
    Engine::ProcessState::Register("Halvorn.ObjectPooling", &ObjectPooling::Reset);
}

void ObjectPooling::Reset() {
    pool().reset();
}

// Entries of dead clones stay on the stack until TakeLive pops them, so this can be less than the
// stack's size.
std::size_t ObjectPooling::FreeCount(const Engine::Template& source) {
    if (!pool())
        return 0;
    auto it = pool()->find(&source);
    if (it == pool()->end())
        return 0;
    const CloneStack& stack = *it->second.free;
    return static_cast<std::size_t>(std::count_if(
        stack.begin(), stack.end(), [](const auto& entry) { return static_cast<bool>(entry); }));
}

bool ObjectPooling::Exists() {
    return pool() != nullptr;
}

// The count of clones rises only when one is made, not on reuse. With room for 4, the fifth clone
// reserves max(5, 2 * 4) = 8 entries.
Engine::SceneObject& ObjectPooling::Instantiate(const Engine::Template& source,
                                                const glm::vec3& position,
                                                const glm::quat& rotation,
                                                Engine::Transform* parent) {
    if (!pool())
        Initialization();
    // Held here, not looked up again: the clone's own steps may reset the pool.
    Stack& entry = StackOf(source);
    std::shared_ptr<CloneStack> stack = entry.free;
    if (Engine::SceneObject* free = TakeLive(*stack))
        return Reuse(*free, position, rotation);
    // Room for every clone of the template to come back at once, made while a clone is made
    // anyway: a frame that returns more clones than ever before then takes nothing.
    if (stack->capacity() < ++entry.clones)
        stack->reserve(std::max(entry.clones, 2 * stack->capacity()));
    // `entry` must not be used from here on: it lies in the map, which a reset during cloning
    // destroys.
    return CloneNew(source, position, rotation, parent, std::move(stack));
}

ObjectPooling::Stack& ObjectPooling::StackOf(const Engine::Template& source) {
    // Adds an empty stack for a template not seen before.
    return (*pool())[&source];
}

Engine::SceneObject* ObjectPooling::TakeLive(CloneStack& stack) {
    // Clones die with their scene while their entries stay here: drop those on the way down.
    while (!stack.empty()) {
        Engine::Ref<Engine::SceneObject> top = stack.back();
        stack.pop_back();
        if (Engine::SceneObject* clone = top.TryGet())
            return clone;
    }
    return nullptr;
}

Engine::SceneObject& ObjectPooling::Reuse(Engine::SceneObject& clone, const glm::vec3& position,
                                          const glm::quat& rotation) {
    // Cleared before SetActive so that OnEnabled returns at once: the entry is already popped, and
    // there is nothing to take off the stack.
    if (auto* instance = clone.GetComponent<ObjectPoolInstance>())
        instance->pooled_ = false;
    clone.GetTransform().Position(position);
    clone.GetTransform().Rotation(rotation);
    clone.SetActive(true);
    return clone;
}

Engine::SceneObject& ObjectPooling::CloneNew(const Engine::Template& source,
                                             const glm::vec3& position, const glm::quat& rotation,
                                             Engine::Transform* parent,
                                             std::shared_ptr<CloneStack> stack) {
    Engine::Scene& scene =
        parent ? parent->Object().Scene() : Engine::World::Current().ActiveScene();
    Engine::SceneObject& clone = scene.Clone(source, position, rotation);
    if (parent)
        clone.GetTransform().SetParent(parent, true);
    // Until myStack is set, OnEnabled and OnDisabled both return without doing anything.
    clone.AddComponent<ObjectPoolInstance>().myStack = std::move(stack);
    return clone;
}

}  // namespace Halvorn::ObjectPooling
