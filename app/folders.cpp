#include "app/folders.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

#include "engine/platform/paths.h"

namespace App {
namespace {

constexpr const char* kAssetVariable = "MUNCHFIRE_ASSETS";

bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

std::filesystem::path NamedFolder(const std::string& folder, const std::string& source) {
    if (!IsFolder(folder))
        throw AssetFolderError("the assets folder " + folder + " named by " + source +
                               " does not exist");
    return folder;
}

std::filesystem::path ExecutableFolder() {
    // SDL reads /proc/self/exe; it needs no initialised subsystem.
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path folder(base);
        SDL_free(base);
        return folder;
    }
    return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path FindAssetFolder(const AssetSearch& search) {
    if (!search.option.empty())
        return NamedFolder(search.option, "--assets");
    if (!search.environment.empty())
        return NamedFolder(search.environment, "$MUNCHFIRE_ASSETS");
    const std::filesystem::path candidates[] = {
        (search.executableFolder / ".." / "share" / "games" / "munchfire" / "assets")
            .lexically_normal(),
        (search.executableFolder / "assets").lexically_normal(),
    };
    for (const auto& candidate : candidates) {
        if (IsFolder(candidate))
            return candidate;
    }
    throw AssetFolderError("no assets folder: looked in " + candidates[0].string() + " and " +
                           candidates[1].string() + " (name one with --assets or $" +
                           kAssetVariable + ")");
}

AssetSearch ProcessAssetSearch(std::string option) {
    AssetSearch search;
    search.option = std::move(option);
    if (const char* variable = std::getenv(kAssetVariable))
        search.environment = variable;
    search.executableFolder = ExecutableFolder();
    return search;
}

std::filesystem::path DefaultDataFolder() {
    // The folder name is the one SDL's preferences path gave earlier versions, so that no
    // player's saves are left behind.
    return Engine::Paths::DefaultUserDataFolder("Munchfire") / "munchfire";
}

}  // namespace App
