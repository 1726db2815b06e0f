/*
 * Adds the weighted blend shape offsets to a copy of the mesh on the CPU and hands that copy out
 * for drawing. SetBlendShapeWeight only stores a weight and marks the copy stale; the work waits
 * for BakedMesh, which calls Bake when the weights, the source mesh or its version have changed.
 * The weights array grows on demand, so it may be shorter than the mesh's shape list, or longer
 * after a change of mesh, and loops over it are bounded by both.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

int SkinnedMeshRenderer::BlendShapeCount() const {
    return Mesh() ? Mesh()->BlendShapeCount() : 0;
}

int SkinnedMeshRenderer::BlendShapeIndex(std::string_view name) const {
    return Mesh() ? Mesh()->BlendShapeIndex(name) : -1;
}

void SkinnedMeshRenderer::RequireIndex(int index) const {
    if (index < 0 || index >= BlendShapeCount())
        throw std::out_of_range("SkinnedMeshRenderer: blend shape " + std::to_string(index) +
                                " of " + std::to_string(BlendShapeCount()));
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    RequireIndex(index);
    const auto at = static_cast<std::size_t>(index);
    return at < weights_.size() ? weights_[at] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    RequireIndex(index);
    const auto at = static_cast<std::size_t>(index);
    // New entries in between become 0, which is what GetBlendShapeWeight already reports for them.
    if (weights_.size() <= at)
        weights_.resize(at + 1, 0.0f);
    // Replaced before the comparison below: a stored NaN would differ from itself and force a new
    // bake each time.
    const float value = std::isfinite(weight) ? weight : 0.0f;
    if (weights_[at] != value)
        dirty_ = true;
    weights_[at] = value;
}

bool SkinnedMeshRenderer::AnyWeight(std::size_t count) const {
    for (std::size_t i = 0; i < count && i < weights_.size(); ++i) {
        if (weights_[i] != 0.0f)
            return true;
    }
    return false;
}

std::shared_ptr<const Engine::Mesh> SkinnedMeshRenderer::BakedMesh() const {
    const std::shared_ptr<const Engine::Mesh>& source = Mesh();
    if (!source || !AnyWeight(source->blendShapes.size()))
        return source;
    // Bake indexes the offset arrays by vertex without checks, so their lengths must be proven
    // equal first.
    try {
        source->Validate();
    } catch (const std::invalid_argument&) {
        return source;
    }
    // An expired bakedFrom_ locks to null, so a new mesh at a freed one's address is not mistaken
    // for it.
    const bool same = bakedFrom_.lock() == source && bakedVersion_ == source->Version();
    if (!baked_ || !same || dirty_)
        Bake(*source);
    bakedFrom_ = source;
    bakedVersion_ = source->Version();
    dirty_ = false;
    return baked_;
}

void SkinnedMeshRenderer::Bake(const Engine::Mesh& source) const {
    if (!baked_)
        baked_ = std::make_shared<Engine::Mesh>();
    // The same object is refilled, so pointers handed out earlier see the new shape too.
    Engine::Mesh& mesh = *baked_;
    mesh.name = source.name + " (Baked)";
    mesh.positions = source.positions;
    mesh.normals = source.normals;
    mesh.uvs = source.uvs;
    mesh.colors = source.colors;
    mesh.indices = source.indices;
    bool bentNormals = false;
    for (std::size_t s = 0; s < source.blendShapes.size() && s < weights_.size(); ++s) {
        const BlendShape& shape = source.blendShapes[s];
        const float w = weights_[s] / 100.0f;
        for (std::size_t v = 0; v < mesh.positions.size(); ++v)
            mesh.positions[v] += shape.deltaPositions[v] * w;
        for (std::size_t v = 0; v < shape.deltaNormals.size(); ++v)
            mesh.normals[v] += shape.deltaNormals[v] * w;
        bentNormals = bentNormals || (!shape.deltaNormals.empty() && w != 0.0f);
    }
    if (bentNormals) {
        // A zero-length normal stays as it is, since normalising it would divide by zero.
        for (glm::vec3& normal : mesh.normals)
            normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : normal;
    }
    mesh.Touch();
}

}  // namespace Engine
