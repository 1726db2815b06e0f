#pragma once

#include <glm/vec2.hpp>

#include "engine/core/ref.h"

namespace Engine {
class UiRect;
}

namespace App {

/// Shakes one interface rectangle from side to side for a moment, the swing dying away, and puts
/// it back where it stood: the answer to a press that cannot be taken (a purchase refused, OK
/// before the consent box is ticked). Its owner steps it every frame.
class Shaker {
public:
    static constexpr float kSeconds = 0.4f;

    /// Shakes `rect` from now on; another rectangle still shaking is put back first.
    void Start(Engine::UiRect& rect);
    void Step(float dt);
    /// Puts the rectangle back at once.
    void Stop();
    bool Shaking() const { return left_ > 0.0f; }

private:
    Engine::Ref<Engine::UiRect> shaken_;
    glm::vec2 home_{0.0f};
    float left_ = 0.0f;
};

}  // namespace App
