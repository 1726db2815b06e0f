#include "engine/render/gl/frame_target.h"

#include <stdexcept>

#include "engine/render/render_error.h"

namespace Engine {

namespace {

// In the browser the frame is drawn straight into the canvas: a framebuffer of its own costs a
// full-screen copy per frame, which halves the frame rate under SwiftShader, and the canvas keeps
// its picture until the frame callback returns, so a capture within the frame still reads it.
#if defined(__EMSCRIPTEN__)
constexpr bool kDrawIntoWindow = true;
#else
constexpr bool kDrawIntoWindow = false;
#endif

}  // namespace

FrameTarget::~FrameTarget() {
    Release();
}

void FrameTarget::Release() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    size_ = {0, 0};
}

void FrameTarget::Allocate(glm::ivec2 size) {
    Release();
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Release();
        throw RenderError("Renderer: the driver refuses a frame buffer of this size");
    }
    size_ = size;
}

void FrameTarget::Bind(glm::ivec2 size) {
    if (kDrawIntoWindow) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        size_ = size;
        return;
    }
    if (size != size_ || framebuffer_ == 0)
        Allocate(size);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size.x, size.y);
}

void FrameTarget::Present() const {
    if (kDrawIntoWindow)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image FrameTarget::Read() const {
    if (size_.x == 0)
        throw std::logic_error("Renderer: no frame has been drawn yet");
    Image image(size_.x, size_.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return image;
}

}  // namespace Engine
