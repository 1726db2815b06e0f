/*
 * Plays both phases with simple rules and slow reactions. Steer counts down to the next look and
 * repeats the held direction until then; Decide picks a new one, and Run adds the random error
 * when fleeing. PlanGrid works apart from that and returns one move per call, a merge before a
 * purchase.
 */
#include "app/pilot/casual_pilot.h"

#include <cmath>
#include <limits>

namespace App {
namespace {

bool HasRoom(const GridView& view) {
    for (const SlotView& slot : view.slots) {
        if (slot.type == Game::FoodType::EMPTY)
            return true;
    }
    return false;
}

// The first equal pair in slot order, the later item dropped on the earlier.
std::optional<GridMove> FirstPair(const std::vector<SlotView>& slots) {
    // Only the earlier item's canUpgrade is checked, since the later one has the same type and
    // level. With equal items in slots 1 and 4, the move goes from 4 to 1.
    for (std::size_t a = 0; a < slots.size(); ++a) {
        if (slots[a].type == Game::FoodType::EMPTY || !slots[a].canUpgrade)
            continue;
        for (std::size_t b = a + 1; b < slots.size(); ++b) {
            if (slots[b].type == slots[a].type && slots[b].level == slots[a].level)
                return GridMove{GridMove::Kind::MERGE, b, a};
        }
    }
    return std::nullopt;
}

const glm::vec3* Nearest(const std::vector<glm::vec3>& points, glm::vec2 at, float& distance) {
    const glm::vec3* best = nullptr;
    distance = std::numeric_limits<float>::infinity();
    for (const glm::vec3& p : points) {
        if (const float d = glm::length(Ground(p) - at); d < distance) {
            distance = d;
            best = &p;
        }
    }
    return best;
}

glm::vec2 Toward(glm::vec2 at, const glm::vec3& goal) {
    const glm::vec2 offset = Ground(goal) - at;
    // The cutoff also keeps a zero vector away from normalize.
    return glm::length(offset) > 0.2f ? glm::normalize(offset) : glm::vec2(0.0f);
}

}  // namespace

glm::vec2 CasualPilot::Steer(const ArenaView& view, float seconds) {
    // Starts at zero, so the first call with a positive time decides at once. The new wait is
    // drawn before Run's error; swapping them would change the play for a given seed.
    untilLook_ -= seconds;
    if (untilLook_ <= 0.0f) {
        untilLook_ = random_.Range(kFastestLook, kSlowestLook);
        held_ = Decide(view);
    }
    return held_;
}

glm::vec2 CasualPilot::Decide(const ArenaView& view) {
    const glm::vec2 at = Ground(view.player);
    float distance = 0.0f;
    if (const glm::vec3* chaser = Nearest(view.chasers, at, distance);
        chaser != nullptr && distance < kFleeDistance)
        return Run(at - Ground(*chaser));
    if (view.finish && view.pickups.empty())
        return Toward(at, *view.finish);
    if (const glm::vec3* pickup = Nearest(view.pickups, at, distance))
        return Toward(at, *pickup);
    // Chasers at kFleeDistance or beyond are awaited standing still.
    if (!view.chasers.empty())
        return glm::vec2(0.0f);
    if (const glm::vec3* sleeper = Nearest(view.resting, at, distance))
        return Toward(at, *sleeper);
    return glm::vec2(0.0f);
}

// Away along `from`, turned by a random error of the aim.
glm::vec2 CasualPilot::Run(glm::vec2 from) {
    // A chaser on the same spot gives no direction to normalize, so a fixed one stands in.
    if (glm::length(from) < 0.01f)
        from = glm::vec2(1.0f, 0.0f);
    const float turn = random_.Range(-kAimError, kAimError);
    const glm::vec2 d = glm::normalize(from);
    return {d.x * std::cos(turn) - d.y * std::sin(turn),
            d.x * std::sin(turn) + d.y * std::cos(turn)};
}

GridMove CasualPilot::PlanGrid(const GridView& view) {
    if (const std::optional<GridMove> merge = FirstPair(view.slots))
        return *merge;
    // `food_` starts true and flips first, so the first purchase is food, the next a drink.
    if (view.money >= view.price && view.price >= 0 && HasRoom(view)) {
        // Buys as the buttons come to hand, one of each in turn.
        food_ = !food_;
        return {food_ ? GridMove::Kind::BUY_DRINK : GridMove::Kind::BUY_FOOD};
    }
    return {};
}

}  // namespace App
