#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

/// Where the application keeps the player's files. The application sets the folder at start-up;
/// tests point it at a temporary folder.
class Paths {
public:
    /// The persistent data folder as a path string without a trailing separator. Game code appends
    /// to it textually, so it is a string, not a std::filesystem::path.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& folder);
    /// The application's installation data folder (read-mostly files shipped with it, not the
    /// player's), in the same form; the working folder unless the application sets it.
    static const std::string& ApplicationDataPath();
    static void SetApplicationDataPath(const std::filesystem::path& folder);

    /// The per-user data folder of an application on this platform:
    /// $XDG_DATA_HOME/<app>, else $HOME/.local/share/<app>, else ./<app>-data.
    static std::filesystem::path DefaultUserDataFolder(std::string_view application);
    /// True when DefaultUserDataFolder has neither variable to go by and falls back to the
    /// working folder, which the player may not expect to hold their saves.
    static bool UserDataFolderIsFallback();
    /// The per-user folder for what an application keeps between runs that is not data (its
    /// logs): $XDG_STATE_HOME/<app>, else $HOME/.local/state/<app>, else ./<app>-state.
    static std::filesystem::path DefaultUserStateFolder(std::string_view application);
    /// The folder the running executable is in (with a trailing separator), where SDL can tell;
    /// else the working folder.
    static std::filesystem::path ExecutableFolder();
};

}  // namespace Engine
