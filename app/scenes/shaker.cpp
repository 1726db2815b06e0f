/*
 * Adds to the rectangle's resting position a sideways sine swing that shrinks evenly to nothing
 * over kSeconds; Start records that position and Stop restores it.
 */
#include "app/scenes/shaker.h"

#include <cmath>
#include <numbers>

#include "engine/ui/ui_rect.h"

namespace App {
namespace {

constexpr float kPixels = 22.0f;
constexpr float kTurnsPerSecond = 11.0f;

}  // namespace

void Shaker::Start(Engine::UiRect& rect) {
    // A second press during a shake keeps the first home_: the rectangle may stand mid-swing, and
    // that place must not become its resting place.
    if (shaken_.TryGet() != &rect) {
        Stop();
        shaken_ = Engine::Ref(rect);
        home_ = rect.anchoredPosition;
    }
    left_ = kSeconds;
}

void Shaker::Step(float dt) {
    if (left_ <= 0.0f || !shaken_)
        return;
    left_ -= dt;
    if (left_ <= 0.0f) {
        Stop();
        return;
    }
    const float age = kSeconds - left_;
    const float swing = std::sin(age * kTurnsPerSecond * 2.0f * std::numbers::pi_v<float>);
    shaken_->anchoredPosition = home_ + glm::vec2(kPixels * swing * (left_ / kSeconds), 0.0f);
}

void Shaker::Stop() {
    if (shaken_)
        shaken_->anchoredPosition = home_;
    shaken_ = {};
    left_ = 0.0f;
}

}  // namespace App
