#include "app/pilot/arena_pilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace App {
namespace {

constexpr int kHeadings = 16;
// How far ahead a heading is judged: about the distance run in the time a chaser needs to
// close one unit.
constexpr float kLookAhead = 1.5f;
constexpr float kWallMargin = 3.0f;
constexpr float kWallWeight = 0.3f;
// Walking into a resting enemy wakes it; it counts, but less than one already chasing.
constexpr float kRestingWeight = 0.5f;
// A chaser farther than this from the player is left to come into the gun's reach.
constexpr float kFleeStart = ArenaPilot::kKeepDistance + 1.0f;
constexpr float kArrived = 0.2f;

// Full speed towards `goal`, slowing down over the last unit so as not to overshoot.
glm::vec2 Toward(glm::vec2 from, glm::vec2 goal) {
    const glm::vec2 offset = goal - from;
    const float distance = glm::length(offset);
    if (distance < kArrived)
        return glm::vec2(0.0f);
    return offset / distance * std::min(1.0f, distance);
}

template <class Points>
const glm::vec3* Nearest(const Points& points, glm::vec2 at, float& distance) {
    const glm::vec3* best = nullptr;
    distance = std::numeric_limits<float>::infinity();
    for (const glm::vec3& point : points) {
        const float d = glm::length(Ground(point) - at);
        if (d < distance) {
            distance = d;
            best = &point;
        }
    }
    return best;
}

float Crowding(const std::vector<glm::vec3>& enemies, glm::vec2 at, float weight) {
    float danger = 0.0f;
    for (const glm::vec3& enemy : enemies) {
        const glm::vec2 offset = Ground(enemy) - at;
        danger += weight / std::max(glm::dot(offset, offset), 0.01f);
    }
    return danger;
}

}  // namespace

glm::vec2 ArenaPilot::Steer(const ArenaView& view) {
    const glm::vec2 at = Ground(view.player);
    // The coins of a fight are lost once it ends: what still lies is fetched first.
    float distance = 0.0f;
    if (view.finish) {
        const glm::vec3* left = Nearest(view.pickups, at, distance);
        return Toward(at, Ground(left != nullptr ? *left : *view.finish));
    }
    if (Nearest(view.chasers, at, distance) != nullptr && distance < kFleeStart)
        return Flee(view, at) * std::clamp((kFleeStart - distance) / 2.0f, 0.0f, 1.0f);
    return Calm(view, at);
}

// The heading whose point a little ahead is farthest from trouble. Sampling a fixed fan of
// headings keeps the choice deterministic and lets walls turn the flight into a slide.
glm::vec2 ArenaPilot::Flee(const ArenaView& view, glm::vec2 at) const {
    glm::vec2 best(0.0f);
    float lowest = std::numeric_limits<float>::infinity();
    for (int i = 0; i < kHeadings; ++i) {
        const float angle = 6.2831855f * static_cast<float>(i) / static_cast<float>(kHeadings);
        const glm::vec2 heading(std::cos(angle), std::sin(angle));
        const float danger = Danger(view, at + heading * kLookAhead);
        if (danger < lowest) {
            lowest = danger;
            best = heading;
        }
    }
    return best;
}

// Nothing is close: collect what is safe to reach, else meet the chasers halfway and let them
// come the last steps, else wake the nearest resting enemy, else keep to the middle.
glm::vec2 ArenaPilot::Calm(const ArenaView& view, glm::vec2 at) const {
    float distance = 0.0f;
    const glm::vec3* goal = nullptr;
    for (const glm::vec3& pickup : view.pickups) {
        const float d = glm::length(Ground(pickup) - at);
        if (Safe(view, at, Ground(pickup)) && (goal == nullptr || d < distance)) {
            goal = &pickup;
            distance = d;
        }
    }
    if (goal != nullptr)
        return Toward(at, Ground(*goal));
    if (const glm::vec3* chaser = Nearest(view.chasers, at, distance))
        return distance > kApproachDistance ? Toward(at, Ground(*chaser)) : glm::vec2(0.0f);
    if (const glm::vec3* sleeper = Nearest(view.resting, at, distance))
        return Toward(at, Ground(*sleeper));
    return Toward(at, (view.arenaMin + view.arenaMax) * 0.5f);
}

float ArenaPilot::Danger(const ArenaView& view, glm::vec2 at) const {
    return Crowding(view.chasers, at, 1.0f) + Crowding(view.resting, at, kRestingWeight) +
           WallDanger(view, at);
}

// Grows as the point nears a wall and is prohibitive outside; a corner counts two walls.
float ArenaPilot::WallDanger(const ArenaView& view, glm::vec2 at) const {
    const float insides[] = {at.x - view.arenaMin.x, view.arenaMax.x - at.x, at.y - view.arenaMin.y,
                             view.arenaMax.y - at.y};
    float danger = 0.0f;
    for (float inside : insides) {
        if (inside < 0.0f)
            danger += 1000.0f;
        else if (inside < kWallMargin)
            danger += kWallWeight * std::pow((kWallMargin - inside) / kWallMargin, 2.0f);
    }
    return danger;
}

// A reward is safe to fetch while every chaser stays well away from the player and from it.
bool ArenaPilot::Safe(const ArenaView& view, glm::vec2 at, glm::vec2 goal) const {
    return std::all_of(view.chasers.begin(), view.chasers.end(), [&](const glm::vec3& chaser) {
        return glm::length(Ground(chaser) - at) > kSafeDistance &&
               glm::length(Ground(chaser) - goal) > kSafeDistance;
    });
}

}  // namespace App
