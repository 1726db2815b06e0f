#include "engine/render/gl/window.h"

// The GL entry points must come before anything that pulls in GL/gl.h.
#include "engine/render/gl/gl_api.h"

#include <SDL.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <algorithm>
#include <array>
#include <string>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "engine/platform/log.h"
#include "engine/render/render_error.h"

#if defined(__EMSCRIPTEN__)
// WebGL names itself alone in GL_RENDERER; the GPU behind it (or SwiftShader, where there is
// none) is told through the debug extension where the browser offers it.
EM_JS(void, munchfire_webgl_renderer, (char* out, int capacity), {
    const gl = GLctx;
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    const name =
        info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
    stringToUTF8(String(name || ''), out, capacity);
});
#endif

namespace Engine {

namespace {

std::string RendererName() {
#if defined(__EMSCRIPTEN__)
    std::array<char, 256> name{};
    munchfire_webgl_renderer(name.data(), static_cast<int>(name.size()));
    return name.data();
#else
    return reinterpret_cast<const char*>(glGetString(GL_RENDERER));
#endif
}

// The failure with the video driver it happened on, which decides what could help.
std::string SdlFailure(const char* what) {
    const char* driver = SDL_GetCurrentVideoDriver();
    return std::string("Window: ") + what + " (video driver " + (driver ? driver : "none") +
           "): " + SDL_GetError();
}

// SDL falls back to its offscreen or dummy driver where there is no display: the game would run
// in a window no one can see. Those are taken only when SDL_VIDEODRIVER asks for them (tests,
// captures).
void RefuseInvisibleDriver() {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "offscreen" && driver != "dummy")
        return;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked != nullptr && std::string(asked).find(driver) != std::string::npos)
        return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw NoDisplayError("no display to show a window on (only SDL's " + driver + " driver)");
}

// OpenGL 3.3 core, or OpenGL ES 3.0 (which the browser serves as WebGL 2).
void RequestContext(bool gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Frames without multisampling are drawn straight into the window (see FrameTarget), so it
    // has the depth buffer the 3D view needs and no stencil, which nothing uses.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
#if defined(__EMSCRIPTEN__)
    // No alpha in the canvas, so the page never shows through the game.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
#endif
}

std::uint32_t WindowFlags(const WindowSettings& settings) {
    std::uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    flags |= settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (settings.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    return flags;
}

// The first display's area without panels and docks; zero where SDL cannot tell (the browser's
// canvas has no display to fit).
glm::ivec2 UsableDisplaySize() {
#if defined(__EMSCRIPTEN__)
    return {0, 0};
#else
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return {0, 0};
    return {usable.w, usable.h};
#endif
}

glm::ivec2 OpeningSize(const WindowSettings& settings) {
    if (!settings.fitDisplay)
        return settings.size;
    const glm::ivec2 usable = UsableDisplaySize();
    const glm::ivec2 size = FitToDisplay(settings.size, usable);
    if (size != settings.size) {
        Log::Info("window " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                  " to fit the display's usable " + std::to_string(usable.x) + "x" +
                  std::to_string(usable.y));
    }
    return size;
}

}  // namespace

glm::ivec2 FitToDisplay(glm::ivec2 wanted, glm::ivec2 usable) {
    constexpr float kDisplayShare = 0.9f;
    if (usable.x <= 0 || usable.y <= 0 || wanted.x <= 0 || wanted.y <= 0)
        return wanted;
    const glm::vec2 room = kDisplayShare * glm::vec2(usable) / glm::vec2(wanted);
    const float scale = std::min({1.0f, room.x, room.y});
    return glm::max(glm::ivec2(glm::vec2(wanted) * scale), glm::ivec2(1));
}

Window::Window(const WindowSettings& settings) {
    if (settings.size.x <= 0 || settings.size.y <= 0)
        throw RenderError("Window: the size must be positive");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw RenderError(SdlFailure("no video device"));
    RefuseInvisibleDriver();
#if defined(__EMSCRIPTEN__)
    gles_ = true;
#else
    gles_ = settings.gles;
#endif
    RequestContext(gles_);
    const glm::ivec2 size = OpeningSize(settings);
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, size.x, size.y, WindowFlags(settings));
    if (!window_) {
        const std::string message = SdlFailure("no OpenGL window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw RenderError(message);
    }
    try {
        CreateContext();
    } catch (...) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
    // Under Xvfb the driver refuses to change the interval; drawing goes on without it.
    vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!settings.vsync)
        SDL_GL_SetSwapInterval(0);
    lastDrawable_ = DrawableSize();
    windowedSize_ = size;
}

const char* Window::ContextName() const {
    return gles_ ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
}

void Window::CreateContext() {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_)
        throw RenderError(SdlFailure((std::string("no ") + ContextName() + " context").c_str()));
#if !defined(__EMSCRIPTEN__)
    // SDL may hand out another kind of context than the one asked for; the shaders need this one.
    const int version = epoxy_gl_version();
    const bool desktop = epoxy_is_desktop_gl() != 0;
    if (version < (gles_ ? 30 : 33) || desktop == gles_) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        throw RenderError(std::string("Window: ") + ContextName() +
                          " is needed, the driver offers " + (desktop ? "OpenGL " : "OpenGL ES ") +
                          std::to_string(version / 10) + "." + std::to_string(version % 10) +
                          " (video driver " + SDL_GetCurrentVideoDriver() + ")");
    }
#endif
    // ES drivers name their API in the version string; desktop ones give the number alone.
    const std::string versionText = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    renderer_ = RendererName();
    Log::Info("Window: " + std::string(versionText.starts_with("OpenGL") ? "" : "OpenGL ") +
              versionText + " on " + renderer_);
}

Window::~Window() {
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size{0, 0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size{0, 0};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

void Window::Resize(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0)
        throw RenderError("Window: the size must be positive");
    SDL_SetWindowSize(window_, size.x, size.y);
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
        return 0;
    return mode.refresh_rate;
}

bool Window::Minimised() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

bool Window::Fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool Window::SetFullscreen(bool on) {
    if (on && !Fullscreen())
        windowedSize_ = Size();
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        // Without a window manager nothing puts the old size back on leaving.
        if (!on && windowedSize_.x > 0 && windowedSize_.y > 0)
            SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
        return true;
    }
    Log::Warning(SdlFailure(on ? "cannot go full screen" : "cannot leave full screen"));
    return false;
}

void Window::Title(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void Window::Icon(const Image& image) {
    if (image.format != PixelFormat::Rgba8 || image.pixels.size() != image.ByteSize() ||
        image.pixels.empty())
        return;
    // SDL takes rows from the top down; an Image keeps them from the bottom up.
    Image flipped = image;
    FlipRows(flipped);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(flipped.pixels.data(), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warning(std::string("no window icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

glm::ivec2 Window::NoticeResize() {
    const glm::ivec2 size = DrawableSize();
    if (size != lastDrawable_) {
        lastDrawable_ = size;
        Resized.Invoke(size);
    }
    return size;
}

void Window::MakeCurrent() {
    if (SDL_GL_MakeCurrent(window_, context_) != 0)
        throw RenderError(SdlFailure("cannot make the OpenGL context current"));
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace Engine
