#pragma once

// Internal to the renderer.
#include "engine/render/gl/gl_api.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/image.h"

namespace Engine {

/// Where each frame is drawn. Without samples that is the window's own framebuffer: a picture
/// of its own would cost a full-screen copy a frame and, on a software driver, the copy's
/// shaders compiled before the first frame shows (some 50 ms on llvmpipe). The window's back
/// buffer is undefined once shown, so a frame is read before the swap (see
/// RenderSystem::CaptureFrame).
///
/// With samples, the 3D view is drawn into a multisampled framebuffer of its own and resolved
/// before the interface, which is drawn with one sample: its quads are upright and its glyphs
/// carry their own soft edges. On the desktop the resolve goes into a picture of known format,
/// then copied to the window; in the browser straight into the canvas. A driver that refuses the
/// multisampled buffers leaves the target with none (and the frame to the window), said in one
/// info line.
///
/// The 3D view may draw fewer pixels than the window has (a phone's screen of three pixels per
/// point): it is then drawn into a smaller picture of its own and stretched over the window
/// before the interface, which keeps the window's full density and sharp text.
class FrameTarget {
public:
    /// `samples` per pixel for the 3D view; below 2, none.
    explicit FrameTarget(int samples = 0);
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    /// The most samples per pixel the driver's framebuffers take.
    static int MostSamples();

    /// Binds it for drawing the 3D view, resized to `size` first when needed. The view covers
    /// `viewSize` pixels (at most `size`, at least 1 x 1; `size` when not given).
    void Bind(glm::ivec2 size, glm::ivec2 viewSize = {0, 0});
    /// Clears the bound depth buffer (the depth mask is turned on for it, as clearing obeys it).
    static void ClearDepth();
    /// Clears the bound buffers to `colour`, opaque, and the farthest depth.
    static void Clear(glm::vec3 colour);
    /// Ends the 3D view: its samples are resolved and a smaller view stretched into the picture,
    /// which is left bound for the interface. Without either nothing needs doing.
    void Resolve();
    /// Copies the picture to the window's framebuffer, where the frame is not drawn there already.
    void Present() const;
    /// The picture's pixels, row 0 at the bottom: the window's back buffer when drawing into it,
    /// so read before the swap. Throws std::logic_error before any frame.
    Image Read() const;
    glm::ivec2 Size() const { return size_; }
    /// The pixels the 3D view was last drawn at.
    glm::ivec2 ViewSize() const { return viewSize_; }
    /// Samples per pixel of the 3D view in use: 0 without multisampling, also after a refusal.
    int Samples() const { return samples_; }

private:
    void Allocate(glm::ivec2 size);
    void AllocateSamples(glm::ivec2 size);
    void GiveUpSamples(const char* why);
    void Release();
    void ReleasePicture();
    void ReleaseSamples();
    void ReleaseView();
    void ResolveSamples();
    void AllocateView(glm::ivec2 size);
    /// Whether the 3D view draws fewer pixels than the picture has.
    bool Scaled() const { return viewSize_ != size_; }
    /// Where the samples resolve to: the smaller view's picture, or the picture itself.
    GLuint ResolvedView() const;
    /// Whether the picture is the window's own framebuffer.
    bool IntoWindow() const;
    /// The framebuffer the picture ends in: the target's own, or the window's (0).
    GLuint Picture() const;

    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    GLuint sampledFramebuffer_ = 0;
    GLuint sampledColor_ = 0;
    GLuint sampledDepth_ = 0;
    glm::ivec2 size_{0, 0};
    glm::ivec2 sampledSize_{0, 0};
    GLuint viewFramebuffer_ = 0;
    GLuint viewColor_ = 0;
    GLuint viewDepth_ = 0;
    glm::ivec2 viewSize_{0, 0};
    glm::ivec2 viewAllocated_{0, 0};
    int samples_ = 0;
    /// Whether the first resolve since the buffers were made has been checked for an error.
    bool resolveChecked_ = false;
};

}  // namespace Engine
