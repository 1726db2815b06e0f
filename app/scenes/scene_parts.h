#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"

namespace App {

/// A shared lit material of one colour.
std::shared_ptr<Engine::Material> LitColour(const std::string& name, glm::vec4 colour);
/// A shared unlit material of one colour, for glows and markers that ignore the light.
std::shared_ptr<Engine::Material> UnlitColour(const std::string& name, glm::vec4 colour);

/// A child of `parent` drawn with `mesh` and `material` at a local position and scale.
Engine::SceneObject& AddMeshChild(Engine::SceneObject& parent, const std::string& name,
                                  std::shared_ptr<const Engine::Mesh> mesh,
                                  std::shared_ptr<Engine::Material> material,
                                  glm::vec3 localPosition = glm::vec3(0.0f),
                                  glm::vec3 localScale = glm::vec3(1.0f));

/// The upright body of a character (the player or an enemy): a capsule that neither falls nor
/// turns under physics and never sleeps, since the character's own code moves it every step.
void AddCharacterBody(Engine::SceneObject& root);

/// A soft dark disc of `radius` lying under `parent` at local height `height`: the shadow of
/// whatever stands there, cheap enough for every character, item and pickup.
Engine::SceneObject& AddBlobShadow(Engine::SceneObject& parent, float radius, float height = 0.03f);

/// How a one-shot burst of particles looks.
struct BurstLook {
    glm::vec4 colour{1.0f};
    int count = 16;
    float speed = 3.0f;
    float size = 0.2f;
    float lifetime = 0.5f;
    float gravity = 0.0f;
    float coneAngle = 180.0f;
};

/// Sizes its object's burst as the player's motion setting asks, each time it is shown and
/// before the burst plays: in full, or with reduced motion a third of the sparks for half as
/// long. It must come before the ParticleSystem on the object, whose enabling plays it.
class CalmBurst : public Engine::Component {
public:
    static constexpr float kCountShare = 1.0f / 3.0f;
    static constexpr float kTimeShare = 0.5f;
    BurstLook look;

    void OnEnabled() override;
};

/// One burst at once, played on enable unless `playOnEnable` is cleared afterwards; the object
/// puts itself away once its particles are gone, so that a pooled effect returns to its pool.
Engine::ParticleSystem& AddBurst(Engine::SceneObject& object, const BurstLook& look);

/// A clip of `seconds` whose track at `path` swings between `from` and `to` and back (looping).
std::shared_ptr<Engine::AnimationClip> SwingClip(const std::string& name, float seconds,
                                                 Engine::TrackKey key, Engine::PoseValue from,
                                                 Engine::PoseValue to);

/// A turn of `degrees` about the model's sideways (x) axis: a lean forward, an arm's swing.
glm::quat Pitch(float degrees);

/// The key of a custom float property of the animator's own object.
Engine::TrackKey CustomKey(const std::string& name);

}  // namespace App
