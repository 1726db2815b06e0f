#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/platform/haptics.h"
#include "game/pickups/i_pickup.h"
#include "game/pickups/pickup_food.h"
#include "game/pickups/pickup_money.h"
#include "game/stats/player_stats.h"
#include "support/short_effect.h"
#include "tests/game/characters/character_rig.h"
#include "toolkit/pooling/object_pooling.h"

namespace PickupTests {

/// One shared, ordered log of what the player would notice: events, payments, pulses, objects
/// vanishing and effects appearing.
using Log = std::vector<std::string>;

/// A world position as "(x, y, z)" to two places.
inline std::string Where(const Engine::Transform& at) {
    const glm::vec3 p = at.Position();
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(p.z));
    return text;
}

/// A haptics backend that writes each pulse into the shared log.
class LoggingHaptics : public Engine::HapticsBackend {
public:
    explicit LoggingHaptics(Log& log) : log_(log) {}
    void Vibrate(const Engine::HapticPulse& pulse) override {
        log_.push_back("pulse " + std::to_string(pulse.milliseconds));
    }

private:
    Log& log_;
};

/// Writes "<label> off" into the log when its object is deactivated.
class VanishProbe : public Engine::Component {
public:
    VanishProbe(Log& log, std::string label) : log_(log), label_(std::move(label)) {}
    void OnDisabled() override { log_.push_back(label_ + " off at " + Where(GetTransform())); }

private:
    Log& log_;
    std::string label_;
};

/// Writes "<label> at (x, y, z)" into the log each time its object is enabled.
class AppearProbe : public Engine::Component {
public:
    AppearProbe(Log& log, std::string label) : log_(log), label_(std::move(label)) {}
    void OnEnabled() override { log_.push_back(label_ + " at " + Where(GetTransform())); }

private:
    Log& log_;
    std::string label_;
};

/// Keeps the highest point its object reached while active since it was last enabled.
class ArcProbe : public Engine::Component {
public:
    void OnEnabled() override { highest = GetTransform().Position().y; }
    void OnAfterUpdate() override { highest = std::max(highest, GetTransform().Position().y); }
    float highest = 0.0f;
};

using TestSupport::ShortEffect;

/// The pickup templates as the game's scenes build them: a root object that flies, with the
/// pickup component on a child half a unit above it, dropped under a holder object through the
/// pool, and a player character to fly to.
class PickupRig {
public:
    static constexpr glm::vec3 kChildOffset{0.0f, 0.5f, 0.0f};

    using PlayerSetup = std::function<void(CharacterTests::CharacterParts&)>;

    /// `setup` adds to the player before its creation steps run.
    explicit PickupRig(const CharacterTests::CharacterOptions& options = {},
                       const PlayerSetup& setup = {}) {
        Engine::Haptics::SetBackend(std::make_shared<LoggingHaptics>(log));
        stats.score = 1000;
        stats.value = 10;
        WireStats();
        holder = &rig.world.Create("Drops");
        player = rig.Build(options, [&](CharacterTests::CharacterParts& parts) {
            if (setup)
                setup(parts);
        });
        effect = &templates.Add("CollectEffect", [this](Engine::SceneObject& root) {
            root.AddComponent<AppearProbe>(log, "effect");
            root.AddComponent<ShortEffect>();
        });
        money =
            &templates.Add("MoneyDrop", [this](Engine::SceneObject& root) { BuildMoney(root); });
        food = &templates.Add("FoodDrop", [this](Engine::SceneObject& root) { BuildFood(root); });
        rig.world.Step(1, kFrame);
    }

    // The world's end runs the probes' hooks, which write into members declared after it.
    ~PickupRig() { rig.world.EndWorld(); }
    PickupRig(const PickupRig&) = delete;
    PickupRig& operator=(const PickupRig&) = delete;

