#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/skinned_mesh_renderer.h"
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
/// money that just came in.
class PopOnRise : public Engine::Component {
public:
    static constexpr float kSeconds = 0.3f;
    Engine::Ref<Engine::UiText> label;

    bool Popping() const { return left_ > 0.0f; }
    void OnUpdate() override;

private:
    std::string shown_;
    float baseSize_ = 0.0f;
    float left_ = 0.0f;
};

}  // namespace App
