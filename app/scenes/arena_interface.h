#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/scenes/content.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace Engine {
class Canvas;
class Joystick;
class Transform;
class UiImage;
class WorldText;
}  // namespace Engine

namespace Game {
class EnemySpawner;
}

namespace App {

class ExitSign;

/// The arena's interface and the bars shown in both phases.
struct ArenaInterface {
    /// Shown only in the arena.
    Engine::SceneObject& root;
    Engine::Joystick& joystick;
    /// The enemy progress bar, on the canvas beside `root`; it comes and goes with the arena's
    /// interface.
    Engine::SceneObject& enemyBar;
    Engine::SceneObject& clearedBanner;
    Engine::SceneObject& lostBanner;
    /// "Touch here and drag to run" until the player first holds the joystick.
    Engine::SceneObject& stickHint;
    /// Stands in for the exit while the exit is under the top bars or off the window.
    ExitSign& exitSign;
};

/// Keeps the joystick measuring pointers on the window as it is now, with a rim that stays the
/// same share of the window's longer side.
class JoystickFit : public Engine::Component {
public:
    static constexpr float kRadiusShare = 0.09f;
    Engine::Ref<Engine::Joystick> joystick;

    void OnUpdate() override;
};

/// "ENEMIES LEFT n" for the spawner's level, written again only when the count changes.
class EnemiesLeftLabel : public Engine::Component {
public:
    Engine::Ref<Game::EnemySpawner> spawner;
    Engine::Ref<Engine::UiText> label;

    /// The presets of the open level still to kill, 0 with no level open.
    std::int32_t Left() const;
    void OnUpdate() override;

private:
    std::int32_t shown_ = -1;
};

/// A banner that shows big for `bigSeconds` when enabled, then tucks itself under the top bars
/// as a small strip with its short text, out of the way of the chef and the exit.
class TuckingBanner : public Engine::Component {
public:
    float bigSeconds = 1.2f;
    float tuckSeconds = 0.35f;
    std::string bigText;
    std::string smallText;
    Engine::Ref<Engine::UiText> label;
    /// Centre (anchored at the window's centre) and size while big, then while tucked (anchored
    /// at the top).
    glm::vec2 bigSize{940.0f, 260.0f};
    glm::vec2 smallPosition{0.0f, -265.0f};
    glm::vec2 smallSize{560.0f, 90.0f};
    float bigFont = 72.0f;
    float smallFont = 44.0f;

    bool Tucked() const { return elapsed_ >= bigSeconds + tuckSeconds; }
    void OnEnabled() override;
    void OnUpdate() override;

private:
    void Pose(float t);
    float elapsed_ = 0.0f;
};

/// Keeps the open exit in sight. While its label (`exit`, the point over the flag) would sit under
/// the top bars or off the window, the sign saying EXIT stands in its stead at the nearest place
/// of the clear band below the bars, its arrow pointing on towards the exit, and the world label
/// is hidden; once the label is in the clear again the sign goes and the label comes back.
class ExitSign : public Engine::Component {
public:
    /// Room kept between the sign and the band's edges, in design units.
    static constexpr float kMargin = 16.0f;
    Engine::Ref<Engine::Transform> exit;
    Engine::Ref<Engine::WorldText> label;
    /// The sign, anchored at the window's bottom left with its pivot in its middle.
    Engine::Ref<Engine::UiRect> sign;
    Engine::Ref<Engine::UiImage> arrow;
    Engine::Ref<Engine::Canvas> canvas;
    /// The bars across the top of the window; the band lies below the lowest shown one.
    std::vector<Engine::Ref<Engine::UiRect>> topBars;
    /// Counts as a top bar once it has tucked itself under them.
    Engine::Ref<TuckingBanner> banner;
    /// What is shown along the bottom; the band lies above the highest shown one.
    std::vector<Engine::Ref<Engine::UiRect>> bottomBars;

    void OnAfterUpdate() override;

private:
    float BandTop(float height) const;
    float BandBottom() const;
    void Hide();
};

/// Hides its object for good once the joystick has been held: the hint has been followed.
class HideOnceHeld : public Engine::Component {
public:
    Engine::Ref<Engine::Joystick> joystick;
    void OnUpdate() override;
};

/// The level bar ("LVL" texts) on `canvas` for both phases; under an arena root the energy and
/// money labels, the floating energy change, the banners and the joystick read from pointers of
/// a `screen` of that many pixels (kept up to date as the window changes).
ArenaInterface AddArenaInterface(Engine::SceneObject& canvas, Content& content, glm::vec2 screen);

/// Connects the "ENEMIES LEFT" count to the spawner, which is made after the interface.
void ShowEnemiesLeft(ArenaInterface& hud, Game::EnemySpawner& spawner);

/// Gives the exit sign the exit's label and the arena's pause button, which are made after the
/// interface.
void PointToTheExit(ArenaInterface& hud, Engine::WorldText& exitLabel, Engine::UiRect& pause);

}  // namespace App
