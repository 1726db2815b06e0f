#pragma once

#include "engine/core/component.h"

namespace Veltro::Audio {

class Sound_SO;

/// Lets a scene play and stop effects from bound events, and plays one whenever its object is
/// enabled.
class SoundEmitter : public Engine::Component {
public:
    /// Played on every enable; may be none.
    Sound_SO* autoPlay = nullptr;

    void PlaySound(Sound_SO& snd);
    void StopSound(Sound_SO& snd);

    void OnEnabled() override;
};

}  // namespace Veltro::Audio
