#pragma once

#include <string_view>

#include "engine/core/ref.h"

namespace Engine {

class SceneObject;

/// Throws MissingReferenceError "<owner>: no <what> is set".
[[noreturn]] void ThrowNotSet(std::string_view owner, std::string_view what);
/// Throws MissingReferenceError "<type> on "<object>": no <what> is set".
[[noreturn]] void ThrowNotSet(std::string_view type, const SceneObject& object,
                              std::string_view what);

/// A field a component or asset cannot work without: `*field`, or, when it was never set, an
/// error naming who lacks what instead of a null dereference. The message is only built on
/// failure, so the check costs nothing on the paths that read the field every frame.
template <class T>
T& Required(T* field, std::string_view owner, std::string_view what) {
    if (field == nullptr)
        ThrowNotSet(owner, what);
    return *field;
}

/// The same for a component, named by its type and the object it sits on.
template <class T>
T& Required(T* field, std::string_view type, const SceneObject& object, std::string_view what) {
    if (field == nullptr)
        ThrowNotSet(type, object, what);
    return *field;
}

}  // namespace Engine
