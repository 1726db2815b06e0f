/*
 * Builds a GL program from two shader bodies. Compile passes each body through ShaderText, which
 * puts the header for the current context in front, and the constructor links the two stages.
 * Failures leave as RenderError carrying the driver's log, with the GL objects made so far deleted
 * first.
 */
#include "engine/render/gl/gl_program.h"

#include <string>
#include <string_view>

#include "engine/render/render_error.h"

namespace Engine {

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating null in the length and reports 0 when there is no log. At least
    // one byte is kept, and that null stays in the returned string.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log;
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    return log;
}

// Whether the current context speaks OpenGL ES (WebGL 2 in the browser).
bool ContextIsGles() {
#if defined(__EMSCRIPTEN__)
    return true;
#else
    return epoxy_is_desktop_gl() == 0;
#endif
}

GLuint Compile(GLenum stage, const char* body) {
    const std::string text = ShaderText(body, ContextIsGles());
    const char* source = text.c_str();
    const GLuint shader = glCreateShader(stage);
    // GL copies the source during this call, so text need only live until then; the null length
    // array means the string is null-terminated.
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log must be read before the shader is deleted.
        const std::string log = ShaderLog(shader);
        glDeleteShader(shader);
        throw RenderError(std::string("shader does not compile: ") + log);
    }
    return shader;
}

}  // namespace

std::string ShaderText(std::string_view body, bool gles) {
    int firstLine = 1;
    if (body.starts_with("#version")) {
        const std::size_t end = body.find('\n');
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        firstLine = 2;
    }
    // ES has no default float precision in fragment shaders; highp is what desktop GL computes
    // in, and every ES 3 device has it. #line keeps the driver's line numbers those of the body.
    std::string text = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                            : "#version 330 core\n";
    text += "#line " + std::to_string(firstLine) + "\n";
    text += body;
    return text;
}

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The destructor does not run when a constructor throws, so each failure path frees its
        // own objects.
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = ProgramLog(program_);
        glDeleteProgram(program_);
        throw RenderError("shaders do not link: " + log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(program_);
}

}  // namespace Engine
