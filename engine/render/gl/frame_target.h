#pragma once

// Internal to the renderer.
#include "engine/render/gl/gl_api.h"

#include <glm/vec2.hpp>

#include "engine/render/image.h"

namespace Engine {

/// The framebuffer each frame is drawn into before it is copied to the window. It keeps the
/// last frame after the swap, so a screenshot reads what was shown. In the browser the canvas's
/// own framebuffer is drawn into instead (no copy), and a capture must come within the frame.
///
/// With samples, the 3D view is drawn into a multisampled framebuffer of its own and resolved
/// into the picture (or the canvas) before the interface, which is drawn with one sample: its
/// quads are upright and its glyphs carry their own soft edges. A driver that refuses the
/// multisampled buffers leaves the target with none, said in one info line.
class FrameTarget {
public:
    /// `samples` per pixel for the 3D view; below 2, none.
    explicit FrameTarget(int samples = 0);
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    /// Binds it for drawing the 3D view, resized to `size` first when needed.
    void Bind(glm::ivec2 size);
    /// Ends the 3D view: its samples are resolved into the picture, which is left bound for the
    /// interface. Without samples nothing needs doing.
    void Resolve();
    /// Copies the picture to the window's framebuffer.
    void Present() const;
    /// The picture's pixels, row 0 at the bottom. Throws std::logic_error before any frame.
    Image Read() const;
    glm::ivec2 Size() const { return size_; }
    /// Samples per pixel of the 3D view in use: 0 without multisampling, also after a refusal.
    int Samples() const { return samples_; }

private:
    void Allocate(glm::ivec2 size);
    void AllocateSamples(glm::ivec2 size);
    void GiveUpSamples(const char* why);
    void Release();
    void ReleaseSamples();
    /// The framebuffer the picture ends in: the target's own, or the canvas's (0).
    GLuint Picture() const;

    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    GLuint sampledFramebuffer_ = 0;
    GLuint sampledColor_ = 0;
    GLuint sampledDepth_ = 0;
    glm::ivec2 size_{0, 0};
    glm::ivec2 sampledSize_{0, 0};
    int samples_ = 0;
    /// Whether the first resolve since the buffers were made has been checked for an error.
    bool resolveChecked_ = false;
};

}  // namespace Engine
