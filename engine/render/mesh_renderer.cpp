#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/core/process_state.h"

namespace Engine {

namespace {

std::vector<Ref<MeshRenderer>>& Registry() {
    static std::vector<Ref<MeshRenderer>> renderers;
    static const bool registered = [] {
        ProcessState::Register("Engine.MeshRenderer.Active", [] { renderers.clear(); });
        return true;
    }();
    (void)registered;
    return renderers;
}

}  // namespace

void MeshRenderer::SharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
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
    return Registry();
}

void MeshRenderer::OnEnabled() {
    Registry().push_back(Ref<MeshRenderer>(*this));
}

void MeshRenderer::OnDisabled() {
    auto& renderers = Registry();
    auto it = std::find(renderers.begin(), renderers.end(), Ref<MeshRenderer>(*this));
    if (it != renderers.end())
        renderers.erase(it);
}

}  // namespace Engine
