/*
 * Runs particles through their life on the CPU. Play resets the cycle and seeds the generator;
 * each update then goes through Simulate, which first ages and moves live particles and then walks
 * the elapsed time cycle by cycle, emitting bursts and the steady stream. Both end in SpawnOne,
 * where the particle cap is enforced. Play, Stop and Clear can reach active descendants too, while
 * Emit and Simulate act on one system.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "engine/core/active_set.h"
#include "engine/core/scene_object.h"
#include "engine/core/scratch_list.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Engine {

namespace {

constexpr float kGravity = 9.81f;
// A one-shot shorter than this is treated as this long, so a zero duration still fires its
// time-0 bursts and a looping one cannot spin forever.
constexpr float kShortestCycle = 0.001f;
// Keeps a particle's age over its lifetime finite.
constexpr float kShortestLife = 0.0001f;
// Cycles run in one frame at most; a longer frame drops the rest (the cap stays full anyway).
constexpr int kMostCyclesPerFrame = 64;

ActiveSet<ParticleSystem>& ActiveSystemsSet() {
    static ActiveSet<ParticleSystem> systems("Engine.ParticleSystem.Active");
    return systems;
}

// Appends systems from descendants only, parents before their children; the starting transform's
// own are left out. An inactive child is skipped together with everything below it.
void CollectSystems(const Transform& transform, std::vector<ParticleSystem*>& found) {
    for (Transform* child : transform.Children()) {
        if (!child->Object().ActiveInHierarchy())
            continue;
        for (ParticleSystem* system : child->Object().GetComponents<ParticleSystem>())
            found.push_back(system);
        CollectSystems(*child, found);
    }
}

glm::vec3 AnyPerpendicular(const glm::vec3& axis) {
    // The helper axis must not be nearly parallel to the given unit axis, or the cross product
    // would shrink towards zero and could not be normalised.
    const glm::vec3 other = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(axis, other));
}

}  // namespace

const std::vector<Ref<ParticleSystem>>& ParticleSystem::ActiveSystems() {
    return ActiveSystemsSet().Members();
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& call) {
    ScratchList<ParticleSystem*> systems;
    systems->push_back(this);
    if (withChildren)
        CollectSystems(GetTransform(), *systems);
    for (ParticleSystem* system : *systems)
        call(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
        // An inactive system cannot run; it plays when enabled, if it plays on enable.
        if (!system.IsActiveAndEnabled())
            return;
        // Set even when already emitting, since this flag is what lets OnUpdate deactivate the
        // object later. Particles from Emit alone do not set it.
        system.playedSinceDone_ = true;
        // Playing again mid-cycle neither rewinds the cycle nor reseeds the generator.
        if (system.emitting_)
            return;
        system.emitting_ = true;
        system.cycleTime_ = 0.0f;
        system.emitCarry_ = 0.0f;
        system.random_.Seed(system.seed != 0 ? system.seed : system.SeedFromWorld());
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system.emitting_ = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        SpawnOne();
}

void ParticleSystem::OnEnabled() {
    ActiveSystemsSet().Add(*this);
    if (playOnEnable)
        Play(false);
}

void ParticleSystem::OnDisabled() {
    ActiveSystemsSet().Remove(*this);
    // A pooled effect comes back clean.
    emitting_ = false;
    // Without this, re-enabling a system that does not play on enable could deactivate its object
    // at the next update.
    playedSinceDone_ = false;
    particles_.clear();
}

void ParticleSystem::OnUpdate() {
    Simulate(World().Time().DeltaTime());
    if (deactivateWhenDone && playedSinceDone_ && DoneWithChildren()) {
        playedSinceDone_ = false;
        Object().SetActive(false);
    }
}

bool ParticleSystem::DoneWithChildren() const {
    if (IsPlaying())
        return false;
    std::vector<ParticleSystem*> children;
    CollectSystems(GetTransform(), children);
    return std::none_of(children.begin(), children.end(), [](const ParticleSystem* system) {
        return system->IsActiveAndEnabled() && system->IsPlaying();
    });
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative time.
    if (!(seconds > 0.0f) || !std::isfinite(seconds))
        return;
    // Existing particles move before new ones are born, so a newborn keeps age 0 until the next
    // call.
    Advance(seconds);
    const float cycle = std::max(duration, kShortestCycle);
    float remaining = seconds;
    // Splits the time at cycle ends. With a looping duration of 1, cycleTime_ at 0.9 and 0.3
    // seconds to run, it emits over 0.9 to 1.0, then over 0 to 0.2. Without looping, emission ends
    // at 1.0 and the leftover 0.2 is dropped.
    for (int cycles = 0; emitting_ && remaining > 0.0f && cycles < kMostCyclesPerFrame; ++cycles) {
        const float step = std::min(remaining, cycle - cycleTime_);
        EmitOver(cycleTime_, cycleTime_ + step);
        cycleTime_ += step;
        remaining -= step;
        if (cycleTime_ >= cycle) {
            cycleTime_ = 0.0f;
            emitting_ = looping;
        }
    }
}

void ParticleSystem::Advance(float seconds) {
    glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    // Local velocities are in the object's axes, so world-down gravity has to be turned into them.
    if (simulationSpace == SimulationSpace::Local)
        gravity = GetTransform().InverseTransformDirection(gravity);
    std::erase_if(particles_, [seconds](Particle& particle) {
        particle.age += seconds;
        return particle.age >= particle.lifetime;
    });
    for (Particle& particle : particles_) {
        // Velocity changes before position, so a step uses the new speed: 2 upwards with
        // gravityModifier 1 over 0.1 seconds becomes 1.019 and moves the particle 0.1019.
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
    }
}

void ParticleSystem::EmitOver(float from, float to) {
    for (const ParticleBurst& burst : bursts) {
        // The half-open range fires a burst on a step boundary once, in the later step. A burst
        // timed exactly at the cycle's end falls outside it.
        if (burst.time >= from && burst.time < to)
            Emit(burst.count);
    }
    // The fraction is carried between steps so that low rates still emit. At 10 per second and
    // 0.016 second steps, each adds 0.16; the seventh reaches 1.12, spawning one and keeping 0.12.
    emitCarry_ += std::max(rateOverTime, 0.0f) * (to - from);
    const float whole = std::floor(emitCarry_);
    emitCarry_ -= whole;
    // Capped while still a float, because converting a value too large for int is undefined.
    Emit(static_cast<int>(std::min(whole, static_cast<float>(std::max(maxParticles, 0)))));
}

// The order of random draws here is part of what a seed reproduces: heading, speed, lifetime,
// size, then offset. Reordering them changes seeded effects.
void ParticleSystem::SpawnOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles)
        return;
    Particle particle;
    const glm::vec3 heading = ConeDirection();
    const float speed = Draw(startSpeed);
    particle.lifetime = std::max(Draw(startLifetime), kShortestLife);
    particle.startSize = Draw(startSize);
    particle.startColor = startColor;
    particle.position = heading * (shapeRadius * random_.Value());
    particle.velocity = heading * speed;
    if (simulationSpace == SimulationSpace::World) {
        // Converted once at birth, so later movement of the object leaves the particle behind.
        particle.position = GetTransform().TransformPoint(particle.position);
        particle.velocity = GetTransform().TransformDirection(particle.velocity);
    }
    particles_.push_back(particle);
}

glm::vec3 ParticleSystem::ConeDirection() {
    const float length = glm::length(direction);
    const glm::vec3 axis = length > 0.0f ? direction / length : glm::vec3(0, 1, 0);
    const float half = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
    // Drawing the cosine evenly, not the angle, avoids crowding headings around the axis. With a
    // half angle of 60 degrees, a draw of 0.5 gives 0.75, about 41 degrees.
    const float cosTheta = 1.0f + (std::cos(half) - 1.0f) * random_.Value();
    // Rounding could push the difference just below zero, where the square root is NaN.
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = 2.0f * std::numbers::pi_v<float> * random_.Value();
    const glm::vec3 u = AnyPerpendicular(axis);
    const glm::vec3 v = glm::cross(axis, u);
    return axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

std::uint64_t ParticleSystem::SeedFromWorld() {
    return static_cast<std::uint64_t>(World().Random().Range(1, INT_MAX));
}

float ParticleSystem::Draw(const ParticleRange& range) {
    // A fixed range takes nothing from the generator, so widening one shifts all later draws.
    return range.min == range.max ? range.min : random_.Range(range.min, range.max);
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return simulationSpace == SimulationSpace::World
               ? particle.position
               : GetTransform().TransformPoint(particle.position);
}

glm::vec4 ParticleSystem::ColorOf(const Particle& particle) const {
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    return particle.startColor * glm::mix(glm::vec4(1.0f), endColor, t);
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    // With endSize 3, a particle halfway through its life is drawn at twice its start size.
    return particle.startSize * (1.0f + (endSize - 1.0f) * t);
}

}  // namespace Engine
