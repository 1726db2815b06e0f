#include "engine/render/gl/window.h"

// epoxy must come before anything that pulls in GL/gl.h.
#include <epoxy/gl.h>

#include <SDL.h>

#include <string>

#include "engine/platform/log.h"
#include "engine/render/render_error.h"

namespace Engine {

namespace {

std::string SdlFailure(const char* what) {
    return std::string("Window: ") + what + ": " + SDL_GetError();
}

void RequestCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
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

}  // namespace

Window::Window(const WindowSettings& settings) {
    if (settings.size.x <= 0 || settings.size.y <= 0)
        throw RenderError("Window: the size must be positive");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw RenderError(SdlFailure("no video device"));
    RequestCoreContext();
    window_ =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.size.x, settings.size.y, WindowFlags(settings));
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
    windowedSize_ = settings.size;
}

void Window::CreateContext() {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_)
        throw RenderError(SdlFailure("no OpenGL 3.3 core context"));
    const int version = epoxy_gl_version();
    if (version < 33 || epoxy_is_desktop_gl() == 0) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        throw RenderError("Window: OpenGL 3.3 core is needed, the driver offers version " +
                          std::to_string(version / 10) + "." + std::to_string(version % 10));
    }
    Log::Info(std::string("Window: OpenGL ") +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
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
