#include "engine/platform/paths.h"

#include <cstdlib>
#include <optional>

namespace Engine {

namespace {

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
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// The folder the user's application data goes in, as the variables name it; none without them.
std::optional<std::filesystem::path> UserDataBase() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/')
        return std::filesystem::path(xdg);
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share";
    return std::nullopt;
}

}  // namespace

const std::string& Paths::PersistentDataPath() {
    return PersistentPath();
}

void Paths::SetPersistentDataPath(const std::filesystem::path& folder) {
    PersistentPath() = WithoutTrailingSeparators(folder);
}

const std::string& Paths::ApplicationDataPath() {
    return ApplicationPath();
}

void Paths::SetApplicationDataPath(const std::filesystem::path& folder) {
    ApplicationPath() = WithoutTrailingSeparators(folder);
}

std::filesystem::path Paths::DefaultUserDataFolder(std::string_view application) {
    const std::string app(application);
    if (const std::optional<std::filesystem::path> base = UserDataBase())
        return *base / app;
    return std::filesystem::current_path() / (app + "-data");
}

bool Paths::UserDataFolderIsFallback() {
    return !UserDataBase();
}

}  // namespace Engine
