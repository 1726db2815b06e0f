#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/mesh_renderer.h"

namespace Engine {

/// A mesh renderer that draws its mesh's blend shapes at their weights: the offsets are added
/// on the CPU into a copy of the mesh, made again only when a weight or the mesh changes. With
/// every weight at 0 it draws the mesh itself. Characters are animated by rigid parts, so there
/// are no bones.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    using MeshRenderer::MeshRenderer;

    /// The blend shapes of Mesh(); 0 with no mesh.
    int BlendShapeCount() const;
    /// The index of the shape named `name`, or -1.
    int BlendShapeIndex(std::string_view name) const;
    /// Throws std::out_of_range unless 0 <= index < BlendShapeCount().
    float GetBlendShapeWeight(int index) const;
    /// 0 shows none of the shape, 100 all of it; weights past 100 (or below 0) push further the
    /// same way. A weight that is not a finite number is taken as 0. Throws std::out_of_range
    /// unless 0 <= index < BlendShapeCount().
    void SetBlendShapeWeight(int index, float weight);

    /// The mesh as drawn: positions (and normals) with the weighted offsets added. A mesh whose
    /// arrays disagree is returned as it is, for the renderer to refuse and report.
    std::shared_ptr<const Engine::Mesh> BakedMesh() const;
    std::shared_ptr<const Engine::Mesh> DrawnMesh() const override { return BakedMesh(); }

private:
    void RequireIndex(int index) const;
    bool AnyWeight(std::size_t count) const;
    void Bake(const Engine::Mesh& source) const;

    std::vector<float> weights_;
    mutable std::shared_ptr<Engine::Mesh> baked_;
    mutable std::weak_ptr<const Engine::Mesh> bakedFrom_;
    mutable std::uint64_t bakedVersion_ = 0;
    mutable bool dirty_ = true;
};

}  // namespace Engine
