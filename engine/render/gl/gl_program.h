#pragma once

// Internal to the renderer: included by its sources only, never by public headers.
#include <epoxy/gl.h>

namespace Engine {

/// A linked vertex and fragment shader pair. Throws RenderError with the driver's log when a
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
