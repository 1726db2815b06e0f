/*
 * Supplies small building blocks for scenes: coloured materials, a character's physics body, mesh
 * children, soft ground shadows, one-shot particle bursts and helpers for animation clips. Most
 * build fresh objects at each call, but the shadow's material and mesh are shared. A burst pairs a
 * particle system with a CalmBurst that keeps the look it was made from and sizes the system again
 * whenever it is enabled.
 */
#include "app/scenes/scene_parts.h"

#include <algorithm>
#include <cstdint>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/image.h"
#include "engine/render/mesh_renderer.h"
#include "game/presentation/player_options.h"

namespace App {

std::shared_ptr<Engine::Material> LitColour(const std::string& name, glm::vec4 colour) {
    auto material = std::make_shared<Engine::Material>(name, Engine::ShaderKind::Lit);
    material->SetColor("_Color", colour);
    return material;
}

std::shared_ptr<Engine::Material> UnlitColour(const std::string& name, glm::vec4 colour) {
    auto material = std::make_shared<Engine::Material>(name, Engine::ShaderKind::Unlit);
    material->SetColor("_Color", colour);
    return material;
}

// The capsule's centre lies at half its 1.8 height, which puts its foot at the object's origin.
// Frozen rotation keeps collisions from tipping it over, and without gravity its height is left to
// whatever moves it.
void AddCharacterBody(Engine::SceneObject& root) {
    auto& body = root.AddComponent<Engine::Body>();
    body.FreezeRotation(true);
    body.useGravity = false;
    body.neverSleeps = true;
    root.AddComponent<Engine::Collider>().SetCapsule(0.38f, 1.8f, {0.0f, 0.9f, 0.0f});
}

Engine::SceneObject& AddMeshChild(Engine::SceneObject& parent, const std::string& name,
                                  std::shared_ptr<const Engine::Mesh> mesh,
                                  std::shared_ptr<Engine::Material> material,
                                  glm::vec3 localPosition, glm::vec3 localScale) {
    Engine::SceneObject& child = parent.Scene().CreateObject(name, &parent.GetTransform());
    child.GetTransform().LocalPosition(localPosition);
    child.GetTransform().LocalScale(localScale);
    child.AddComponent<Engine::MeshRenderer>(std::move(mesh), std::move(material));
    return child;
}

Engine::SceneObject& AddBlobShadow(Engine::SceneObject& parent, float radius, float height) {
    // Built at the first call and shared by all blob shadows after it, so changing this material
    // changes every one of them.
    static const auto material = [] {
        constexpr int kSize = 32;
        auto image = std::make_shared<Engine::Image>(kSize, kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Samples at pixel centres, mapped to -1..1: x = 0 gives -0.96875 and x = 31 gives
                // 0.96875, which keeps the blob symmetric. Corners lie farther than 1 from the
                // middle, and the clamp below makes them fully clear.
                const glm::vec2 p((static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f,
                                  (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f);
                // Dense in the middle, fading to nothing at the rim.
                const float fade = glm::clamp(1.0f - glm::length(p), 0.0f, 1.0f);
                const auto i = (static_cast<std::size_t>(y) * kSize + x) * 4;
                image->pixels[i] = image->pixels[i + 1] = image->pixels[i + 2] = 255;
                // Full opacity is reached at a fade of 0.7, that is within 0.3 of the middle; at
                // 0.35 smoothstep gives 0.5 and the byte becomes 127.
                image->pixels[i + 3] =
                    static_cast<std::uint8_t>(255.0f * glm::smoothstep(0.0f, 0.7f, fade));
            }
        }
        auto made = std::make_shared<Engine::Material>("BlobShadow", Engine::ShaderKind::Unlit);
        made->SetColor("_Color", {0.05f, 0.04f, 0.09f, 0.42f});
        made->SetTexture("_MainTex", image);
        made->Transparent(true);
        return made;
    }();
    static const auto disc = Engine::Mesh::Plane(glm::vec2(1.0f));
    // The plane is scaled to the shadow's diameter: a radius of 0.5 gives a scale of 1.
    return AddMeshChild(parent, "Shadow", disc, material, {0.0f, height, 0.0f},
                        {2.0f * radius, 1.0f, 2.0f * radius});
}

namespace {

// The burst's length and count: the look's own, or its calm share.
void SizeBurst(Engine::ParticleSystem& system, const BurstLook& look, bool calm) {
    const float lifetime = calm ? look.lifetime * CalmBurst::kTimeShare : look.lifetime;
    // The cast drops fractions, so a calm share of 0.8 particles would become 0; the floor of 1
    // keeps a calm burst visible.
    const int count =
        calm
            ? std::max(1, static_cast<int>(static_cast<float>(look.count) * CalmBurst::kCountShare))
            : look.count;
    system.duration = lifetime;
    system.bursts = {{0.0f, count}};
    // Particles live between 60% and all of the burst's length, so those launched at time 0 are
    // gone by its end.
    system.startLifetime = {lifetime * 0.6f, lifetime};
}

}  // namespace

// The option is read anew at each enabling, so a reused burst follows a changed setting. Sizes
// come from the stored look, not from the system's current values, so repeated calm runs do not
// shrink it further.
void CalmBurst::OnEnabled() {
    if (auto* system = Object().GetComponent<Engine::ParticleSystem>())
        SizeBurst(*system, look, Game::PlayerOptions::ReducedMotion());
}

Engine::ParticleSystem& AddBurst(Engine::SceneObject& object, const BurstLook& look) {
    object.AddComponent<CalmBurst>().look = look;
    auto& system = object.AddComponent<Engine::ParticleSystem>();
    SizeBurst(system, look, false);
    // No steady emission: all particles come from the single burst at time 0.
    system.rateOverTime = 0.0f;
    system.startSpeed = {look.speed * 0.5f, look.speed};
    system.startSize = {look.size * 0.6f, look.size};
    system.startColor = look.colour;
    system.endSize = 0.4f;
    system.gravityModifier = look.gravity;
    system.coneAngle = look.coneAngle;
    // Particles already launched stay on their course when the object moves.
    system.simulationSpace = Engine::SimulationSpace::World;
    system.deactivateWhenDone = true;
    return system;
}

// The first and last keys hold the same value, so the looping clip repeats without a jump. With
// 0.8 seconds it reaches `to` at 0.4 and is back at `from` at 0.8.
std::shared_ptr<Engine::AnimationClip> SwingClip(const std::string& name, float seconds,
                                                 Engine::TrackKey key, Engine::PoseValue from,
                                                 Engine::PoseValue to) {
    auto clip = std::make_shared<Engine::AnimationClip>(name, true);
    clip->AddTrack(std::move(key)).Add(0.0f, from).Add(seconds * 0.5f, to).Add(seconds, from);
    clip->Length(seconds);
    return clip;
}

glm::quat Pitch(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
}

// The name must match the one given to the animator's BindProperty, as "mergeUi" does in the phase
// cycle.
Engine::TrackKey CustomKey(const std::string& name) {
    return Engine::TrackKey{"", Engine::TrackProperty::CUSTOM, name};
}

}  // namespace App
