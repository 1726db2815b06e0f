/*
 * Draws a list of interface quads in list order, joining neighbours that share a texture and clip
 * into one draw call. Draw has Build turn the quads into vertices and batches, has Upload copy the
 * vertices to the GPU, and then runs DrawBatch on each batch. The index pattern is the same for
 * every quad, so the index buffer is refilled only when a list outgrows it. The vertex array must
 * be bound before Upload, because the index buffer is reached through it.
 */
#include "engine/render/ui_pass.h"

#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/shader_sources.h"

namespace Engine {

namespace {

// The clip rectangle in whole pixels, covering every pixel it touches; width 0 when the quad has
// none.
glm::ivec4 Scissor(const glm::vec4& clip) {
    // Written as negated comparisons so that a NaN edge also counts as no clip.
    if (!(clip.z > clip.x) || !(clip.w > clip.y))
        return glm::ivec4(0);
    // Rounding outwards: a clip from x 10.4 to 20.2 starts at 10 and ends at 21, 11 pixels wide.
    const glm::ivec2 low(static_cast<int>(std::floor(clip.x)),
                         static_cast<int>(std::floor(clip.y)));
    const glm::ivec2 high(static_cast<int>(std::ceil(clip.z)), static_cast<int>(std::ceil(clip.w)));
    return {low, high - low};
}

void PointAttribute(GLuint slot, GLint components, std::size_t offset, GLsizei stride) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, components, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

UiPass::UiPass()
    : program_(ShaderSources::kUiVertex, ShaderSources::kUiFragment),
      screen_(program_.Uniform("uScreen")),
      texture_(program_.Uniform("uTexture")) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    // Each attribute pointer captures the buffer bound at the time of the call, so this binding
    // comes first.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    PointAttribute(0, 2, offsetof(Vertex, position), stride);
    PointAttribute(1, 2, offsetof(Vertex, uv), stride);
    PointAttribute(2, 4, offsetof(Vertex, color), stride);
    // This binding is stored in the vertex array, so it has to be made before the array is
    // unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);
    glGenSamplers(1, &sampler_);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

UiPass::~UiPass() {
    glDeleteSamplers(1, &sampler_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void UiPass::Draw(const UiDrawList& list, glm::ivec2 screen, GpuTextureCache& textures) {
    if (list.quads.empty())
        return;
    Build(list, textures);
    glBindVertexArray(vertexArray_);
    Upload();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that coverage adds up in the target: 0.5 drawn over 0.5
    // gives 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(screen_, static_cast<float>(screen.x), static_cast<float>(screen.y));
    glUniform1i(texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    // A bound sampler overrides the filter and wrap settings of the textures themselves.
    glBindSampler(0, sampler_);
    for (const Batch& batch : batches_)
        DrawBatch(batch);
    // The last batch may have left the scissor on. A sampler left bound would affect later draws
    // on this unit, and a depth mask left off would also stop depth clears. Depth test, culling
    // and blending stay as set above.
    glDisable(GL_SCISSOR_TEST);
    glBindSampler(0, 0);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

void UiPass::Build(const UiDrawList& list, GpuTextureCache& textures) {
    vertices_.clear();
    batches_.clear();
    for (const UiQuad& quad : list.quads) {
        const GLuint texture = textures.Get(quad.image);
        const glm::ivec4 scissor = Scissor(quad.clip);
        const auto index = static_cast<GLsizei>(vertices_.size() / 4);
        // Only the last batch is a candidate: joining an earlier one would paint this quad beneath
        // those in between.
        if (batches_.empty() || batches_.back().texture != texture ||
            batches_.back().scissor != scissor)
            batches_.push_back({texture, scissor, index, 0});
        ++batches_.back().quadCount;
        AppendQuad(quad);
    }
}

void UiPass::AppendQuad(const UiQuad& quad) {
    // The corners run around the quad from min, the order that the index pattern in EnsureIndices
    // relies on.
    vertices_.push_back({quad.min, quad.uvMin, quad.color});
    vertices_.push_back({{quad.max.x, quad.min.y}, {quad.uvMax.x, quad.uvMin.y}, quad.color});
    vertices_.push_back({quad.max, quad.uvMax, quad.color});
    vertices_.push_back({{quad.min.x, quad.max.y}, {quad.uvMin.x, quad.uvMax.y}, quad.color});
}

void UiPass::Upload() {
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // vertexBytes_ is the buffer's capacity. Doubling the need spares a reallocation for each
    // small growth: 100 quads reserve room for 200.
    if (bytes > vertexBytes_) {
        vertexBytes_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes_), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    EnsureIndices(vertices_.size() / 4);
}

// Writes to the index buffer of the bound vertex array. Quad 1 gets the indices 4, 5, 6 and 4, 6,
// 7.
void UiPass::EnsureIndices(std::size_t quads) {
    if (quads <= indexQuads_)
        return;
    indexQuads_ = quads * 2;
    indices_.clear();
    for (std::size_t q = 0; q < indexQuads_; ++q) {
        const auto base = static_cast<GLuint>(q * 4);
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(GLuint)),
                 indices_.data(), GL_STATIC_DRAW);
}

void UiPass::DrawBatch(const Batch& batch) const {
    if (batch.scissor.z > 0) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(batch.scissor.x, batch.scissor.y, batch.scissor.z, batch.scissor.w);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    // The offset is in bytes: a batch starting at quad 3 begins 3 * 6 * 4 = 72 bytes in.
    const auto offset = static_cast<std::size_t>(batch.firstQuad) * 6 * sizeof(GLuint);
    glDrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(offset));
}

}  // namespace Engine
