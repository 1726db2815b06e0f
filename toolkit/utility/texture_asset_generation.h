#pragma once

#include <string>

#include "engine/render/image.h"

namespace Veltro::Utility {

/// Saves generated textures as PNG files among the application's installation data.
class TextureAssetGeneration {
public:
    TextureAssetGeneration() = delete;

    /// Writes `texture` as a PNG at the application data folder joined with `fileLocation`,
    /// replacing a file already there, and returns that path. `fileLocation` must be a plain file
    /// name: an absolute name, one holding ".." or a folder separator is refused with
    /// std::invalid_argument naming it, so that no name can write outside the folder. Throws
    /// std::invalid_argument for an image whose pixels do not match its size and
    /// Engine::RenderError when the file cannot be written (no permission).
    static std::string Create(const std::string& fileLocation, const Engine::Image& texture);
};

}  // namespace Veltro::Utility
