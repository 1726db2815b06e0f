/*
 * Keeps GL textures for CPU images, keyed by the image's address, plus a 1 x 1 white one that
 * stands in where there is nothing usable to draw. Get is both lookup and upload: it refreshes an
 * entry when the address has a new owner or the version differs, and otherwise returns what is
 * stored. Textures of dead images stay until Sweep runs; the destructor frees the rest.
 */
#include "engine/render/gl/gpu_texture_cache.h"

#include <string>

#include "engine/platform/log.h"

namespace Engine {

GpuTextureCache::GpuTextureCache() {
    Image white(1, 1);
    glGenTextures(1, &white_);
    Upload(white_, white);
}

GpuTextureCache::~GpuTextureCache() {
    glDeleteTextures(1, &white_);
    for (auto& [address, entry] : entries_)
        glDeleteTextures(1, &entry.texture);
}

bool GpuTextureCache::Usable(const Image& image) {
    return image.width > 0 && image.height > 0 && image.pixels.size() == image.ByteSize();
}

GpuTexture GpuTextureCache::Get(const std::shared_ptr<const Image>& image) {
    if (!image)
        return White();
    Entry& entry = entries_[image.get()];
    // An address can be reused after its image dies, so the key alone proves nothing. A fresh
    // entry has an empty handle, which counts as expired too.
    const bool same = !entry.source.expired() && entry.source.lock() == image;
    if (!same || entry.version != image->version) {
        entry.source = image;
        // Stored before the check, so an unusable image is logged once per version and not on
        // every Get.
        entry.version = image->version;
        entry.usable = Usable(*image);
        entry.alphaMask = image->format == PixelFormat::Alpha8;
        if (!entry.usable) {
            Log::Error("Renderer: an image of " + std::to_string(image->width) + " x " +
                       std::to_string(image->height) +
                       " pixels does not hold that many pixels; drawn white");
        } else {
            if (entry.texture == 0)
                glGenTextures(1, &entry.texture);
            Upload(entry.texture, *image);
        }
    }
    return entry.usable ? GpuTexture{entry.texture, entry.alphaMask} : White();
}

void GpuTextureCache::Upload(GLuint texture, const Image& image) {
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows of one byte a pixel need not start on 4-byte boundaries.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (image.format == PixelFormat::Alpha8)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, image.width, image.height, 0, GL_RED,
                     GL_UNSIGNED_BYTE, image.pixels.data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void GpuTextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            // The name is still 0 if the image was never usable; GL ignores deleting 0.
            glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
