#pragma once

// Internal to the renderer: the OpenGL side of RenderSystem.
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/gl/billboard_pass.h"
#include "engine/render/gl/frame_target.h"
#include "engine/render/gl/gpu_mesh_cache.h"
#include "engine/render/gl/gpu_texture_cache.h"
#include "engine/render/gl/scene_pass.h"
#include "engine/render/gl/sky_pass.h"
#include "engine/render/gl/ui_pass.h"

namespace Engine {

class RenderBackend {
public:
    /// The 3D view is drawn with `samples` per pixel (below 2, none). The interface's program is
    /// built at once; the 3D view's with View().
    explicit RenderBackend(int samples) : target(samples) {}

    /// The passes of the 3D view, built on first use: the first frame (the consent dialog) draws
    /// only the interface and need not wait for their programs. Throws RenderError when they do
    /// not build on this driver.
    struct ViewPasses {
        SkyPass sky;
        ScenePass scene;
        BillboardPass billboards;
    };
    ViewPasses& View() {
        if (!view_)
            view_ = std::make_unique<ViewPasses>();
        return *view_;
    }

    FrameTarget target;
    GpuMeshCache meshes;
    GpuTextureCache textures;
    UiPass ui;

private:
    std::unique_ptr<ViewPasses> view_;
};

}  // namespace Engine
