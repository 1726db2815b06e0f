#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/render/image.h"

namespace Engine {

/// How particles mix with what is behind them.
enum class ParticleBlend { Alpha, Additive };
/// Where live particles are kept: moving with the emitter's object, or left in the world.
enum class SimulationSpace { Local, World };

/// A value drawn anew for every particle, uniformly between `min` and `max`.
struct ParticleRange {
    float min = 1.0f;
    float max = 1.0f;
};

/// `count` particles at once when the cycle reaches `time` seconds.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
};

/// One live particle. Position and velocity are in the system's simulation space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 1.0f;
    glm::vec4 startColor{1.0f};
};

/// A burst or stream of small camera-facing quads, simulated on the CPU every frame with scaled
/// time and drawn unlit in the transparent pass, one draw call per system. A cycle lasts
/// `duration` seconds: emission at `rateOverTime` plus the bursts, then the cycle repeats when
/// looping or emission ends. Particles leave along `direction` (the object's own axes) within a
/// cone, live their lifetime, fall with gravity times `gravityModifier`, and fade from their
/// start colour towards start colour times `endColor` (and size times `endSize`).
///
/// Chance comes from a generator seeded at every Play: from `seed`, or when that is 0 from the
/// world's Random, so a seeded run replays exactly.
class ParticleSystem : public Component {
public:
    float duration = 1.0f;
    bool looping = false;
    /// Particles per second over the cycle.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    /// Emission that would pass this many live particles is dropped.
    int maxParticles = 200;

    ParticleRange startLifetime{1.0f, 1.0f};
    /// World units per second.
    ParticleRange startSpeed{2.0f, 2.0f};
    /// Quad width in world units.
    ParticleRange startSize{0.2f, 0.2f};
    glm::vec4 startColor{1.0f};
    /// Multiplies the start colour at the end of a particle's life (the default fades it out).
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    /// Multiplies the start size at the end of a particle's life.
    float endSize = 1.0f;
    /// Times the standard gravity, 9.81 down the world's y.
    float gravityModifier = 0.0f;

    /// The centre of the cone, in the object's axes (need not be unit length).
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    /// Half the cone's opening, degrees (0: a straight jet, 180: every way).
    float coneAngle = 25.0f;
    /// Particles start up to this far from the object along their direction.
    float shapeRadius = 0.0f;

    SimulationSpace simulationSpace = SimulationSpace::Local;
    ParticleBlend blend = ParticleBlend::Alpha;
    /// Empty: a soft round dot.
    std::shared_ptr<const Image> texture;
    /// 0: seeded from the world's Random at every Play.
    std::uint32_t seed = 0;

    /// Plays whenever the component is enabled (and its object activated).
    bool playOnEnable = true;
    /// Deactivates the object once it has stopped emitting and no particle of it, or of a
    /// system below it, is left: a pooled effect goes back to its pool.
    bool deactivateWhenDone = false;

    /// Starts a cycle from its beginning unless already emitting; live particles stay.
    void Play(bool withChildren = true);
    /// Stops emitting; live particles live out their lifetime.
    void Stop(bool withChildren = true);
    /// Removes every live particle (emission goes on if it was on).
    void Clear(bool withChildren = true);
    /// Adds `count` particles now (within maxParticles), whether or not it is playing.
    void Emit(int count);

    /// True while emitting or while particles remain.
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    bool IsEmitting() const { return emitting_; }
    /// Seconds into the current cycle.
    float CycleTime() const { return cycleTime_; }
    std::size_t ParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    /// A particle's position in world space.
    glm::vec3 WorldPosition(const Particle& particle) const;
    glm::vec4 ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

    /// Advances by `seconds`: ages, moves and removes particles, then emits. OnUpdate calls it
    /// with the frame's scaled time.
    void Simulate(float seconds);

    /// The enabled systems on active objects of every world, in the order they were enabled.
    static const std::vector<Ref<ParticleSystem>>& ActiveSystems();

    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& call);
    void Advance(float seconds);
    void EmitOver(float from, float to);
    void SpawnOne();
    glm::vec3 ConeDirection();
    float Draw(const ParticleRange& range);
    std::uint64_t SeedFromWorld();
    bool DoneWithChildren() const;

    std::vector<Particle> particles_;
    Random random_;
    float cycleTime_ = 0.0f;
    float emitCarry_ = 0.0f;
    bool emitting_ = false;
    bool playedSinceDone_ = false;
};

}  // namespace Engine
