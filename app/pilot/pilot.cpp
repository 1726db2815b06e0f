/*
 * Turns a kind of player into a steering strategy and holds the simple strategies itself.
 * PilotNamed maps an exact, lower-case name to a kind, and MakePilot builds the pilot for it; the
 * seed matters to the casual one alone. Skilled steering is passed on to ArenaPilot, while the
 * other steering here keeps no state and works each call out from the view.
 */
#include "app/pilot/pilot.h"

#include <limits>

#include "app/pilot/casual_pilot.h"

namespace App {
namespace {

class SkilledPilot : public Pilot {
public:
    glm::vec2 Steer(const ArenaView& view, float) override { return arena_.Steer(view); }

private:
    ArenaPilot arena_;
};

class CarelessPilot : public Pilot {
public:
    glm::vec2 Steer(const ArenaView& view, float) override { return SteerCarelessly(view); }
};

// Stands where the fight began until it is over; the walk to the finish is no part of it.
class StillPilot : public Pilot {
public:
    glm::vec2 Steer(const ArenaView& view, float) override {
        if (!view.finish)
            return glm::vec2(0.0f);
        const glm::vec2 offset = Ground(*view.finish) - Ground(view.player);
        return glm::length(offset) > 0.1f ? glm::normalize(offset) : glm::vec2(0.0f);
    }
};

// The nearest of `points` to `at` when nearer than `distance`, which it then holds.
bool Nearer(const std::vector<glm::vec3>& points, glm::vec2 at, glm::vec2& goal, float& distance) {
    bool found = false;
    for (const glm::vec3& p : points) {
        const float d = glm::length(Ground(p) - at);
        if (d < distance) {
            distance = d;
            goal = Ground(p);
            found = true;
        }
    }
    return found;
}

}  // namespace

std::optional<PilotKind> PilotNamed(std::string_view name) {
    if (name == "skilled")
        return PilotKind::SKILLED;
    if (name == "casual")
        return PilotKind::CASUAL;
    if (name == "careless")
        return PilotKind::CARELESS;
    if (name == "still")
        return PilotKind::STILL;
    return std::nullopt;
}

std::unique_ptr<Pilot> MakePilot(PilotKind kind, std::uint64_t seed) {
    switch (kind) {
        case PilotKind::CASUAL:
            return std::make_unique<CasualPilot>(seed);
        case PilotKind::CARELESS:
            return std::make_unique<CarelessPilot>();
        case PilotKind::STILL:
            return std::make_unique<StillPilot>();
        case PilotKind::SKILLED:
            break;
    }
    // SKILLED leaves the switch by its break to arrive here, so a caller gets a pilot whatever the
    // value of kind.
    return std::make_unique<SkilledPilot>();
}

glm::vec2 SteerCarelessly(const ArenaView& view) {
    const glm::vec2 at = Ground(view.player);
    glm::vec2 goal = at;
    float distance = std::numeric_limits<float>::infinity();
    // The single | runs both searches, where || would skip the resting enemies once a chaser was
    // found. They share distance, so the nearer of the two wins: a chaser at 6 and a resting enemy
    // at 4 leave the goal on the resting one.
    const bool enemy =
        Nearer(view.chasers, at, goal, distance) | Nearer(view.resting, at, goal, distance);
    if (!enemy && !Nearer(view.pickups, at, goal, distance) && view.finish)
        goal = Ground(*view.finish);
    const glm::vec2 offset = goal - at;
    // Within 0.1 of the goal the stick rests, which also keeps a zero offset, as when there is no
    // goal at all, out of normalize.
    return glm::length(offset) > 0.1f ? glm::normalize(offset) : glm::vec2(0.0f);
}

}  // namespace App
