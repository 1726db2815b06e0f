#pragma once

#include <memory>

#include "engine/core/component.h"

namespace Engine {

class AudioDevice;

/// The ears of the scene, usually on the main camera: spatial sources are heard from its
/// transform. With several enabled, the one enabled last is used.
class AudioListener : public Component {
public:
    ~AudioListener() override;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Leave();

    std::shared_ptr<AudioDevice> device_;
};

}  // namespace Engine
