#pragma once

#include <string>

#include "engine/core/component.h"

namespace Veltro::SceneSystem {

/// For buttons and other bound events: a plain scene change through
/// SceneChangeManager.Instance. Does nothing while no manager exists.
class SceneChangeCaller : public Engine::Component {
public:
    std::string nextScene;

    void Change(const std::string& sceneName);

private:
    void CallChange();
};

}  // namespace Veltro::SceneSystem
