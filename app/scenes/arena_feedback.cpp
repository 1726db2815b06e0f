/*
 * Components that answer events in the arena with short effects: a shaking camera, a flashing
 * skin, a swelling number and coins flying to a target on the screen. Each effect is a countdown
 * that an event sets to kSeconds and the updates run down to zero, when the changed value goes
 * back or the coin is hidden. ShakeOnDamage has no countdown and only links the stats' change
 * event to CameraShake. Reduced motion keeps new shakes and flashes from starting.
 */
#include "app/scenes/arena_feedback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/common.hpp>

#include "app/scenes/ui_parts.h"
#include "engine/camera/camera.h"
#include "engine/core/ease.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "game/presentation/player_options.h"
#include "game/stats/player_stats.h"

namespace App {
namespace {

constexpr float kPopGrowth = 0.35f;
constexpr glm::vec4 kFlashWhite{1.0f, 1.0f, 0.92f, 1.0f};

// The text's number when it is one (a leading "$ " allowed), else nothing.
bool ReadNumber(const std::string& text, long long& value) {
    // Reading starts at the first digit or minus, so "$ 125" gives 125. A lone "-" or a number too
    // big for long long makes stoll throw, which counts as no number.
    const std::size_t start = text.find_first_of("-0123456789");
    if (start == std::string::npos)
        return false;
    try {
        value = std::stoll(text.substr(start));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

void CameraShake::Kick() {
    if (!Game::PlayerOptions::ReducedMotion())
        left_ = kSeconds;
}

void CameraShake::OnUpdate() {
    // Take the last offset off before the rig moves the camera again.
    if (applied_ != glm::vec3(0.0f)) {
        GetTransform().Position(GetTransform().Position() - applied_);
        applied_ = glm::vec3(0.0f);
    }
}

// Adds the offset to wherever the camera stands by now and remembers it, so that OnUpdate can take
// off exactly that much; otherwise the offsets would add up to a drift. Halfway through, fade is
// 0.5, which limits the swing to 0.5 of strength sideways and 0.3 vertically. The last step has a
// fade of 0 and leaves no offset.
void CameraShake::OnAfterUpdate() {
    if (left_ <= 0.0f)
        return;
    left_ = std::max(0.0f, left_ - World().Time().DeltaTime());
    const float age = kSeconds - left_;
    const float fade = left_ / kSeconds;
    applied_ =
        strength * fade * glm::vec3(std::sin(age * 61.0f), 0.6f * std::cos(age * 47.0f), 0.0f);
    GetTransform().Position(GetTransform().Position() + applied_);
}

void ShakeOnDamage::OnStart() {
    if (!stats)
        return;
    subscription_ =
        stats->valueChanged.AddListener(Engine::Ref(*this), [this](std::int32_t change) {
            if (change < 0 && shake)
                shake->Kick();
        });
}

void HitFlash::Flash() {
    if (!skin || Game::PlayerOptions::ReducedMotion())
        return;
    Engine::Material& material = skin->GetMaterial();
    // The colour is saved only when no flash is running. A second hit during a flash would
    // otherwise save the whitened colour, and Restore would make it permanent.
    if (left_ <= 0.0f)
        colour_ = material.Color();
    material.Color(glm::mix(colour_, kFlashWhite, 0.75f));
    left_ = kSeconds;
}

void HitFlash::Restore() {
    if (skin)
        skin->GetMaterial().Color(colour_);
    left_ = 0.0f;
}

void HitFlash::OnUpdate() {
    if (left_ <= 0.0f)
        return;
    left_ -= World().Time().DeltaTime();
    if (left_ <= 0.0f)
        Restore();
}

void HitFlash::OnDisabled() {
    // Keeps the skin from staying white while disabled. Without a running flash colour_ may be old
    // or never set, so it must not be written back.
    if (left_ > 0.0f)
        Restore();
}

void PopOnRise::OnUpdate() {
    if (!label)
        return;
    if (largest_ <= 0.0f)
        largest_ = baseSize_ = label->fontSize;
    if (label->text != shown_) {
        long long before = 0, after = 0;
        // Only a rise between two numbers pops: "$ 90" to "$ 120" does, the reverse does not. The
        // first text never does, as shown_ is still empty.
        if (!shown_.empty() && ReadNumber(shown_, before) && ReadNumber(label->text, after) &&
            after > before)
            left_ = kSeconds;
        shown_ = label->text;
        if (widest > 0.0f) {
            label->wrap = false;
            // Leaves room for the swelling: a widest of 270 is fitted as 270 / 1.35 = 200, so the
            // text stays within 270 at its peak.
            baseSize_ = Ui::OneLineSize(*label, widest / (1.0f + kPopGrowth), largest_);
        }
    }
    if (left_ > 0.0f) {
        left_ = std::max(0.0f, left_ - World().Time().DeltaTime());
        const float t = 1.0f - left_ / kSeconds;
        // Half a sine wave: the size starts at the base, reaches 1.35 times it at t = 0.5 and
        // comes back.
        label->fontSize = baseSize_ * (1.0f + kPopGrowth * std::sin(t * 3.14159265f));
    } else if (label->fontSize != baseSize_) {
        label->fontSize = baseSize_;
    }
}

void CoinFlights::Launch(const glm::vec3& world) {
    const Engine::Ref<Engine::Camera> camera = Engine::Camera::Main();
    if (!camera || !target)
        return;
    const glm::vec3 screen = camera->WorldToScreen(world);
    // A point behind the camera has no meaningful place on the screen.
    if (screen.z <= 0.0f)
        return;
    // Takes the first free coin, or with all in flight the one closest to landing: times left of
    // 0.4, 0.1 and 0.3 choose the second.
    int chosen = 0;
    for (int i = 0; i < kPool; ++i) {
        if (flights_[i].left <= 0.0f) {
            chosen = i;
            break;
        }
        if (flights_[i].left < flights_[chosen].left)
            chosen = i;
    }
    if (!coins[chosen])
        return;
    flights_[chosen] = {glm::vec2(screen), kSeconds};
    coins[chosen]->Object().SetActive(true);
    Place(chosen, 0.0f);
}

int CoinFlights::Flying() const {
    return static_cast<int>(std::count_if(flights_.begin(), flights_.end(),
                                          [](const Flight& flight) { return flight.left > 0.0f; }));
}

void CoinFlights::Place(int coin, float t) {
    const auto* ui = World().GetSystem<Engine::UiSystem>();
    if (!ui || !coins[coin] || !target)
        return;
    // The coins hang from the canvas's lower left corner, in its units.
    const float units = 1.0f / Engine::Canvas::ShorterSideScale(glm::vec2(ui->ScreenSize()));
    // Read anew for each step, so a coin still lands on a target that moves during the flight.
    const glm::vec2 to = target->WorldRect().Center();
    const float eased = Engine::EaseValue(Engine::Ease::InOutQuad, t);
    coins[coin]->anchoredPosition = glm::mix(flights_[coin].from, to, eased) * units;
}

void CoinFlights::OnUpdate() {
    const float dt = World().Time().DeltaTime();
    for (int i = 0; i < kPool; ++i) {
        Flight& flight = flights_[i];
        if (flight.left <= 0.0f)
            continue;
        flight.left = std::max(0.0f, flight.left - dt);
        // The step that uses up the time places the coin at t = 1, right on the target, before it
        // is hidden.
        Place(i, 1.0f - flight.left / kSeconds);
        if (flight.left <= 0.0f && coins[i])
            coins[i]->Object().SetActive(false);
    }
}

}  // namespace App
