#pragma once

// Internal to the renderer.
#include "engine/render/gl/gl_api.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/image.h"

namespace Engine {

/// Images uploaded as RGBA8 textures, by the address of the image; uploaded again when the
/// image's version changes. An empty or malformed image reads as plain white.
class GpuTextureCache {
public:
    GpuTextureCache();
    ~GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    GLuint Get(const std::shared_ptr<const Image>& image);
    GLuint White() const { return white_; }
    /// Frees the textures of images that no longer exist.
    void Sweep();

private:
    struct Entry {
        GLuint texture = 0;
        std::weak_ptr<const Image> source;
        std::uint64_t version = 0;
        bool usable = false;
    };
    static bool Usable(const Image& image);
    static void Upload(GLuint texture, const Image& image);

    GLuint white_ = 0;
    std::unordered_map<const Image*, Entry> entries_;
};

}  // namespace Engine
