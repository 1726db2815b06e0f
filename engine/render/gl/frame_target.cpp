#include "engine/render/gl/frame_target.h"

#include <stdexcept>
#include <string>

#include <glm/common.hpp>

#include "engine/platform/log.h"
#include "engine/render/render_error.h"

namespace Engine {

namespace {

// In the browser the frame is always drawn straight into the canvas: a framebuffer of its own
// costs a full-screen copy per frame, which halves the frame rate under SwiftShader.
#if defined(__EMSCRIPTEN__)
constexpr bool kAlwaysIntoWindow = true;
// A resolve must write the format it reads, and the canvas has no alpha (see Window).
constexpr GLenum kSampledColorFormat = GL_RGB8;
#else
constexpr bool kAlwaysIntoWindow = false;
constexpr GLenum kSampledColorFormat = GL_RGBA8;
#endif

// A framebuffer of one sample a pixel with a colour and a depth-stencil buffer of `size`, left
// bound; false when the driver refuses it (the names are made either way, for the caller to free).
bool MakeFramebuffer(glm::ivec2 size, GLenum colorFormat, GLuint& framebuffer, GLuint& color,
                     GLuint& depth) {
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, colorFormat, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace

// One sample per pixel is the same as no multisampling, so 1 and anything lower become 0.
FrameTarget::FrameTarget(int samples) : samples_(samples >= 2 ? samples : 0) {}

FrameTarget::~FrameTarget() {
    Release();
}

int FrameTarget::MostSamples() {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    return most;
}

void FrameTarget::ClearDepth() {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void FrameTarget::Clear(glm::vec3 colour) {
    glClearColor(colour.r, colour.g, colour.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void FrameTarget::Release() {
    ReleaseView();
    ReleaseSamples();
    ReleasePicture();
    size_ = {0, 0};
}

void FrameTarget::ReleasePicture() {
    // GL ignores the name 0 when deleting, so this may run with nothing allocated or twice in a
    // row. Zeroing the names afterwards marks the picture as absent for Bind.
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
}

void FrameTarget::ReleaseSamples() {
    glDeleteFramebuffers(1, &sampledFramebuffer_);
    glDeleteRenderbuffers(1, &sampledColor_);
    glDeleteRenderbuffers(1, &sampledDepth_);
    sampledFramebuffer_ = sampledColor_ = sampledDepth_ = 0;
    sampledSize_ = {0, 0};
}

void FrameTarget::ReleaseView() {
    glDeleteFramebuffers(1, &viewFramebuffer_);
    glDeleteRenderbuffers(1, &viewColor_);
    glDeleteRenderbuffers(1, &viewDepth_);
    viewFramebuffer_ = viewColor_ = viewDepth_ = 0;
    viewAllocated_ = {0, 0};
}

// The smaller view's picture, of the format its samples resolve to.
void FrameTarget::AllocateView(glm::ivec2 size) {
    ReleaseView();
    if (!MakeFramebuffer(size, kSampledColorFormat, viewFramebuffer_, viewColor_, viewDepth_)) {
        ReleaseView();
        throw RenderError("Renderer: the driver refuses a frame buffer for the 3D view");
    }
    viewAllocated_ = size;
}

GLuint FrameTarget::ResolvedView() const {
    return Scaled() ? viewFramebuffer_ : Picture();
}

bool FrameTarget::IntoWindow() const {
    return kAlwaysIntoWindow || samples_ == 0;
}

GLuint FrameTarget::Picture() const {
    return IntoWindow() ? 0 : framebuffer_;
}

void FrameTarget::Allocate(glm::ivec2 size) {
    ReleasePicture();
    size_ = {0, 0};
    if (!MakeFramebuffer(size, GL_RGBA8, framebuffer_, color_, depth_)) {
        ReleasePicture();
        throw RenderError("Renderer: the driver refuses a frame buffer of this size");
    }
    size_ = size;
}

void FrameTarget::AllocateSamples(glm::ivec2 size) {
    ReleaseSamples();
    // Errors left by earlier calls would be taken for a refusal of these buffers.
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenFramebuffers(1, &sampledFramebuffer_);
    glGenRenderbuffers(1, &sampledColor_);
    glGenRenderbuffers(1, &sampledDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sampledColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, kSampledColorFormat, size.x,
                                     size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, sampledDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, size.x,
                                     size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, sampledFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sampledColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              sampledDepth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Both checks are needed: a failed storage call raises an error, while a combination the
    // driver does not support shows up as an incomplete framebuffer.
    if (glGetError() != GL_NO_ERROR || !complete) {
        GiveUpSamples("the driver refuses a multisampled frame buffer");
        return;
    }
    sampledSize_ = size;
    // New buffers have not been resolved yet, so the next Resolve has to check for errors again.
    resolveChecked_ = false;
}

void FrameTarget::GiveUpSamples(const char* why) {
    // The message must be built before samples_ is cleared, since it states the count that was
    // refused.
    Log::Info(std::string("Renderer: ") + why + " with " + std::to_string(samples_) +
              " samples per pixel; drawing without multisampling");
    ReleaseSamples();
    // From here on IntoWindow() is true and Bind no longer tries to allocate samples, so a refusal
    // is final for this target.
    samples_ = 0;
}

void FrameTarget::Bind(glm::ivec2 size, glm::ivec2 viewSize) {
    if (viewSize.x <= 0 || viewSize.y <= 0)
        viewSize = size;
    viewSize = glm::clamp(viewSize, glm::ivec2(1), glm::max(size, glm::ivec2(1)));
    // The multisampled buffers first: a driver that refuses them leaves the frame to the window.
    if (samples_ > 0 && (sampledFramebuffer_ == 0 || sampledSize_ != viewSize))
        AllocateSamples(viewSize);
    if (IntoWindow()) {
        if (framebuffer_ != 0)
            ReleasePicture();
        size_ = size;
    } else if (size != size_ || framebuffer_ == 0) {
        Allocate(size);
    }
    viewSize_ = viewSize;
    if (!Scaled())
        ReleaseView();
    else if (viewAllocated_ != viewSize)
        AllocateView(viewSize);
    glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? sampledFramebuffer_ : ResolvedView());
    glViewport(0, 0, viewSize.x, viewSize.y);
}

void FrameTarget::Resolve() {
    ResolveSamples();
    if (!Scaled())
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, viewFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, Picture());
    glBlitFramebuffer(0, 0, viewSize_.x, viewSize_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, Picture());
    glViewport(0, 0, size_.x, size_.y);
}

void FrameTarget::ResolveSamples() {
    if (samples_ == 0)
        return;
    const bool check = !resolveChecked_;
    if (check) {
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sampledFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, ResolvedView());
    glBlitFramebuffer(0, 0, viewSize_.x, viewSize_.y, 0, 0, viewSize_.x, viewSize_.y,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Asking for errors waits for the driver, so only the first resolve into new buffers asks:
    // a driver that took the buffers but cannot resolve them says so then.
    if (check) {
        resolveChecked_ = true;
        if (glGetError() != GL_NO_ERROR)
            GiveUpSamples("the driver cannot resolve a multisampled frame buffer");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, ResolvedView());
}

void FrameTarget::Present() const {
    if (IntoWindow())
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    // Binds the window for reading as well as drawing; the blit left the picture bound for
    // reading.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image FrameTarget::Read() const {
    if (size_.x == 0)
        throw std::logic_error("Renderer: no frame has been drawn yet");
    Image image(size_.x, size_.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Picture());
    // Rows must arrive without padding to fit the image. An alignment of 8, for example, would
    // stretch a row of 3 pixels from 12 to 16 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return image;
}

}  // namespace Engine
