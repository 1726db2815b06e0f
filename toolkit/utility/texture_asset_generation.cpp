#include "toolkit/utility/texture_asset_generation.h"

#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/platform/paths.h"
#include "engine/render/png_writer.h"

namespace Veltro::Utility {

namespace {

// Why `fileLocation` may not name a file of the data folder itself, or nothing. Only a plain
// file name is taken: an absolute name, a folder separator or ".." could reach any file the
// process may write.
std::string Refusal(const std::string& fileLocation) {
    if (fileLocation.empty() || fileLocation == "." || fileLocation == "..")
        return "it names no file";
    if (fileLocation.front() == '/')
        return "it is an absolute name";
    if (("/" + fileLocation + "/").find("/../") != std::string::npos)
        return "it holds \"..\"";
    if (fileLocation.find_first_of("/\\") != std::string::npos)
        return "it holds a folder separator";
    if (fileLocation.find('\0') != std::string::npos)
        return "it holds a null character";
    return {};
}

std::string JoinDataPath(const std::string& folder, const std::string& fileName) {
    if (folder.empty() || folder.back() == '/')
        return folder + fileName;
    return folder + "/" + fileName;
}

}  // namespace

std::string TextureAssetGeneration::Create(const std::string& fileLocation,
                                           const Engine::Image& texture) {
    if (const std::string refused = Refusal(fileLocation); !refused.empty())
        throw std::invalid_argument("TextureAssetGeneration: the texture name \"" + fileLocation +
                                    "\" is refused: " + refused);
    const std::string path = JoinDataPath(Engine::Paths::ApplicationDataPath(), fileLocation);
    Engine::WritePng(texture, path);
    return path;
}

}  // namespace Veltro::Utility
