#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace Game {
class PlayerStats;
}

namespace App {

/// A short shake of the camera it sits on, laid over whatever the camera rig put there and
/// taken off again before the rig's next move. It draws no chance, so seeded runs stay the same.
class CameraShake : public Engine::Component {
public:
    static constexpr float kSeconds = 0.3f;
    float strength = 0.25f;

    void Kick() { left_ = kSeconds; }
    bool Shaking() const { return left_ > 0.0f; }

    void OnUpdate() override;
    void OnAfterUpdate() override;

private:
    float left_ = 0.0f;
    glm::vec3 applied_{0.0f};
};

/// Shakes `shake` whenever the stats lose energy; listens for as long as it exists.
class ShakeOnDamage : public Engine::Component {
public:
    Game::PlayerStats* stats = nullptr;
    Engine::Ref<CameraShake> shake;

    void OnStart() override;
    void OnDestroyed() override { subscription_.Release(); }

private:
    Engine::Subscription subscription_;
};

/// An enemy's body lights up for a moment when a bullet lands.
class HitFlash : public Engine::Component {
public:
    static constexpr float kSeconds = 0.12f;
    Engine::Ref<Engine::SkinnedMeshRenderer> skin;

    void Flash();
    bool Flashing() const { return left_ > 0.0f; }

    void OnUpdate() override;
    void OnDisabled() override;

private:
    void Restore();
    float left_ = 0.0f;
    glm::vec4 colour_{1.0f};
};

/// A label whose text grows for a moment whenever its text changes to a larger number: the
/// money that just came in. With `widest` set, the text keeps to one line that, popped or not,
/// stays within that many design units: a long number is drawn smaller instead of wrapping.
class PopOnRise : public Engine::Component {
public:
    static constexpr float kSeconds = 0.3f;
    Engine::Ref<Engine::UiText> label;
    /// 0: the label keeps its size whatever its text.
    float widest = 0.0f;

    bool Popping() const { return left_ > 0.0f; }
    void OnUpdate() override;

private:
    std::string shown_;
    float largest_ = 0.0f;
    float baseSize_ = 0.0f;
    float left_ = 0.0f;
};

/// Collected coins fly across the canvas from where the chef caught them to `target` (the money
/// label), which pops as the money rises. The coins are a fixed pool made with the interface;
/// when all are in flight, the one nearest its end gives way.
class CoinFlights : public Engine::Component {
public:
    static constexpr int kPool = 8;
    static constexpr float kSeconds = 0.55f;
    std::array<Engine::Ref<Engine::UiRect>, kPool> coins;
    Engine::Ref<Engine::UiRect> target;

    /// Starts a coin from the window point where the main camera sees `world`.
    void Launch(const glm::vec3& world);
    int Flying() const;
    void OnUpdate() override;

private:
    struct Flight {
        glm::vec2 from{0.0f};
        float left = 0.0f;
    };
    void Place(int coin, float t);
    std::array<Flight, kPool> flights_{};
};

}  // namespace App
