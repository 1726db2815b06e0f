#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace Halvorn::ObjectPooling {

/// The free clones of one template, last returned on top. Entries are handles, because the
/// pool outlives the scenes that own the clones: an entry can outlive its clone.
using CloneStack = std::vector<Engine::Ref<Engine::SceneObject>>;

}  // namespace Halvorn::ObjectPooling
