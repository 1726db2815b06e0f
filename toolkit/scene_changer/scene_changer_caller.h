#pragma once

#include <string>

#include "engine/core/component.h"

/// For buttons and other bound events: asks SceneChanger.Instance for a fading change after a
/// short wait. Does nothing while no changer exists.
class SceneChangerCaller : public Engine::Component {
public:
    /// Seconds between the request and the change.
    float delay = 0.2f;
    /// The requested scene name.
    std::string nextScene;
    /// Handed to the changer with each request, at once.
    bool increaseLevel = false;

    /// Requests a fading change to `sceneName` after `delay`.
    void Change(const std::string& sceneName);

private:
    void CallChange();
};
