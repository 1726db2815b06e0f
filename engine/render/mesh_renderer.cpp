/*
 * Keeps the set of enabled renderers up to date and gives a renderer a private material on demand,
 * with ownsMaterial_ telling whether material_ is that private copy.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/active_set.h"

namespace Engine {

namespace {

ActiveSet<MeshRenderer>& ActiveRenderersSet() {
    static ActiveSet<MeshRenderer> renderers("Engine.MeshRenderer.Active");
    return renderers;
}

}  // namespace

void MeshRenderer::SharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // The next GetMaterial call must copy again, or it would edit the material just shared.
    ownsMaterial_ = false;
}

Material& MeshRenderer::GetMaterial() {
    if (!ownsMaterial_) {
        material_ =
            material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        material_->name += " (Instance)";
        ownsMaterial_ = true;
    }
    return *material_;
}

const std::vector<Ref<MeshRenderer>>& MeshRenderer::ActiveRenderers() {
    return ActiveRenderersSet().Members();
}

void MeshRenderer::OnEnabled() {
    ActiveRenderersSet().Add(*this);
}

void MeshRenderer::OnDisabled() {
    ActiveRenderersSet().Remove(*this);
}

}  // namespace Engine
