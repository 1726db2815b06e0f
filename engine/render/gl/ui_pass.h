#pragma once

// Internal to the renderer.
#include "engine/render/gl/gl_api.h"

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gpu_texture_cache.h"
#include "engine/render/gl/quad_stream.h"
#include "engine/ui/ui_draw_list.h"

namespace Engine {

/// Draws the interface's quads over the frame in list order with alpha blending, one draw per
/// run of quads that share a texture and a clip rectangle.
class UiPass {
public:
    UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    void Draw(const UiDrawList& list, glm::ivec2 screen, GpuTextureCache& textures);

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    struct Batch {
        GpuTexture texture;
        glm::ivec4 scissor;  // x, y, width, height; width 0 for none
        GLsizei firstQuad;
        GLsizei quadCount;
    };

    void Build(const UiDrawList& list, GpuTextureCache& textures);
    void AppendQuad(const UiQuad& quad);
    void DrawBatch(const Batch& batch) const;

    GlProgram program_;
    GLint screen_, texture_, alphaMask_;
    QuadStream stream_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace Engine
