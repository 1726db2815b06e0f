#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/event.h"
#include "engine/render/image.h"

struct SDL_Window;

namespace Engine {

struct WindowSettings {
    std::string title = "Munchfire";
    /// In window coordinates; on a high-density screen the drawable has more pixels.
    glm::ivec2 size{540, 960};
    /// Shrinks `size` to fit the display (FitToDisplay) where it would not; off, the window has
    /// the size asked for (the command line's --size).
    bool fitDisplay = false;
    bool resizable = true;
    bool visible = true;
    bool vsync = true;
    /// Covers the whole display at its own resolution instead of opening a window.
    bool fullscreen = false;
    /// An OpenGL ES 3.0 context instead of OpenGL 3.3 core: the browser's WebGL 2, which the
    /// desktop can run too (Mesa offers it) so that one path is tested on both. The browser
    /// build always uses it.
    bool gles = false;
};

/// `wanted` scaled down, keeping its shape, to at most 90% of the display's usable area
/// (`usable`: the display without its panels and docks); never scaled up. An area not known
/// (zero) leaves it as it is.
glm::ivec2 FitToDisplay(glm::ivec2 wanted, glm::ivec2 usable);

/// An SDL2 window with an OpenGL 3.3 core (or OpenGL ES 3.0) context made current on the calling
/// thread. Works on a real display, under Xvfb and with SDL_VIDEODRIVER=offscreen (EGL, no X
/// server); SDL's offscreen and dummy drivers are taken only when SDL_VIDEODRIVER names them,
/// and otherwise NoDisplayError is thrown. Throws RenderError, naming the video driver, when
/// there is no video device or no suitable OpenGL. Make it before the world
/// whose RenderSystem draws into it, so that it outlives that system's GL objects.
class Window {
public:
    explicit Window(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The size of the framebuffer in pixels (larger than Size() on a high-density screen).
    glm::ivec2 DrawableSize() const;
    /// The size in window coordinates, those of SDL's mouse events.
    glm::ivec2 Size() const;
    /// Asks for a new size in window coordinates (the command line's --size); the change shows
    /// in DrawableSize once the platform has applied it.
    void Resize(glm::ivec2 size);
    void Title(const std::string& title);
    /// The picture the desktop shows for the window (its title bar, the task switcher): an
    /// Rgba8 image; any other is ignored.
    void Icon(const Image& image);
    /// Whether swaps wait for the display (false where the driver refused, as under Xvfb).
    bool VsyncOn() const { return vsync_; }
    /// The refresh rate of the display the window is on, in Hz; 0 where the platform does not
    /// say.
    int RefreshRate() const;
    /// Whether the window is minimised, so that nothing drawn would be seen. A window made
    /// hidden on purpose (WindowSettings::visible) still draws, for captures.
    bool Minimised() const;
    bool Fullscreen() const;
    /// Switches between the window and the whole display (at the display's own resolution);
    /// false where the platform refused.
    bool SetFullscreen(bool on);
    /// Whether the context is OpenGL ES (WebGL 2 in the browser).
    bool Gles() const { return gles_; }
    /// The driver's name for its renderer (GL_RENDERER; in the browser the GPU behind WebGL
    /// where the browser tells it), which says whether it rasterises in software.
    const std::string& Renderer() const { return renderer_; }

    /// Compares the drawable size with the last one seen and raises Resized on a change;
    /// returns the current size. The renderer calls it once per frame, so a resize is noticed
    /// whoever drains SDL's event queue.
    glm::ivec2 NoticeResize();
    void MakeCurrent();
    void Swap();

    /// Raised with the new drawable size in pixels.
    CallbackList<glm::ivec2> Resized;

private:
    void CreateContext();
    const char* ContextName() const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    glm::ivec2 lastDrawable_{0, 0};
    /// The size to return to on leaving full screen.
    glm::ivec2 windowedSize_{0, 0};
    std::string renderer_;
    bool vsync_ = false;
    bool gles_ = false;
};

}  // namespace Engine
