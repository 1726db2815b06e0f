#pragma once

#include <string>

#include "engine/render/image.h"

namespace Veltro::Utility {

/// Saves generated textures as PNG files among the application's installation data.
class TextureAssetGeneration {
public:
    TextureAssetGeneration() = delete;

    /// Writes `texture` as a PNG at the application data folder joined with `fileLocation`
    /// (one separator between them, whether or not `fileLocation` starts with one), replacing a
    /// file already there, and returns that path. Throws std::invalid_argument for an image whose
    /// pixels do not match its size and Engine::RenderError when the file cannot be written (a
    /// missing folder, no permission).
    static std::string Create(const std::string& fileLocation, const Engine::Image& texture);
};

}  // namespace Veltro::Utility
