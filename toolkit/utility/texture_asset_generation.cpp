#include "toolkit/utility/texture_asset_generation.h"

#include <cstddef>

#include "engine/platform/paths.h"
#include "engine/render/png_writer.h"

namespace Veltro::Utility {

namespace {

// Joined as text: a path join would let a location starting with '/' replace the data folder.
std::string JoinDataPath(const std::string& folder, const std::string& fileLocation) {
    const std::size_t start = fileLocation.find_first_not_of('/');
    const std::string relative = start == std::string::npos ? "" : fileLocation.substr(start);
    if (folder.empty() || folder.back() == '/')
        return folder + relative;
    return folder + "/" + relative;
}

}  // namespace

std::string TextureAssetGeneration::Create(const std::string& fileLocation,
                                           const Engine::Image& texture) {
    const std::string path = JoinDataPath(Engine::Paths::ApplicationDataPath(), fileLocation);
    Engine::WritePng(texture, path);
    return path;
}

}  // namespace Veltro::Utility
