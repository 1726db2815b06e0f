/*
 * Passes the player's settings to and from the save system as one record, and publishes the
 * component created last for the static query.
 */
#include "game/presentation/player_options.h"

#include <algorithm>
#include <cmath>

#include "engine/core/process_state.h"
#include "toolkit/save/nrbf/record.h"

namespace Game {

namespace Nrbf = Veltro::SaveSystem::Nrbf;

bool PlayerOptions::ReducedMotion() {
    const PlayerOptions* options = Instance.TryGet();
    return options != nullptr && options->reducedMotion;
}

Nrbf::Value PlayerOptions::CaptureState() {
    return Nrbf::ToValue(SaveData{effectsVolume, reducedMotion});
}

void PlayerOptions::RestoreState(const Nrbf::Value& state) {
    // Decoded into a local first, so a record that throws leaves both fields as they were.
    const SaveData data = Nrbf::Decode<SaveData>(state);
    // std::clamp would let NaN through, hence the test before it.
    effectsVolume =
        std::isfinite(data.effectsVolume) ? std::clamp(data.effectsVolume, 0.0f, 1.0f) : 1.0f;
    reducedMotion = data.reducedMotion;
}

void PlayerOptions::OnCreate() {
    Instance = *this;
    Engine::ProcessState::Register("Game.PlayerOptions.Instance",
                                   [] { PlayerOptions::Instance.Reset(); });
}

}  // namespace Game
