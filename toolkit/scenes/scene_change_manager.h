#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Veltro::SceneSystem {

/// The plain scene change: loads a scene by name, with no fade.
class SceneChangeManager : public Engine::Component {
public:
    /// The manager created last.
    static inline Engine::Ref<SceneChangeManager> Instance;

    std::string nextScene;

    /// nextScene becomes `next`, then Load().
    void Change(const std::string& next);
    /// Loads the scene named nextScene (at the end of the frame).
    void Load();

    void OnCreate() override;
};

}  // namespace Veltro::SceneSystem
