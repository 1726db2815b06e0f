/*
 * Turns particles and world texts into camera-facing quads and draws them in sorted batches. Draw
 * first gathers on the CPU: a particle system, or a run of glyphs on one page, adds a batch that
 * names a range of quads in the shared vertex list. The batches are then sorted, the vertices
 * uploaded once, and each range drawn with its own texture and blend mode. Batches refer to quads
 * by index, so sorting them moves no vertices.
 */
#include "engine/render/gl/billboard_pass.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/platform/log.h"
#include "engine/render/gl/shader_sources.h"
#include "engine/render/world_text.h"

namespace Engine {

namespace {

constexpr int kDotSize = 32;

// White, opaque in its inner half and fading to nothing at the rim.
std::shared_ptr<const Image> MakeDot() {
    auto dot = std::make_shared<Image>(kDotSize, kDotSize);
    const float half = kDotSize * 0.5f;
    for (int y = 0; y < kDotSize; ++y) {
        for (int x = 0; x < kDotSize; ++x) {
            const float r = glm::length(glm::vec2(x + 0.5f - half, y + 0.5f - half)) / half;
            // With r the distance from the centre over the radius, r = 0.5 gives 1, r = 0.75 gives
            // 0.5 (stored as 128) and the corners, where r exceeds 1, clamp to 0.
            const float alpha = std::clamp(2.0f - 2.0f * r, 0.0f, 1.0f);
            // Only the alpha byte is written; the colour bytes stay as the Image constructor left
            // them.
            dot->pixels[(static_cast<std::size_t>(y) * kDotSize + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    return dot;
}

// Distance along the view direction, not straight-line distance: it is negative behind the camera
// and equal for points on a plane parallel to the screen.
float Depth(const BillboardCamera& camera, const glm::vec3& point) {
    return glm::dot(point - camera.position, camera.forward);
}

}  // namespace

BillboardPass::BillboardPass()
    : program_(ShaderSources::kBillboardVertex, ShaderSources::kUiFragment),
      viewProjection_(program_.Uniform("uViewProjection")),
      texture_(program_.Uniform("uTexture")),
      alphaMask_(program_.Uniform("uAlphaMask")),
      stream_(static_cast<GLsizei>(sizeof(Vertex)), {{0, 3, offsetof(Vertex, position)},
                                                     {1, 2, offsetof(Vertex, uv)},
                                                     {2, 4, offsetof(Vertex, color)}}),
      dot_(MakeDot()) {}

void BillboardPass::Draw(const World& world, const BillboardCamera& camera,
                         GpuTextureCache& textures) {
    // Both lists are members, refilled on each call; firstQuad indexes into vertices_, so the two
    // must be cleared together.
    vertices_.clear();
    batches_.clear();
    GatherParticles(world, camera, textures);
    GatherTexts(world, camera, textures);
    if (batches_.empty())
        return;
    // Batches on top go last, and within each group the farthest comes first. The sort must be
    // stable: batches of one text share a distance, and its outline has to stay ahead of its fill.
    std::stable_sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
        if (a.onTop != b.onTop)
            return b.onTop;
        return a.distance > b.distance;
    });
    stream_.Upload(vertices_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Blended quads must not hide one another through the depth buffer, so they test against it
    // without writing.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(camera.viewProjection));
    glUniform1i(texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, stream_.Sampler());
    // Mirrors the GL state set above. As the sort puts on-top batches last, the test is switched
    // off at most once.
    bool depthTest = true;
    for (const Batch& batch : batches_) {
        if (batch.onTop == depthTest) {
            depthTest = !batch.onTop;
            if (depthTest)
                glEnable(GL_DEPTH_TEST);
            else
                glDisable(GL_DEPTH_TEST);
        }
        DrawBatch(batch);
    }
    glEnable(GL_DEPTH_TEST);
    glBindSampler(0, 0);
    glBindVertexArray(0);
    // The depth mask also governs glClear, so leaving it off would keep a later depth clear from
    // working.
    glDepthMask(GL_TRUE);
}

void BillboardPass::GatherParticles(const World& world, const BillboardCamera& camera,
                                    GpuTextureCache& textures) {
    for (const Ref<ParticleSystem>& ref : ParticleSystem::ActiveSystems()) {
        const ParticleSystem* system = ref.TryGet();
        if (!system || &system->World() != &world || !system->IsActiveAndEnabled() ||
            system->ParticleCount() == 0)
            continue;
        const GpuTexture texture = textures.Get(system->texture ? system->texture : dot_);
        // One distance stands for the whole system, so two overlapping systems are layered as
        // wholes, not particle by particle.
        const float distance = Depth(camera, system->GetTransform().Position());
        // The batch is opened with no quads and its count filled in after AppendSystem. After a
        // first system of 10 particles, the next one starts at quad 10, which is vertex 40.
        batches_.push_back({texture, system->blend, vertices_.size() / 4, 0, distance});
        AppendSystem(*system, camera);
        batches_.back().quadCount = vertices_.size() / 4 - batches_.back().firstQuad;
    }
}

void BillboardPass::AppendSystem(const ParticleSystem& system, const BillboardCamera& camera) {
    const std::vector<Particle>& particles = system.Particles();
    std::vector<glm::vec3> positions;
    std::vector<float> depths;
    // Indices are sorted instead of particles, because the system is const and positions and
    // depths are looked up by the same index.
    order_.clear();
    for (std::size_t i = 0; i < particles.size(); ++i) {
        positions.push_back(system.WorldPosition(particles[i]));
        depths.push_back(Depth(camera, positions.back()));
        order_.push_back(i);
    }
    // Far to near, so that alpha-blended particles cover the ones behind them.
    std::stable_sort(order_.begin(), order_.end(),
                     [&](std::size_t a, std::size_t b) { return depths[a] > depths[b]; });
    for (std::size_t i : order_) {
        const float half = system.SizeOf(particles[i]) * 0.5f;
        const glm::vec3 r = camera.right * half, u = camera.up * half;
        const glm::vec3& p = positions[i];
        // Corners run bottom left, bottom right, top right, top left as the camera sees them, the
        // order AppendQuad pairs with the texture coordinates.
        AppendQuad({p - r - u, p + r - u, p + r + u, p - r + u}, glm::vec2(0.0f), glm::vec2(1.0f),
                   system.ColorOf(particles[i]));
    }
}

void BillboardPass::GatherTexts(const World& world, const BillboardCamera& camera,
                                GpuTextureCache& textures) {
    for (const Ref<WorldText>& ref : WorldText::ActiveTexts()) {
        WorldText* text = ref.TryGet();
        if (!text || &text->World() != &world || !text->IsActiveAndEnabled() || text->text.empty())
            continue;
        // A text that fails must not stop the rest of the frame. Quads it added before throwing
        // are already counted in their batch, so the lists stay consistent.
        try {
            AppendText(*text, camera, textures);
        } catch (const std::exception& error) {
            // Inserting succeeds only the first time, so a text that fails every frame is logged
            // once.
            if (reportedFailures_.insert(text->SharedRefState()).second)
                Log::Error("Renderer: cannot draw the text of \"" + text->Object().Name() +
                           "\": " + error.what());
        }
    }
}

void BillboardPass::AppendText(WorldText& text, const BillboardCamera& camera,
                               GpuTextureCache& textures) {
    const float depth = Depth(camera, text.GetTransform().Position());
    // Written as a negation so that a NaN depth is rejected too; it also keeps the division below
    // away from zero.
    if (!(depth > 0.0f))
        return;  // behind the camera
    // Height of the text on screen: size 0.5, scale 2, 800 pixels per unit and depth 4 give 200
    // pixels.
    const float pixels =
        text.size * text.GetTransform().LossyScale().y * camera.pixelsPerUnit / depth;
    const std::vector<WorldGlyph> glyphs = text.BuildGlyphs(camera.right, camera.up, pixels);
    const Image* page = nullptr;
    // The rim first: each glyph again, shifted a little each way, in the outline's colour.
    const float rim = text.size * text.GetTransform().LossyScale().y * text.outlineWidth;
    const bool outlined = text.outlineColor.a > 0.0f && rim > 0.0f;
    static constexpr glm::vec2 kShifts[] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                            {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    // Eight shifted passes for the rim and then the fill, which must come last to lie on top.
    // Without an outline the single pass is the fill, and kShifts is not read.
    const int passes = outlined ? 9 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const bool fill = pass == passes - 1;
        const glm::vec3 shift =
            fill ? glm::vec3(0.0f)
                 : (camera.right * kShifts[pass].x + camera.up * kShifts[pass].y) * rim;
        for (const WorldGlyph& glyph : glyphs) {
            // The page carries over from pass to pass, so a text whose glyphs share one page stays
            // in a single batch, outline included.
            if (glyph.page.get() != page || batches_.empty()) {
                page = glyph.page.get();
                batches_.push_back({textures.Get(glyph.page), ParticleBlend::Alpha,
                                    vertices_.size() / 4, 0, depth, text.drawOnTop});
            }
            std::array<glm::vec3, 4> corners = glyph.corners;
            for (glm::vec3& corner : corners)
                corner += shift;
            // The outline's alpha is scaled by the text's, so both fade together: 0.8 with a text
            // alpha of 0.5 gives 0.4.
            AppendQuad(
                corners, glyph.uvMin, glyph.uvMax,
                fill ? text.color
                     : glm::vec4(glm::vec3(text.outlineColor), text.outlineColor.a * text.color.a));
            ++batches_.back().quadCount;
        }
    }
}

void BillboardPass::AppendQuad(const std::array<glm::vec3, 4>& corners, glm::vec2 uvMin,
                               glm::vec2 uvMax, const glm::vec4& color) {
    vertices_.push_back({corners[0], uvMin, color});
    vertices_.push_back({corners[1], {uvMax.x, uvMin.y}, color});
    vertices_.push_back({corners[2], uvMax, color});
    vertices_.push_back({corners[3], {uvMin.x, uvMax.y}, color});
}

void BillboardPass::DrawBatch(const Batch& batch) const {
    if (batch.quadCount == 0)
        return;
    const GLenum source = GL_SRC_ALPHA;
    const GLenum destination =
        batch.blend == ParticleBlend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
    // Alpha is blended apart from colour so that the target accumulates coverage: 0.5 over 0.5
    // gives 0.75, where weighting by source alpha would give 0.5.
    glBlendFuncSeparate(source, destination, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, batch.texture.id);
    glUniform1i(alphaMask_, batch.texture.alphaMask ? 1 : 0);
    stream_.DrawQuads(static_cast<GLsizei>(batch.firstQuad), static_cast<GLsizei>(batch.quadCount));
}

}  // namespace Engine
