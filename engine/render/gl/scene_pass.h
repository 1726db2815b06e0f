#pragma once

// Internal to the renderer.
#include "engine/render/gl/gl_api.h"

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gpu_mesh_cache.h"
#include "engine/render/gl/gpu_texture_cache.h"
#include "engine/render/material.h"

namespace Engine {

class MeshRenderer;
class World;

struct SceneLighting {
    /// The direction the light travels (unit length), and its colour times its intensity.
    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    glm::vec3 color{0.0f};
    glm::vec3 ambient{0.4f};
};

struct SceneView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
};

/// Draws the world's mesh renderers in two steps, so that the sky can go between them: the
/// opaque ones from the nearest to the farthest, then the transparent ones from the farthest to
/// the nearest.
class ScenePass {
public:
    ScenePass();
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    /// Gathers the world's renderers and draws the opaque ones, writing depth.
    void DrawOpaque(const World& world, const SceneView& view, const SceneLighting& lighting,
                    GpuMeshCache& meshes, GpuTextureCache& textures);
    /// Blends the transparent ones gathered by the last DrawOpaque over what is drawn.
    void DrawTransparent(GpuTextureCache& textures);

private:
    struct MeshProgram {
        MeshProgram(const char* fragmentSource);
        GlProgram program;
        GLint model, viewProjection, normalMatrix, mainTexTransform, color, emission;
        GLint lightDirection, lightColor, ambient, mainTex;
        // Only the gradient bar program has these; elsewhere they are -1.
        GLint overTop, gradientTop, gradientBottom, belowBottom, top, bottom;
    };
    struct DrawItem {
        const Material* material;
        const GpuMesh* mesh;
        glm::mat4 model;
        float distance;
        std::size_t order;
    };

    void Gather(const World& world, const glm::mat4& view, GpuMeshCache& meshes);
    void SetFrameUniforms(const MeshProgram& program, const SceneView& view,
                          const SceneLighting& lighting) const;
    void BeginDrawing();
    void EndDrawing();
    void DrawItems(const std::vector<DrawItem>& items, GpuTextureCache& textures);
    void DrawOne(const DrawItem& item, GpuTextureCache& textures);
    const MeshProgram& ProgramFor(const Material& material) const;
    static void SetGradientUniforms(const MeshProgram& program, const Material& material);

    MeshProgram lit_;
    MeshProgram unlit_;
    MeshProgram gradientBar_;
    GLuint sampler_ = 0;
    const MeshProgram* current_ = nullptr;
    Material fallback_;
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> transparent_;
};

}  // namespace Engine
