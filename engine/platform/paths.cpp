/*
 * Holds two process-wide folder strings and works out per-user folders from the environment. Each
 * string lives in a function-local static that its getter and setter share, so a folder set at
 * start-up is what later reads return. The per-user functions only compute a path: they read the
 * environment afresh on each call, create no folder and leave the two strings alone.
 */
#include "engine/platform/paths.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>

namespace Engine {

namespace {

// The working folder is read once, on the first call, even if that call comes from the setter; a
// later change of working folder does not move the path.
std::string& PersistentPath() {
    static std::string path = std::filesystem::current_path().string();
    return path;
}

std::string& ApplicationPath() {
    static std::string path = std::filesystem::current_path().string();
    return path;
}

std::string WithoutTrailingSeparators(const std::filesystem::path& folder) {
    std::string text = folder.string();
    // Stopping at one character keeps the root: "/" stays "/", while "/home/a//" becomes
    // "/home/a".
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// $<variable> where it holds an absolute path (the base-directory rules ignore a relative one),
// else $HOME/<underHome>; none without either.
std::optional<std::filesystem::path> UserBase(const char* variable, const char* underHome) {
    if (const char* base = std::getenv(variable); base != nullptr && *base == '/')
        return std::filesystem::path(base);
    // An empty variable also ends up here, since its first character is not '/'.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / underHome;
    return std::nullopt;
}

// UserBase/<app>, else <app><suffix> in the working folder.
std::filesystem::path UserFolder(const char* variable, const char* underHome,
                                 std::string_view application, const char* suffix) {
    const std::string app(application);
    if (const std::optional<std::filesystem::path> base = UserBase(variable, underHome))
        return *base / app;
    return std::filesystem::current_path() / (app + suffix);
}

}  // namespace

const std::string& Paths::PersistentDataPath() {
    return PersistentPath();
}

void Paths::SetPersistentDataPath(const std::filesystem::path& folder) {
    // Assigns in place, so references handed out earlier by PersistentDataPath see the new folder.
    PersistentPath() = WithoutTrailingSeparators(folder);
}

const std::string& Paths::ApplicationDataPath() {
    return ApplicationPath();
}

void Paths::SetApplicationDataPath(const std::filesystem::path& folder) {
    ApplicationPath() = WithoutTrailingSeparators(folder);
}

std::filesystem::path Paths::DefaultUserDataFolder(std::string_view application) {
    return UserFolder("XDG_DATA_HOME", ".local/share", application, "-data");
}

std::filesystem::path Paths::DefaultUserStateFolder(std::string_view application) {
    return UserFolder("XDG_STATE_HOME", ".local/state", application, "-state");
}

bool Paths::UserDataFolderIsFallback() {
    // The arguments must match those in DefaultUserDataFolder, or the answer would describe
    // another folder.
    return !UserBase("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path Paths::ExecutableFolder() {
    // SDL reads /proc/self/exe; it needs no initialised subsystem.
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path folder(base);
        // SDL hands over ownership of the string; the path has copied its text by now.
        SDL_free(base);
        return folder;
    }
    return std::filesystem::current_path();
}

}  // namespace Engine
