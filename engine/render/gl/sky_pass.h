#pragma once

// Internal to the renderer.
#include "engine/render/gl/gl_api.h"

#include <glm/glm.hpp>

#include "engine/render/gl/gl_program.h"
#include "engine/render/sky_gradient.h"

namespace Engine {

/// Fills what the opaque meshes left of the frame with the sky as seen through a camera (this is
/// the frame's clear): drawn on the far plane after them, so that only pixels where the depth is
/// still cleared are shaded, and a floor filling the view costs no sky at all.
class SkyPass {
public:
    SkyPass();
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    void Draw(const SkyGradient& sky, const glm::mat4& viewProjection);

private:
    GlProgram program_;
    GLint inverseViewProjection_, top_, horizon_, bottom_;
    GLuint vertexArray_ = 0;
};

}  // namespace Engine
