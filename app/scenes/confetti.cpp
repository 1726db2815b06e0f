/*
 * Runs on a clock that enabling sets to zero and each update advances by unscaled time, so a
 * changed game speed does not alter the fall. A bit's position is worked out afresh from its index
 * and that clock, with nothing carried over between frames, so the frame rate does not change its
 * path.
 */
#include "app/scenes/confetti.h"

#include <array>
#include <cmath>
#include <string>

#include "app/scenes/ui_parts.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace App {
namespace {

constexpr std::array<glm::vec4, 5> kPaper = {
    glm::vec4{1.0f, 0.84f, 0.3f, 1.0f}, glm::vec4{0.95f, 0.35f, 0.45f, 1.0f},
    glm::vec4{0.35f, 0.72f, 1.0f, 1.0f}, glm::vec4{0.45f, 0.9f, 0.5f, 1.0f},
    glm::vec4{1.0f, 0.56f, 0.18f, 1.0f}};
// How far the bits fall in their time, in design units: past the bottom of a 9:21 portrait.
constexpr float kFall = 2700.0f;

// A spread in [0, 1) that looks random and is the same on every run.
float Spread(std::size_t bit, float salt) {
    // The salt gives one bit several unrelated values: 1 its delay, 2 its speed, 3 its sway, 4 its
    // shape, 5 its place across. Subtracting the floor keeps negative values in range too: -3.25
    // becomes 0.75.
    const float x = std::sin(static_cast<float>(bit) * 12.9898f + salt) * 43758.5453f;
    return x - std::floor(x);
}

}  // namespace

void Confetti::OnEnabled() {
    elapsed_ = 0.0f;
    ShowBits(true);
    for (std::size_t bit = 0; bit < bits.size(); ++bit)
        Place(bit);
}

void Confetti::OnUpdate() {
    if (!Falling())
        return;
    elapsed_ += World().Time().UnscaledDeltaTime();
    // Checked again because this step may have ended the shower: the bits are hidden once, and
    // later updates stop at the first check.
    if (!Falling()) {
        ShowBits(false);
        return;
    }
    for (std::size_t bit = 0; bit < bits.size(); ++bit)
        Place(bit);
}

void Confetti::Place(std::size_t bit) {
    Engine::UiRect* rect = bits[bit].TryGet();
    if (rect == nullptr)
        return;
    // Each bit waits a little, falls at its own speed and sways about its place across.
    const float start = Spread(bit, 1.0f) * 0.6f;
    // The clamp holds a waiting bit at its starting height. With both spreads at 0.5, the delay is
    // 0.3 and the speed 0.95, so at 1.6 seconds t is 1.3 / 2.6 = 0.5 and the height 40 - 2700 *
    // 0.95 * 0.5 = -1242.5.
    const float t = std::max(0.0f, elapsed_ - start) / kSeconds;
    const float speed = 0.7f + 0.5f * Spread(bit, 2.0f);
    const float sway = 40.0f * std::sin(6.0f * t + 6.283f * Spread(bit, 3.0f));
    rect->anchoredPosition = {sway, 40.0f - kFall * speed * t};
}

void Confetti::ShowBits(bool shown) {
    for (const Engine::Ref<Engine::UiRect>& bit : bits) {
        if (Engine::UiRect* rect = bit.TryGet())
            rect->Object().SetActive(shown);
    }
}

Confetti& AddConfetti(Engine::SceneObject& screen) {
    Engine::SceneObject& shower =
        Ui::AddPanel(screen, "Confetti", {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    shower.GetComponent<Engine::UiRect>()->SetStretch();
    auto& confetti = shower.AddComponent<Confetti>();
    for (std::size_t bit = 0; bit < Confetti::kBits; ++bit) {
        const glm::vec2 size =
            Spread(bit, 4.0f) < 0.5f ? glm::vec2(18.0f, 30.0f) : glm::vec2(26.0f, 16.0f);
        Engine::SceneObject& paper = Ui::AddPanel(shower, "Confetti " + std::to_string(bit),
                                                  {0.03f + 0.94f * Spread(bit, 5.0f), 1.0f},
                                                  {0.0f, 40.0f}, size, kPaper[bit % kPaper.size()]);
        confetti.bits.emplace_back(*paper.GetComponent<Engine::UiRect>());
    }
    return confetti;
}

}  // namespace App
