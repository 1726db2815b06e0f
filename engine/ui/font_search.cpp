/*
 * Finds the default fonts on disk and keeps one loaded copy of each weight. A request looks in the
 * cache first; on a miss it builds an ordered folder list, takes the first matching file, loads it
 * and stores it. The override folder and both cached fonts are function-local statics shared by
 * the whole program, so callers on several threads must do their own locking.
 */
#include "engine/ui/font.h"

#include <cstdlib>
#include <system_error>

namespace Engine {

namespace {

std::filesystem::path& SearchPath() {
    static std::filesystem::path folder;
    return folder;
}

// Returns the slot itself, so callers can fill or reset it in place.
std::shared_ptr<Font>& Cached(bool bold) {
    static std::shared_ptr<Font> regular;
    static std::shared_ptr<Font> boldFont;
    return bold ? boldFont : regular;
}

// A folder's own entry first, then its subfolders; unreadable folders are skipped quietly,
// since the system's font folders differ from machine to machine.
std::filesystem::path FindIn(const std::filesystem::path& folder, std::string_view fileName) {
    std::error_code error;
    if (std::filesystem::is_regular_file(folder / fileName, error))
        return folder / fileName;
    const auto options = std::filesystem::directory_options::skip_permission_denied;
    // A successful construction clears the error left by the direct check above. A missing folder
    // sets it instead, and the loop never starts.
    std::filesystem::recursive_directory_iterator it(folder, options, error), end;
    for (; !error && it != end; it.increment(error)) {
        if (it->path().filename() == fileName && it->is_regular_file(error))
            return it->path();
    }
    return {};
}

void AddHomeFolders(std::vector<std::filesystem::path>& folders) {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        folders.emplace_back(std::filesystem::path(data) / "fonts");
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
        folders.emplace_back(std::filesystem::path(home) / ".fonts");
    }
}

std::shared_ptr<Font> LoadDefault(bool bold) {
    std::shared_ptr<Font>& cached = Cached(bold);
    // If the search or the load throws, the slot stays empty and the next call tries again.
    if (!cached)
        cached = Font::Load(
            Font::FindFile(bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf", Font::SearchFolders()));
    return cached;
}

}  // namespace

std::shared_ptr<Font> Font::Default() {
    return LoadDefault(false);
}

std::shared_ptr<Font> Font::DefaultBold() {
    return LoadDefault(true);
}

void Font::SetSearchPath(std::filesystem::path folder) {
    SearchPath() = std::move(folder);
    // Fonts already handed out live on through their shared pointers; the next request loads a
    // separate Font with its own atlas pages.
    Cached(false).reset();
    Cached(true).reset();
}

std::vector<std::filesystem::path> Font::SearchFolders() {
    std::vector<std::filesystem::path> folders;
    if (!SearchPath().empty())
        folders.push_back(SearchPath());
    // A variable that is set but blank counts as unset.
    if (const char* variable = std::getenv(kFolderVariable); variable && *variable)
        folders.emplace_back(variable);
    // Listed before its parent so that a font here is found without walking the whole tree.
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");
    folders.emplace_back("/usr/share/fonts");
    folders.emplace_back("/usr/local/share/fonts");
    AddHomeFolders(folders);
    return folders;
}

std::filesystem::path Font::FindFile(std::string_view fileName,
                                     const std::vector<std::filesystem::path>& folders) {
    std::string searched;
    for (const auto& folder : folders) {
        // Folder order decides: a match deep inside an earlier folder beats a direct entry of a
        // later one.
        if (auto found = FindIn(folder, fileName); !found.empty())
            return found;
        searched += (searched.empty() ? "" : ", ") + folder.string();
    }
    throw FontError("Font: no \"" + std::string(fileName) + "\" in " +
                    (searched.empty() ? std::string("no folder") : searched) +
                    " (install fonts-dejavu-core, or name a folder with Font::SetSearchPath or " +
                    kFolderVariable + ")");
}

}  // namespace Engine
