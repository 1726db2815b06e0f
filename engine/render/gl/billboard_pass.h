#pragma once

// Internal to the renderer.
#include "engine/render/gl/gl_api.h"

#include <array>
#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gpu_texture_cache.h"
#include "engine/render/gl/quad_stream.h"
#include "engine/render/particle_system.h"

namespace Engine {

class World;
class WorldText;

/// What the world-space quads need of the camera.
struct BillboardCamera {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    /// Screen pixels spanned by one world unit at a depth of one unit.
    float pixelsPerUnit = 1.0f;
};

/// Draws the particle systems (one draw each) and the world texts (one draw per atlas page) as
/// quads facing the camera, after the transparent meshes: back to front, unlit, depth tested
/// but not written.
class BillboardPass {
public:
    BillboardPass();
    BillboardPass(const BillboardPass&) = delete;
    BillboardPass& operator=(const BillboardPass&) = delete;

    void Draw(const World& world, const BillboardCamera& camera, GpuTextureCache& textures);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    struct Batch {
        GpuTexture texture;
        ParticleBlend blend;
        std::size_t firstQuad;
        std::size_t quadCount;
        float distance;
        /// Drawn after the rest, without the depth test.
        bool onTop = false;
    };

    void GatherParticles(const World& world, const BillboardCamera& camera,
                         GpuTextureCache& textures);
    void AppendSystem(const ParticleSystem& system, const BillboardCamera& camera);
    void GatherTexts(const World& world, const BillboardCamera& camera, GpuTextureCache& textures);
    void AppendText(WorldText& text, const BillboardCamera& camera, GpuTextureCache& textures);
    void AppendQuad(const std::array<glm::vec3, 4>& corners, glm::vec2 uvMin, glm::vec2 uvMax,
                    const glm::vec4& color);
    void DrawBatch(const Batch& batch) const;

    GlProgram program_;
    GLint viewProjection_, texture_, alphaMask_;
    QuadStream stream_;
    std::shared_ptr<const Image> dot_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<std::size_t> order_;
    std::unordered_set<std::shared_ptr<RefState>> reportedFailures_;
};

}  // namespace Engine
