#include "app/folders.h"

#include <SDL.h>

#include <cstdlib>
#include <ctime>
#include <system_error>

#include "app/version.h"
#include "engine/platform/log_file.h"
#include "engine/platform/paths.h"

namespace App {
namespace {

constexpr const char* kAssetVariable = "MUNCHFIRE_ASSETS";
constexpr int kLogFilesKept = 3;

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

// "2027-01-05 01:24:48 UTC", for the top of the log file.
std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
    return text;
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

std::filesystem::path DefaultLogFolder() {
    return Engine::Paths::DefaultUserStateFolder("munchfire");
}

std::unique_ptr<Engine::LogFile> OpenLogFile() {
    return Engine::LogFile::Open(DefaultLogFolder(), "munchfire", kLogFilesKept,
                                 "munchfire " MUNCHFIRE_VERSION ", started " + UtcNow());
}

}  // namespace App
