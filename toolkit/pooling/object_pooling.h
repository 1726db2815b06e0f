#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "toolkit/pooling/clone_stack.h"

namespace Halvorn::ObjectPooling {

/// The one pool through which the arena clones everything it makes over and over. Clones are
/// reused, never destroyed: deactivating a clone returns it. Keyed by the template's identity, so
/// it outlives scenes; the ProcessState entry "Halvorn.ObjectPooling" empties it.
class ObjectPooling {
public:
    ObjectPooling() = delete;

    /// An active clone of `source` at the world `position` and `rotation`: the free clone
    /// returned last, moved there before its enable steps run, or else a new clone put under
    /// `parent` (keeping its world pose; nullptr: a root of the active scene). A reused clone keeps
    /// the parent it was made with. Clones destroyed with their scene are never handed out.
    static Engine::SceneObject& Instantiate(const Engine::Template& source,
                                            const glm::vec3& position, const glm::quat& rotation,
                                            Engine::Transform* parent = nullptr);

    /// Live free clones of `source` waiting on its stack.
    static std::size_t FreeCount(const Engine::Template& source);
    /// False until the first Instantiate, and again after a reset.
    static bool Exists();
    /// Forgets every stack; clones already made keep working but are no longer reused.
    static void Reset();

private:
    /// A template's stack and how many clones of it were made, each of which may come back.
    struct Stack {
        std::shared_ptr<CloneStack> free = std::make_shared<CloneStack>();
        std::size_t clones = 0;
    };
    using Pool = std::unordered_map<const Engine::Template*, Stack>;

    static std::unique_ptr<Pool>& pool();
    static void Initialization();
    static Stack& StackOf(const Engine::Template& source);
    static Engine::SceneObject* TakeLive(CloneStack& stack);
    static Engine::SceneObject& Reuse(Engine::SceneObject& clone, const glm::vec3& position,
                                      const glm::quat& rotation);
    static Engine::SceneObject& CloneNew(const Engine::Template& source, const glm::vec3& position,
                                         const glm::quat& rotation, Engine::Transform* parent,
                                         std::shared_ptr<CloneStack> stack);
};

}  // namespace Halvorn::ObjectPooling
