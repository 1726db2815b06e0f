#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

/// Keeps its scene object, with every component on it, alive across scene loads; a copy of the
/// object that a later scene brings removes itself, so the first one stays the only one.
class DontDestroyInstance : public Engine::Component {
public:
    /// The first one created.
    static inline Engine::Ref<DontDestroyInstance> Instance;

    /// Raised once, when the first one is created.
    Engine::Event onInit;

    void OnCreate() override;
};
