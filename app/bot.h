#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

#include "app/pilot/finger.h"
#include "app/pilot/grid_planner.h"
#include "app/pilot/pilot.h"
#include "app/pilot/scene_lookup.h"
#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/input/input_state.h"

namespace App {

/// A built-in player for runs with no person. It lives across scene loads and plays whatever
/// scene is loaded through the same input a person gives: in the consent dialog it ticks the
/// box and presses OK; in its first merge phase it looks at the settings, turning one over and
/// back (which saves them); in the merge phase it drags equal items onto each other, taps the
/// shop's buttons while money and room last and then FIGHT!, and after the last level it
/// leaves the victory screen for the next loop; in the arena it holds the on-screen
/// joystick in the direction its pilot chooses, and the pilot also picks the merge phase's moves.
/// It looks up what it needs in the loaded scene, so a scene it does not know is simply left alone.
class Bot : public Engine::Component {
public:
    /// Frames to wait between two moves, so that a person could follow.
    int pause = 3;
    /// Frames a drag from one slot to another takes.
    int dragFrames = 5;

    /// The world's bot: made in `scene` with a pilot of `kind` (whose chance `seed` fixes) and
    /// kept across loads when the world has none yet.
    static Bot& Join(Engine::Scene& scene, PilotKind kind = PilotKind::SKILLED,
                     std::uint64_t seed = 1);

    void OnUpdate() override;

private:
    void LookAround();
    void PlayConsent();
    void PlayGrid();
    void PlayArena();
    void LeaveArena();
    bool VisitSettings();
    bool MakeGridMove(const GridMove& move);
    bool TapButton(const Engine::Ref<Engine::Button>& button);
    GridView ViewGrid() const;
    glm::vec2 SlotPixel(std::size_t slot) const;
    bool WaitedEnough();

    Engine::InputState state_;
    Finger finger_;
    std::unique_ptr<Pilot> pilot_ = MakePilot(PilotKind::SKILLED, 1);
    GameParts game_;
    ConsentParts consent_;
    const Engine::Scene* scene_ = nullptr;
    int waiting_ = 0;
    int visitStep_ = 0;
    int visitTries_ = 0;
};

}  // namespace App
