#include "app/pilot/arena_watch.h"

#include "app/scenes/arena.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/enemies/input_ai.h"
#include "game/pickups/i_pickup.h"

namespace App {
namespace {

constexpr float kLyingHeight = 0.3f;

// Every enemy out stands in the shared list; one beyond its reach of the player still rests.
void WatchEnemies(ArenaView& view) {
    for (const auto& entry : Game::InputAI::GetAiList()) {
        const Engine::Transform* at = entry.TryGet();
        const auto* enemy = at ? at->Object().GetComponent<Game::InputAI>() : nullptr;
        if (enemy == nullptr)
            continue;
        const glm::vec3 p = at->Position();
        const bool near = glm::distance(Ground(p), Ground(view.player)) <= enemy->detectDistance;
        (near ? view.chasers : view.resting).push_back(p);
    }
}

}  // namespace

ArenaView WatchArena(const GameParts& parts) {
    ArenaView view;
    view.player = parts.player->GetTransform().Position();
    view.arenaMin = glm::vec2(-kArenaHalf);
    view.arenaMax = glm::vec2(kArenaHalf);
    WatchEnemies(view);
    // A reward in the air is already on its way to the player: only those lying count.
    for (const Engine::Transform* drop : parts.spawner->GetTransform().Children()) {
        if (drop->Object().ActiveInHierarchy() && drop->Position().y < kLyingHeight &&
            drop->Object().GetComponentInChildren<Game::IPickup>() != nullptr)
            view.pickups.push_back(drop->Position());
    }
    if (parts.finish->Object().ActiveInHierarchy())
        view.finish = parts.finish->GetTransform().Position();
    return view;
}

}  // namespace App
