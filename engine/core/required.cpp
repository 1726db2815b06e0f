/*
 * Turns the names of an owner and its unset field into the text of a thrown MissingReferenceError.
 */
#include "engine/core/required.h"

#include <string>

#include "engine/core/scene_object.h"

namespace Engine {

void ThrowNotSet(std::string_view owner, std::string_view what) {
    throw MissingReferenceError(std::string(owner) + ": no " + std::string(what) + " is set");
}

void ThrowNotSet(std::string_view type, const SceneObject& object, std::string_view what) {
    // The two-argument overload always throws, which keeps this one's [[noreturn]] promise.
    ThrowNotSet(std::string(type) + " on \"" + object.Name() + "\"", what);
}

}  // namespace Engine
