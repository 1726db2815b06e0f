/*
 * Works out where a run reads its assets and where it writes its saves and log. For the assets,
 * the option, the environment and the executable's folder are first gathered into a search, which
 * is then resolved to one existing folder or an AssetFolderError. Resolving looks only at that
 * struct and the disk, so it can be run with made-up inputs. The save and log folders come from
 * Engine::Paths, and no state is kept here between calls.
 */
#include "app/folders.h"

#include <cstdlib>
#include <ctime>
#include <system_error>

#include "app/version.h"
#include "engine/platform/log.h"
#include "engine/platform/log_file.h"
#include "engine/platform/paths.h"
#include "game/levels/level_settings.h"
#include "toolkit/gui/gdpr_control.h"
#include "toolkit/keyed_saves/save_object.h"
#include "toolkit/save/save_system.h"

namespace App {
namespace {

// FindAssetFolder spells this name out again in the source it passes to NamedFolder, so change
// both together.
constexpr const char* kAssetVariable = "MUNCHFIRE_ASSETS";
// The one stats asset the scenes use; its name is its save's key.
constexpr const char* kStatsAsset = "PlayerStats";
constexpr int kLogFilesKept = 3;

// The error_code overload does not throw, so a path that is missing or cannot be examined simply
// counts as no folder.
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

// "2027-01-05 01:24:48 UTC", for the top of the log file.
std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    // The text takes 23 characters and a terminator; strftime leaves the buffer unspecified when
    // the result does not fit, so a longer format needs a check here.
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
    // The ".." is folded in the text alone, without following links: an executable in /usr/games
    // gives /usr/share/games/munchfire/assets.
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
    // getenv gives null for an unset variable, which a std::string must not be assigned from.
    if (const char* variable = std::getenv(kAssetVariable))
        search.environment = variable;
    search.executableFolder = Engine::Paths::ExecutableFolder();
    return search;
}

std::filesystem::path DefaultDataFolder() {
    // The folder name is the one SDL's preferences path gave earlier versions, so that no
    // player's saves are left behind.
    return Engine::Paths::DefaultUserDataFolder("Munchfire") / "munchfire";
}

std::filesystem::path ChooseDataFolder(const std::string& option) {
    if (!option.empty())
        return option;
    const std::filesystem::path folder = DefaultDataFolder();
    if (Engine::Paths::UserDataFolderIsFallback())
        Engine::Log::Warning("HOME is not set: the saves go to " + folder.string() +
                             " (name a folder with --data-dir)");
    return folder;
}

std::vector<std::string> OwnSaveFiles() {
    // The keyed saves are "saves" + key beside the "saves" folder; the paths start with '/'.
    const std::string keyed(SaveObject::SAVE_PATH.substr(1));
    // Dropping the leading '/' makes the names relative to the data folder, and the stats become
    // "savesPlayerStats". A new keyed save has to be added here too.
    return {std::string(Veltro::SaveSystem::SaveSystem::SAVE_FILE.substr(1)),
            keyed + Game::LevelSettings::kSaveKey, keyed + Veltro::GUI::GdprControl::kSaveKey,
            keyed + kStatsAsset};
}

std::filesystem::path DefaultLogFolder() {
    return Engine::Paths::DefaultUserStateFolder("munchfire");
}

std::unique_ptr<Engine::LogFile> OpenLogFile() {
    return Engine::LogFile::Open(DefaultLogFolder(), "munchfire", kLogFilesKept,
                                 "munchfire " MUNCHFIRE_VERSION ", started " + UtcNow());
}

}  // namespace App
