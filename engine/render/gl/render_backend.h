#pragma once

// Internal to the renderer: the OpenGL side of RenderSystem.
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
    /// Builds every program at once, so a driver that cannot run them fails at start-up. The 3D
    /// view is drawn with `samples` per pixel (below 2, none).
    explicit RenderBackend(int samples) : target(samples) {}

    FrameTarget target;
    GpuMeshCache meshes;
    GpuTextureCache textures;
    SkyPass sky;
    ScenePass scene;
    BillboardPass billboards;
    UiPass ui;
};

}  // namespace Engine
