#include "app/scenes/scene_parts.h"

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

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

Engine::ParticleSystem& AddBurst(Engine::SceneObject& object, const BurstLook& look) {
    auto& system = object.AddComponent<Engine::ParticleSystem>();
    system.duration = look.lifetime;
    system.rateOverTime = 0.0f;
    system.bursts = {{0.0f, look.count}};
    system.startLifetime = {look.lifetime * 0.6f, look.lifetime};
    system.startSpeed = {look.speed * 0.5f, look.speed};
    system.startSize = {look.size * 0.6f, look.size};
    system.startColor = look.colour;
    system.endSize = 0.4f;
    system.gravityModifier = look.gravity;
    system.coneAngle = look.coneAngle;
    system.simulationSpace = Engine::SimulationSpace::World;
    system.deactivateWhenDone = true;
    return system;
}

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

Engine::TrackKey CustomKey(const std::string& name) {
    return Engine::TrackKey{"", Engine::TrackProperty::CUSTOM, name};
}

}  // namespace App