    /// A drop through the pool, and its pickup component.
    Engine::SceneObject& Drop(const Engine::Template& source, const glm::vec3& at) {
        return Halvorn::ObjectPooling::ObjectPooling::Instantiate(source, at, glm::quat(1, 0, 0, 0),
                                                                  &holder->GetTransform());
    }
    /// A drop of either kind.
    Engine::SceneObject& Drop(bool isFood, const glm::vec3& at) {
        return Drop(isFood ? *food : *money, at);
    }
    static Game::IPickup& PickupOf(Engine::SceneObject& drop) {
        return *drop.GetComponentInChildren<Game::IPickup>(true);
    }
    static float Highest(Engine::SceneObject& drop) {
        return drop.GetComponent<ArcProbe>()->highest;
    }
    static Game::PickupMoney& MoneyOf(Engine::SceneObject& drop) {
        return *drop.GetComponentInChildren<Game::PickupMoney>(true);
    }
    static Game::PickupFood& FoodOf(Engine::SceneObject& drop) {
        return *drop.GetComponentInChildren<Game::PickupFood>(true);
    }

    void Step(int frames) { rig.world.Step(frames, kFrame); }
    /// Steps frames until `seconds` have passed since the last call to Restart.
    void StepUntil(float seconds) {
        while ((static_cast<float>(framesSince) + 0.5f) * kFrame < seconds) {
            Step(1);
            ++framesSince;
        }
    }
    void Restart() { framesSince = 0; }
    void PlacePlayer(const glm::vec3& at) { player.Transform().Position(at); }
    glm::vec3 PlayerPosition() const { return player.Transform().Position(); }

    static constexpr float kFrame = 0.02f;

    CharacterTests::CharacterRig rig;
    Log log;
    Game::PlayerStats stats;
    Engine::TemplateRegistry templates;
    Engine::SceneObject* holder = nullptr;
    CharacterTests::CharacterParts player;
    const Engine::Template* effect = nullptr;
    const Engine::Template* money = nullptr;
    const Engine::Template* food = nullptr;
    /// Whether new food clones carry the collect effect.
    bool foodEffect = true;
    /// Whether new money clones carry the coin effect.
    bool moneyEffect = true;
    /// Whether new clones carry a trigger sphere for the player's reach to touch.
    bool withTrigger = false;
    /// The stats that new clones pay into.
    Game::PlayerStats* paidInto = &stats;
    int framesSince = 0;

private:
    void WireStats() {
        stats.onScoreUpdate.AddPersistentListener(
            [this] { log.push_back("score " + std::to_string(stats.score)); });
        stats.onValueUpdate.AddPersistentListener(
            [this] { log.push_back("energy " + std::to_string(stats.value)); });
        stats.valueChanged.AddPersistentListener(
            [this](std::int32_t change) { log.push_back("change " + std::to_string(change)); });
        stats.onEmpty.AddPersistentListener([this] { log.push_back("empty"); });
    }
    template <class P>
    P& BuildPickup(Engine::SceneObject& root) {
        root.AddComponent<VanishProbe>(log, "drop");
        root.AddComponent<ArcProbe>();
        Engine::SceneObject& child = root.Scene().CreateObject("Pickup", &root.GetTransform());
        child.GetTransform().LocalPosition(kChildOffset);
        if (withTrigger) {
            auto& trigger = child.AddComponent<Engine::Collider>();
            trigger.SetSphere(0.3f);
            trigger.isTrigger = true;
        }
        P& pickup = child.AddComponent<P>();
        pickup.root = Engine::Ref<Engine::Transform>(root.GetTransform());
        pickup.stats = paidInto;
        pickup.onCollect.AddPersistentListener([this] { log.push_back("onCollect"); });
        pickup.onEnable.AddPersistentListener([this] { log.push_back("onEnable"); });
        return pickup;
    }
    void BuildMoney(Engine::SceneObject& root) {
        auto& pickup = BuildPickup<Game::PickupMoney>(root);
        pickup.coinPrefab = moneyEffect ? effect : nullptr;
        pickup.onPickup.AddPersistentListener([this] { log.push_back("onPickup"); });
    }
    void BuildFood(Engine::SceneObject& root) {
        auto& pickup = BuildPickup<Game::PickupFood>(root);
        pickup.collectPrefab = foodEffect ? effect : nullptr;
        pickup.onInteract.AddPersistentListener([this] { log.push_back("onInteract"); });
    }
};

}  // namespace PickupTests
