#pragma once

#include <vector>

#include "app/scenes/arena.h"
#include "app/scenes/arena_interface.h"
#include "app/scenes/content.h"
#include "app/scenes/merge_interface.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace Engine {
class CameraRig;
class VirtualCamera;
}  // namespace Engine

namespace Game {
class TransitionEvents;
}

namespace App {

/// Where the merge grid's table stands, outside the arena's south wall.
inline constexpr glm::vec3 kGridPosition{-1.5f, 0.0f, -34.0f};

/// Gives a virtual camera one field of view in portrait windows and another in landscape
/// ones, so that the board fills a wide window's height as it fills a phone's width; a
/// landscape window narrower than 16:9 widens the view to keep the board between the button
/// columns at its sides.
class ShapedFieldOfView : public Engine::Component {
public:
    static constexpr float kWidestShape = 16.0f / 9.0f;
    /// Both landscape button columns with their margins, in canvas units.
    static constexpr float kColumnUnits = 840.0f;
    float portrait = 50.0f;
    float landscape = 35.0f;
    Engine::Ref<Engine::VirtualCamera> view;

    void OnUpdate() override;
};

/// Gives the arena's following camera one pose in portrait windows and another in landscape
/// ones. A phone's window is tall and narrow and the thumb on the stick covers its lowest part,
/// so there the camera stands higher and looks at a point behind the chef: he stands above the
/// middle and what comes at him from below is seen above the stick, before it reaches him.
class ShapedFollow : public Engine::Component {
public:
    /// Where the camera stands from the chef and the point near him it looks at.
    struct Pose {
        glm::vec3 offset;
        glm::vec3 lookAt;
    };
    Pose portrait;
    Pose landscape;
    Engine::Ref<Engine::VirtualCamera> view;

    void OnUpdate() override;
};

/// Shows a phase's interface once the phase asks for it and the main camera has come to rest on
/// that phase's view, so that the interface arrives with what it belongs to (the board, the
/// arena) rather than while the camera is still flying there; a phase that no longer asks for it
/// hides it at once.
class ShowOnArrival : public Engine::Component {
public:
    /// Shown and hidden together.
    std::vector<Engine::Ref<Engine::SceneObject>> shown;
    Engine::Ref<Engine::CameraRig> rig;
    Engine::Ref<Engine::VirtualCamera> view;

    /// The phase's wish (the presentation animator's "mergeUi" or "arenaUi").
    void Want(bool on);
    /// True while the rig shows `view` with no blend under way.
    bool Arrived() const;
    void OnAfterUpdate() override;

private:
    bool wanted_ = false;
};

/// The pieces the phase cycle moves between the merge phase and the arena.
struct PhaseParts {
    /// The grid's object, a child of the presentation object (its animator moves it).
    Engine::SceneObject& grid;
    MergeInterface& merge;
    ArenaInterface& arena;
    Arena& fight;
};

/// The presentation object: the main camera with its rig, the three virtual cameras, the
/// animator of the phases and the TransitionEvents wired to the grid, the arena and the
/// interface. `presentation` must be the parent of `parts.grid`.
Game::TransitionEvents& AddPhaseCycle(Engine::SceneObject& presentation, Content& content,
                                      const PhaseParts& parts);

}  // namespace App
