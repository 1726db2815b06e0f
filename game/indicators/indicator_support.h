#pragma once

#include <string>

#include "engine/core/ref.h"

namespace Game::IndicatorSupport {

/// The asset a display reads; throws Engine::MissingReferenceError naming the owner when unset.
template <class T>
T& Required(T* asset, const char* owner, const char* field) {
    if (asset == nullptr)
        throw Engine::MissingReferenceError(std::string(owner) + ": " + field + " is not set");
    return *asset;
}

}  // namespace Game::IndicatorSupport
