#include "engine/render/render_system.h"

#include <exception>
#include <stdexcept>
#include <string>

#include <glm/common.hpp>

#include "engine/camera/camera.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/render/directional_light.h"
#include "engine/render/gl/render_backend.h"
#include "engine/render/gl/window.h"
#include "engine/render/multisampling.h"
#include "engine/render/sky_material.h"
#include "engine/ui/ui_draw_source.h"

namespace Engine {

namespace {

// Frames between sweeps of the GPU copies of meshes and images that are gone.
constexpr std::uint64_t kSweepInterval = 120;

SceneLighting Lighting(const glm::vec3& ambient) {
    SceneLighting lighting;
    lighting.ambient = ambient;
    if (Ref<DirectionalLight> light = DirectionalLight::Main()) {
        lighting.direction = light->Direction();
        lighting.color = light->color * light->intensity;
    }
    return lighting;
}

BillboardCamera BillboardView(const Camera& camera, const SceneView& view, glm::ivec2 size) {
    const Transform& transform = camera.GetTransform();
    BillboardCamera billboard;
    billboard.viewProjection = view.projection * view.view;
    billboard.position = transform.Position();
    billboard.right = transform.Right();
    billboard.up = transform.Up();
    billboard.forward = transform.Forward();
    billboard.pixelsPerUnit = static_cast<float>(size.y) * 0.5f * view.projection[1][1];
    return billboard;
}

}  // namespace

RenderSystem::RenderSystem(Engine::Window& window, std::optional<int> samples) : window_(window) {
    window_.MakeCurrent();
    const int chosen = ChooseSamples(samples, window_.Renderer(), FrameTarget::MostSamples());
    if (chosen > 0)
        Log::Info("RenderSystem: " + std::to_string(chosen) + " samples per pixel");
    else if (!samples && SoftwareRenderer(window_.Renderer()))
        Log::Info("RenderSystem: no multisampling on the software renderer " + window_.Renderer());
    backend_ = std::make_unique<RenderBackend>(chosen);
}

RenderSystem::~RenderSystem() {
    window_.MakeCurrent();
    backend_.reset();
}

void RenderSystem::DrawFrame() {
    const glm::ivec2 size = window_.NoticeResize();
    // A minimised window keeps its size on some platforms, but nothing drawn into it is seen.
    if (size.x <= 0 || size.y <= 0 || window_.Minimised())
        return;
    // The second frame builds the 3D view's programs if the first did not need them, so that a
    // driver that cannot run them says so at once however long the interface stays alone.
    if (frames_ == 1)
        backend_->View();
    Draw(size);
    backend_->target.Present();
    window_.Swap();
    if (++frames_ % kSweepInterval == 0) {
        backend_->meshes.Sweep();
        backend_->textures.Sweep();
    }
}

glm::ivec2 RenderSystem::ViewSize(glm::ivec2 size) const {
    const glm::ivec2 points = window_.Size();
    if (maxViewDensity <= 0.0f || points.x <= 0 || points.y <= 0)
        return size;
    const float density = static_cast<float>(size.x) / static_cast<float>(points.x);
    if (density <= maxViewDensity)
        return size;
    return glm::ivec2(glm::round(glm::vec2(size) * (maxViewDensity / density)));
}

void RenderSystem::Draw(glm::ivec2 size) {
    backend_->target.Bind(size, ViewSize(size));
    const glm::ivec2 viewSize = backend_->target.ViewSize();
    Camera* camera = Camera::Main().TryGet();
    if (camera && &camera->World() == &World()) {
        // The pointer is in window pixels: the camera keeps them, and the view has their shape.
        camera->ViewportSize(size);
        const SceneView view{camera->ViewMatrix(), camera->ProjectionMatrix()};
        RenderBackend::ViewPasses& passes = backend_->View();
        // Clearing obeys the depth mask, which the sky pass leaves off.
        FrameTarget::ClearDepth();
        // The sky after the opaque meshes fills only what they left, before anything blends.
        passes.scene.DrawOpaque(World(), view, Lighting(ambientColor), backend_->meshes,
                                backend_->textures);
        passes.sky.Draw(SkyFromMaterial(sky, skyMaterial.get()), view.projection * view.view);
        passes.scene.DrawTransparent(backend_->textures);
        passes.billboards.Draw(World(), BillboardView(*camera, view, viewSize), backend_->textures);
    } else {
        // Interface-only scenes (the consent dialog) have no camera by design, so this is
        // information, not a warning.
        if (!warnedNoCamera_)
            Log::Info("RenderSystem: no camera is enabled; only the interface is drawn");
        warnedNoCamera_ = true;
        const SkyGradient drawn = SkyFromMaterial(sky, skyMaterial.get());
        FrameTarget::Clear(drawn.horizon);
    }
    backend_->target.Resolve();
    DrawInterface(size);
}

void RenderSystem::DrawInterface(glm::ivec2 size) {
    UiDrawSource* source = World().GetSystem<UiDrawSource>();
    if (!source)
        return;
    // A failing interface must not take the 3D view down with it.
    try {
        backend_->ui.Draw(source->BuildDrawList(size), size, backend_->textures);
    } catch (const std::exception& error) {
        Log::Error(std::string("RenderSystem: the interface was not drawn: ") + error.what());
    }
}

int RenderSystem::Samples() const {
    return backend_->target.Samples();
}

Image RenderSystem::CaptureFrame() {
    if (frames_ == 0)
        throw std::logic_error("Renderer: no frame has been drawn yet");
    window_.MakeCurrent();
    // What was shown is gone from the window once swapped, so the world is drawn once more as it
    // stands, at the last frame's size, and read before anything shows it. Drawing changes
    // nothing in the world, so this is the frame that was shown.
    Draw(backend_->target.Size());
    return backend_->target.Read();
}

}  // namespace Engine
