/*
 * Draws a world's meshes in two steps that share one gathering. DrawOpaque sorts the drawable
 * renderers into an opaque and a transparent list, loads camera and light into the three programs
 * and draws the opaque list. DrawTransparent later draws the other list with those same uniforms,
 * so it depends on the DrawOpaque before it. Items pass through DrawOne, which picks the program
 * from the material and sets what differs per object. Each step sets its GL state afresh, because
 * other passes may run in between.
 */
#include "engine/render/gl/scene_pass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/gl/shader_sources.h"
#include "engine/render/mesh_renderer.h"

namespace Engine {

// A uniform the program lacks has location -1, which glUniform calls silently ignore, so one
// struct serves programs with different uniforms.
ScenePass::MeshProgram::MeshProgram(const char* fragmentSource)
    : program(ShaderSources::kMeshVertex, fragmentSource),
      model(program.Uniform("uModel")),
      viewProjection(program.Uniform("uViewProjection")),
      normalMatrix(program.Uniform("uNormalMatrix")),
      mainTexTransform(program.Uniform("uMainTexTransform")),
      color(program.Uniform("uColor")),
      emission(program.Uniform("uEmission")),
      lightDirection(program.Uniform("uLightDirection")),
      lightColor(program.Uniform("uLightColor")),
      ambient(program.Uniform("uAmbient")),
      mainTex(program.Uniform("uMainTex")),
      overTop(program.Uniform("uOverTop")),
      gradientTop(program.Uniform("uGradientTop")),
      gradientBottom(program.Uniform("uGradientBottom")),
      belowBottom(program.Uniform("uBelowBottom")),
      top(program.Uniform("uTop")),
      bottom(program.Uniform("uBottom")) {}

ScenePass::ScenePass()
    : lit_(ShaderSources::kLitFragment),
      unlit_(ShaderSources::kUnlitFragment),
      gradientBar_(ShaderSources::kGradientBarFragment),
      fallback_("Default", ShaderKind::Lit) {
    // A sampler object overrides the wrap and filter settings of the texture bound to its unit, so
    // the scene can repeat a texture that other passes clamp.
    glGenSamplers(1, &sampler_);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

ScenePass::~ScenePass() {
    glDeleteSamplers(1, &sampler_);
}

// The items hold plain pointers to materials and cached meshes, so both must stay in place until
// DrawTransparent has run. Renderers that are gone, inactive, without a mesh or from another world
// are skipped, as are meshes the cache refuses.
void ScenePass::Gather(const World& world, const glm::mat4& view, GpuMeshCache& meshes) {
    opaque_.clear();
    transparent_.clear();
    std::size_t order = 0;
    for (const Ref<MeshRenderer>& ref : MeshRenderer::ActiveRenderers()) {
        const MeshRenderer* renderer = ref.TryGet();
        if (!renderer || !renderer->Mesh() || &renderer->World() != &world ||
            !renderer->IsActiveAndEnabled())
            continue;
        const GpuMesh* mesh = meshes.Get(renderer->DrawnMesh());
        if (!mesh)
            continue;
        const Material* material =
            renderer->SharedMaterial() ? renderer->SharedMaterial().get() : &fallback_;
        const glm::mat4 model = renderer->GetTransform().LocalToWorld();
        // The centre of the bounds in view space, where the camera looks along -z: a centre at z =
        // -5 has distance 5. This is one depth per object, so overlapping transparent objects are
        // ordered as wholes.
        const glm::vec4 center = view * model * glm::vec4(mesh->bounds.Center(), 1.0f);
        auto& list = material->Transparent() ? transparent_ : opaque_;
        list.push_back({material, mesh, model, -center.z, order++});
    }
    // Near to far, so that what stands in front hides what is behind it before that is shaded:
    // a software rasteriser shades every pixel that passes the depth test, and the floor, the
    // walls and the lawn lie behind nearly everything else.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        // std::sort is not stable, so the gathering order settles equal distances.
        return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
    });
    std::sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
}

void ScenePass::DrawOpaque(const World& world, const SceneView& view, const SceneLighting& lighting,
                           GpuMeshCache& meshes, GpuTextureCache& textures) {
    Gather(world, view.view, meshes);
    // Uniforms belong to a program and outlast a switch to another, so setting them once here
    // serves both steps. These calls change the program in use, so BeginDrawing, which forgets the
    // current one, has to come after them.
    SetFrameUniforms(lit_, view, lighting);
    SetFrameUniforms(unlit_, view, lighting);
    SetFrameUniforms(gradientBar_, view, lighting);
    BeginDrawing();
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawItems(opaque_, textures);
    EndDrawing();
}

