/*
 * Runs a small arena in which walkers appear on a ring, head for the origin and are shot by a
 * turret. Each frame the spawner and the turret count down their own timers, while walkers move by
 * speed times frame time. A walker leaves play by being deactivated, on arrival or when shot, and
 * the tally records which.
 */
#include "arena.h"

#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "toolkit/pooling/object_pooling.h"

namespace PoolArena {

void Walker::OnUpdate() {
    Engine::Transform& transform = GetTransform();
    const glm::vec3 position = transform.Position();
    const float distance = glm::length(position);
    const float step = speed * World().Time().DeltaTime();
    // Stops a walker from stepping past the centre, and catches distance zero before the division
    // below.
    if (distance <= step) {
        ++tally_.hits;
        Object().SetActive(false);
        return;
    }
    transform.Position(position - position / distance * step);
}

void Spawner::OnUpdate() {
    untilNext_ -= World().Time().DeltaTime();
    if (untilNext_ > 0.0f)
        return;
    // Adding keeps the overshoot: at -0.1 with an interval of 0.5 the next wait is 0.4, so the
    // average rate holds.
    untilNext_ += interval;
    const float angle = World().Random().Range(0.0f, 6.2831853f);
    const glm::vec3 at{std::cos(angle) * radius, 0.0f, std::sin(angle) * radius};
    Halvorn::ObjectPooling::ObjectPooling::Instantiate(walker_, at, glm::quat(1, 0, 0, 0));
    ++tally_.spawned;
}

namespace {

// The nearest active walker of the scene within `range` of the centre, or none.
Walker* Nearest(Engine::Scene& scene, float range) {
    Walker* nearest = nullptr;
    float best = range;
    for (Engine::SceneObject* root : scene.Roots()) {
        Walker* walker = root->GetComponent<Walker>();
        if (!walker || !root->ActiveSelf())
            continue;
        const float distance = glm::length(root->GetTransform().Position());
        if (distance <= best) {
            best = distance;
            nearest = walker;
        }
    }
    return nearest;
}

}  // namespace

void Turret::OnUpdate() {
    untilReady_ -= World().Time().DeltaTime();
    if (untilReady_ > 0.0f)
        return;
    Walker* target = Nearest(Scene(), range);
    if (!target)
        return;
    // Set only after a shot, so a turret without a target stays ready and fires on the first
    // update that finds one.
    untilReady_ = reload;
    ++tally_.shot;
    target->Object().SetActive(false);
}

}  // namespace PoolArena
