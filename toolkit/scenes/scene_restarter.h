#pragma once

#include "engine/core/component.h"

namespace Veltro::SceneSystem {

/// Reloads the active scene.
class SceneRestarter : public Engine::Component {
public:
    /// Loads the scene whose build index is the active scene's (at the end of the frame).
    /// Throws std::out_of_range when the active scene is not one of the build list.
    void RestartScene();
};

}  // namespace Veltro::SceneSystem