void ScenePass::DrawTransparent(GpuTextureCache& textures) {
    BeginDrawing();
    glEnable(GL_BLEND);
    // Colour is weighted by the source alpha, but alpha itself is not: a source alpha of 0.5 over
    // 1.0 gives 0.5 + 1.0 * 0.5 = 1.0, where one weighting for both would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested against the opaque meshes but not written, so a transparent surface
    // does not hide another drawn after it.
    glDepthMask(GL_FALSE);
    DrawItems(transparent_, textures);
    glDepthMask(GL_TRUE);
    EndDrawing();
}

// Whatever ran since the last step (the sky) may have changed the program and the state.
void ScenePass::BeginDrawing() {
    current_ = nullptr;
    // Vertex arrays with no colour array enabled read this constant; white leaves the product in
    // the shader unchanged.
    glVertexAttrib4f(kColorAttribute, 1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glBindSampler(0, sampler_);
    glActiveTexture(GL_TEXTURE0);
}

void ScenePass::EndDrawing() {
    glBindSampler(0, 0);
    glBindVertexArray(0);
}

void ScenePass::SetFrameUniforms(const MeshProgram& program, const SceneView& view,
                                 const SceneLighting& lighting) const {
    program.program.Use();
    const glm::mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(program.lightDirection, 1, glm::value_ptr(lighting.direction));
    glUniform3fv(program.lightColor, 1, glm::value_ptr(lighting.color));
    glUniform3fv(program.ambient, 1, glm::value_ptr(lighting.ambient));
    glUniform1i(program.mainTex, 0);
}

void ScenePass::DrawItems(const std::vector<DrawItem>& items, GpuTextureCache& textures) {
    for (const DrawItem& item : items)
        DrawOne(item, textures);
}

const ScenePass::MeshProgram& ScenePass::ProgramFor(const Material& material) const {
    switch (material.Shader()) {
        case ShaderKind::Unlit:
            return unlit_;
        case ShaderKind::GradientBarUnlit:
            return gradientBar_;
        case ShaderKind::Lit:
            break;
    }
    return lit_;
}

void ScenePass::SetGradientUniforms(const MeshProgram& program, const Material& material) {
    // The shader multiplies by the band colour, so white for a missing property leaves that band
    // untinted.
    const auto color = [&material](const char* property) {
        return material.HasColor(property) ? material.GetColor(property) : glm::vec4(1.0f);
    };
    const auto height = [&material](const char* property, float fallback) {
        return material.HasFloat(property) ? material.GetFloat(property) : fallback;
    };
    glUniform4fv(program.overTop, 1, glm::value_ptr(color("_OverTopColor")));
    glUniform4fv(program.gradientTop, 1, glm::value_ptr(color("_GradientTopColor")));
    glUniform4fv(program.gradientBottom, 1, glm::value_ptr(color("_GradientBottomColor")));
    glUniform4fv(program.belowBottom, 1, glm::value_ptr(color("_BelowBottomColor")));
    glUniform1f(program.top, height("_Top", 1.0f));
    glUniform1f(program.bottom, height("_Bottom", 0.0f));
}

void ScenePass::DrawOne(const DrawItem& item, GpuTextureCache& textures) {
    const Material& material = *item.material;
    const MeshProgram& program = ProgramFor(material);
    if (current_ != &program) {
        program.program.Use();
        current_ = &program;
    }
    if (&program == &gradientBar_)
        SetGradientUniforms(program, material);
    // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1, 1)
    // multiplies them by (0.5, 1, 1). The lit shader normalises the length.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    // The camera mirrors the picture, so outward faces arrive clockwise; a mirrored object
    // mirrors them back.
    glFrontFace(glm::determinant(glm::mat3(item.model)) < 0.0f ? GL_CCW : GL_CW);
    glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(program.color, 1, glm::value_ptr(material.Color()));
    const glm::vec4 emission = material.HasProperty("_EmissionColor")
                                   ? material.GetColor("_EmissionColor")
                                   : glm::vec4(0.0f);
    glUniform3fv(program.emission, 1, glm::value_ptr(emission));
    const TextureSlot* slot = material.FindTexture("_MainTex");
    // A skin set in the second sample slot (the enemies' skins) is drawn where no main texture is.
    if (slot == nullptr || slot->image == nullptr) {
        const TextureSlot* skin = material.FindTexture("_TextureSample1");
        if (skin != nullptr && skin->image != nullptr)
            slot = skin;
    }
    // Scale goes to xy and offset to zw, as the vertex shader expects; without a slot the
    // coordinates pass unchanged.
    const glm::vec4 transform = slot ? glm::vec4(slot->scale, slot->offset) : glm::vec4(1, 1, 0, 0);
    glUniform4fv(program.mainTexTransform, 1, glm::value_ptr(transform));
    glBindTexture(GL_TEXTURE_2D, textures.Get(slot ? slot->image : nullptr).id);
    glBindVertexArray(item.mesh->vertexArray);
    glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace Engine
