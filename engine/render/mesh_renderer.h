#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace Engine {

/// Draws a mesh with a material at its object's transform, while it is enabled and its object
/// is active. With no material it draws with a plain white lit one.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Engine::Mesh> mesh, std::shared_ptr<Material> material)
        : mesh_(std::move(mesh)), material_(std::move(material)) {}

    const std::shared_ptr<const Engine::Mesh>& Mesh() const { return mesh_; }
    void Mesh(std::shared_ptr<const Engine::Mesh> mesh) { mesh_ = std::move(mesh); }
    /// The mesh the renderer draws: Mesh() here, a deformed copy in a skinned renderer.
    virtual std::shared_ptr<const Engine::Mesh> DrawnMesh() const { return mesh_; }

    /// The material drawn with: the shared one, or this renderer's own copy once GetMaterial
    /// has made it.
    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    /// Replaces the material (and any copy GetMaterial made) for this renderer only.
    void SharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own copy of its material, made on first use, so that changing it
    /// changes no other renderer. Later calls return the same copy.
    Material& GetMaterial();
    bool HasOwnMaterial() const { return ownsMaterial_; }

    /// The enabled renderers on active objects of every world, in the order they were enabled.
    static const std::vector<Ref<MeshRenderer>>& ActiveRenderers();

    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::shared_ptr<const Engine::Mesh> mesh_;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace Engine
