#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/flow/keepsakes.h"
#include "toolkit/save/save_system.h"

namespace Game {
class TransitionEvents;
}  // namespace Game

namespace App {

/// The first fight of a save says, once, that the energy is both the bullets' damage and the
/// chef's health: a banner for a few seconds that takes no pointer. That it was said is kept in
/// the keepsakes and saved at once, so that a later start does not say it again.
class EnergyHint : public Engine::Component {
public:
    static constexpr float kShowSeconds = 5.0f;
    static constexpr const char* kText = "Energy is your bullets' damage\nand the chef's health!";

    Engine::Ref<Game::Keepsakes> keepsakes;
    Engine::Ref<Veltro::SaveSystem::SaveSystem> saveSystem;
    /// The banner, shown while the hint is said.
    Engine::Ref<Engine::SceneObject> banner;

    /// A fight begins: says the hint if it has never been said in this save.
    void FightBegins();
    bool Showing() const { return showLeft_ > 0.0f; }
    void Hide();

    void OnUpdate() override;

private:
    void Remember();
    float showLeft_ = 0.0f;
};

/// The banner under `arenaRoot` (the arena's interface), said as `cycle`'s first fight begins.
EnergyHint& AddEnergyHint(Engine::SceneObject& arenaRoot, Game::TransitionEvents& cycle,
                          Game::Keepsakes& keepsakes, Veltro::SaveSystem::SaveSystem& saveSystem);

}  // namespace App
