/*
 * Draws interface quads in list order, merging neighbours with the same texture and clip into one
 * draw call. Draw has Build fill the vertex and batch lists, uploads all vertices at once, sets
 * the state for blending without depth, and lets DrawBatch draw the range of quads of each batch.
 * Afterwards it resets scissor, sampler, vertex array and depth writes, but leaves blending on and
 * depth testing off.
 */
#include "engine/render/gl/ui_pass.h"

#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/shader_sources.h"

namespace Engine {

namespace {

// The clip rectangle in whole pixels, covering every pixel it touches; width 0 when the quad has
// none.
glm::ivec4 Scissor(const glm::vec4& clip) {
    // Written as negated comparisons so that a NaN edge also counts as no clip.
    if (!(clip.z > clip.x) || !(clip.w > clip.y))
        return glm::ivec4(0);
    const glm::ivec2 low(static_cast<int>(std::floor(clip.x)),
                         static_cast<int>(std::floor(clip.y)));
    // An x range of 10.2 to 20.5 becomes 10 to 21, a width of 11.
    const glm::ivec2 high(static_cast<int>(std::ceil(clip.z)), static_cast<int>(std::ceil(clip.w)));
    return {low, high - low};
}

}  // namespace

UiPass::UiPass()
    : program_(ShaderSources::kUiVertex, ShaderSources::kUiFragment),
      screen_(program_.Uniform("uScreen")),
      texture_(program_.Uniform("uTexture")),
      alphaMask_(program_.Uniform("uAlphaMask")),
      stream_(static_cast<GLsizei>(sizeof(Vertex)), {{0, 2, offsetof(Vertex, position)},
                                                     {1, 2, offsetof(Vertex, uv)},
                                                     {2, 4, offsetof(Vertex, color)}}) {}

void UiPass::Draw(const UiDrawList& list, glm::ivec2 screen, GpuTextureCache& textures) {
    if (list.quads.empty())
        return;
    Build(list, textures);
    stream_.Upload(vertices_);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(screen_, static_cast<float>(screen.x), static_cast<float>(screen.y));
    glUniform1i(texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, stream_.Sampler());
    for (const Batch& batch : batches_)
        DrawBatch(batch);
    glDisable(GL_SCISSOR_TEST);
    glBindSampler(0, 0);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

void UiPass::Build(const UiDrawList& list, GpuTextureCache& textures) {
    vertices_.clear();
    batches_.clear();
    for (const UiQuad& quad : list.quads) {
        const GpuTexture texture = textures.Get(quad.image);
        const glm::ivec4 scissor = Scissor(quad.clip);
        const auto index = static_cast<GLsizei>(vertices_.size() / 4);
        // Only the last batch is compared, because blending needs the list order kept: textures A,
        // A, B, A under one clip give three batches of 2, 1 and 1 quads.
        if (batches_.empty() || batches_.back().texture != texture ||
            batches_.back().scissor != scissor)
            batches_.push_back({texture, scissor, index, 0});
        ++batches_.back().quadCount;
        AppendQuad(quad);
    }
}

void UiPass::AppendQuad(const UiQuad& quad) {
    // The corners go round the edge from min, to match the index pattern of QuadStream, which
    // splits the quad along the diagonal from min to max.
    vertices_.push_back({quad.min, quad.uvMin, quad.color});
    vertices_.push_back({{quad.max.x, quad.min.y}, {quad.uvMax.x, quad.uvMin.y}, quad.color});
    vertices_.push_back({quad.max, quad.uvMax, quad.color});
    vertices_.push_back({{quad.min.x, quad.max.y}, {quad.uvMin.x, quad.uvMax.y}, quad.color});
}

void UiPass::DrawBatch(const Batch& batch) const {
    if (batch.scissor.z > 0) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(batch.scissor.x, batch.scissor.y, batch.scissor.z, batch.scissor.w);
    } else {
        // The test may still be on from a clipped batch before, so an unclipped one has to turn it
        // off.
        glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, batch.texture.id);
    glUniform1i(alphaMask_, batch.texture.alphaMask ? 1 : 0);
    stream_.DrawQuads(batch.firstQuad, batch.quadCount);
}

}  // namespace Engine
