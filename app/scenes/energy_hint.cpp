#include "app/scenes/energy_hint.h"

#include <exception>
#include <string>

#include "app/scenes/ui_parts.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "game/flow/transition_events.h"

namespace App {
namespace {

constexpr glm::vec4 kHintInk{1.0f, 0.95f, 0.7f, 1.0f};

}  // namespace

void EnergyHint::FightBegins() {
    Game::Keepsakes* kept = keepsakes.TryGet();
    if (kept == nullptr || kept->energyHintSaid)
        return;
    kept->energyHintSaid = true;
    Remember();
    showLeft_ = kShowSeconds;
    if (Engine::SceneObject* shown = banner.TryGet())
        shown->SetActive(true);
}

// Saved now rather than as the fight ends: a player who quits in the middle of the first fight
// has still been told.
void EnergyHint::Remember() {
    Veltro::SaveSystem::SaveSystem* saves = saveSystem.TryGet();
    if (saves == nullptr)
        return;
    saves->TrySave("EnergyHint", "the hint was");
}

void EnergyHint::Hide() {
    showLeft_ = 0.0f;
    if (Engine::SceneObject* shown = banner.TryGet())
        shown->SetActive(false);
}

void EnergyHint::OnUpdate() {
    // Counted only while it can be read: the arena's interface comes a moment after the fight.
    if (showLeft_ <= 0.0f || !banner || !banner->ActiveInHierarchy())
        return;
    showLeft_ -= World().Time().DeltaTime();
    if (showLeft_ <= 0.0f)
        Hide();
}

EnergyHint& AddEnergyHint(Engine::SceneObject& arenaRoot, Game::TransitionEvents& cycle,
                          Game::Keepsakes& keepsakes, Veltro::SaveSystem::SaveSystem& saveSystem) {
    // Below the top bars and the boss's bar, clear of the chef in the middle and the stick below.
    Engine::UiText& text =
        Ui::AddBackedText(arenaRoot, "Energy Hint", {0.5f, 1.0f}, {0.0f, -470.0f}, {900.0f, 130.0f},
                          46.0f, EnergyHint::kText, kHintInk);
    Engine::SceneObject& back = text.GetTransform().Parent()->Object();
    back.SetActive(false);
    // Beside the arena's interface, so that it lives while the interface is not there yet.
    Engine::SceneObject& feed =
        arenaRoot.Scene().CreateObject("Energy Hint Feed", arenaRoot.GetTransform().Parent());
    auto& hint = feed.AddComponent<EnergyHint>();
    hint.keepsakes = Engine::Ref(keepsakes);
    hint.saveSystem = Engine::Ref(saveSystem);
    hint.banner = Engine::Ref(back);
    const Engine::Ref<EnergyHint> ref(hint);
    cycle.onShootingStart.AddPersistentListener(ref, [ref] { ref->FightBegins(); });
    // A fight lost within the moment takes its hint with it: it is not said in the next.
    cycle.onShootingOut.AddPersistentListener(ref, [ref] { ref->Hide(); });
    return hint;
}

}  // namespace App
