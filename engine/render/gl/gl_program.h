#pragma once

// Internal to the renderer: included by its sources only, never by public headers.
#include "engine/render/gl/gl_api.h"

#include <string>
#include <string_view>

namespace Engine {

/// A shader's full text for a context: `body` is written once in the common ground of GLSL 3.30
/// core and GLSL ES 3.00, and only the first lines (the version, and for ES the default
/// precisions) depend on the context. A leading `#version` line in `body` is replaced.
std::string ShaderText(std::string_view body, bool gles);

/// A linked vertex and fragment shader pair, compiled for the current context's shading
/// language (see ShaderText). Throws RenderError with the driver's log when a
/// stage does not compile or the pair does not link.
class GlProgram {
public:
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(program_); }
    /// -1 for a uniform the driver optimised away (setting it then does nothing).
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

}  // namespace Engine
