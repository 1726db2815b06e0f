/*
 * Draws the sky as one screen-covering triangle whose corners the vertex shader makes from the
 * vertex index, so it needs no vertex buffer; the inverse matrix turns those corners into view
 * rays. Draw leaves depth writes, blending and culling off, so a later pass must set its own
 * state.
 */
#include "engine/render/gl/sky_pass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/shader_sources.h"

namespace Engine {

SkyPass::SkyPass()
    : program_(ShaderSources::kSkyVertex, ShaderSources::kSkyFragment),
      inverseViewProjection_(program_.Uniform("uInverseViewProjection")),
      top_(program_.Uniform("uTop")),
      horizon_(program_.Uniform("uHorizon")),
      bottom_(program_.Uniform("uBottom")) {
    // Core profiles draw nothing without a vertex array, even one with no attributes.
    glGenVertexArrays(1, &vertexArray_);
}

SkyPass::~SkyPass() {
    glDeleteVertexArrays(1, &vertexArray_);
}

void SkyPass::Draw(const SkyGradient& sky, const glm::mat4& viewProjection) {
    glEnable(GL_DEPTH_TEST);
    // The triangle lies at depth 1, the same as a cleared pixel, so GL_LESS would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.Use();
    const glm::mat4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(top_, 1, glm::value_ptr(sky.top));
    glUniform3fv(horizon_, 1, glm::value_ptr(sky.horizon));
    glUniform3fv(bottom_, 1, glm::value_ptr(sky.bottom));
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace Engine
