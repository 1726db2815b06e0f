#pragma once

// Internal to the renderer.
#include "engine/render/gl/gl_api.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/image.h"

namespace Engine {

/// A texture as bound for drawing: an alpha mask keeps its alpha in the red channel (an R8
/// texture; WebGL 2 has no texture swizzle), and the shader reads it as white with that alpha.
struct GpuTexture {
    GLuint id = 0;
    bool alphaMask = false;
    bool operator==(const GpuTexture&) const = default;
};

/// Images uploaded as textures (Rgba8 as RGBA8, Alpha8 as R8), by the address of the image;
/// uploaded again when the image's version changes. An empty or malformed image reads as plain
/// white.
class GpuTextureCache {
public:
    GpuTextureCache();
    ~GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    GpuTexture Get(const std::shared_ptr<const Image>& image);
    GpuTexture White() const { return {white_, false}; }
    /// Frees the textures of images that no longer exist.
    void Sweep();

private:
    struct Entry {
        GLuint texture = 0;
        std::weak_ptr<const Image> source;
        std::uint64_t version = 0;
        bool usable = false;
        bool alphaMask = false;
    };
    static bool Usable(const Image& image);
    static void Upload(GLuint texture, const Image& image);

    GLuint white_ = 0;
    std::unordered_map<const Image*, Entry> entries_;
};

}  // namespace Engine
