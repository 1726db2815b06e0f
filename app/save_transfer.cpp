/*
 * Checks a folder of files as saves and puts them in place of those in the data folder. Import has
 * Refusal go through the whole incoming folder before it writes anything, so one bad file leaves
 * the data as it was. The folder is listed and read again for the copy, so it must not change
 * during the call. The buttons' side hands over to the page's JavaScript under Emscripten and does
 * nothing elsewhere.
 */
#include "app/save_transfer.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <vector>

#include "toolkit/save/atomic_file.h"
#include "toolkit/save/nrbf/document.h"
#include "toolkit/save/save_files.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace App::SaveTransfer {

namespace fs = std::filesystem;
using Veltro::SaveSystem::kMaxSaveFileBytes;

namespace {

// Far more than the game's few saves; a file of thousands is no export of this game.
constexpr std::size_t kMaxFiles = 32;
constexpr std::size_t kMaxNameLength = 64;

// Plain ASCII ranges give the same answer in every locale. Slashes fail as well, so an accepted
// name cannot lead into another folder.
bool NameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

bool EndsWith(const std::string& text, std::string_view end) {
    // The size test has to come first: for "ab" and ".lock" the subtraction 2 - 5 would wrap round
    // and compare would throw.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Why one file is no save, or empty.
std::string FileRefusal(const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || !IsSaveName(name))
        return "\"" + name + "\" is not a save file";
    try {
        const std::optional<std::string> bytes =
            Veltro::SaveSystem::ReadSaveFile(entry.path().string());
        if (!bytes)
            return "\"" + name + "\" is missing";
        Veltro::SaveSystem::Nrbf::Document document;
        // Parsing is only the test here, and the document is dropped afterwards. What it throws
        // becomes the refusal's text.
        document.Parse(std::as_bytes(std::span(bytes->data(), bytes->size())));
    } catch (const std::exception& error) {
        return "\"" + name + "\" is damaged: " + error.what();
    }
    return {};
}

// Stops one entry past the limit, which is enough for Refusal to tell 33 files from the permitted
// 32 without walking a huge folder. A folder that cannot be opened gives an empty list. Sorting
// makes the first refusal independent of the order in which the file system lists.
std::vector<fs::directory_entry> Entries(const fs::path& folder) {
    std::vector<fs::directory_entry> entries;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        entries.push_back(entry);
        if (entries.size() > kMaxFiles)
            break;
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

void RemoveSavesNotIn(const fs::path& data, const std::vector<fs::directory_entry>& kept) {
    for (const fs::directory_entry& entry : Entries(data)) {
        const fs::path name = entry.path().filename();
        const bool imported = std::any_of(
            kept.begin(), kept.end(), [&](const auto& k) { return k.path().filename() == name; });
        // Only regular files with a save name may go, so locks, temporary copies and damaged files
        // set aside stay where they are.
        if (!imported && entry.is_regular_file() && IsSaveName(name.string()))
            fs::remove(entry.path());
    }
}

}  // namespace

bool IsSaveName(const std::string& name) {
    // The empty test guards front(), which is undefined on an empty string. Refusing a leading dot
    // also rules out "." and "..".
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.')
        return false;
    if (!std::all_of(name.begin(), name.end(), NameCharacter))
        return false;
    return !Veltro::SaveSystem::IsTemporaryName(name) && !EndsWith(name, ".lock") &&
           !EndsWith(name, Veltro::SaveSystem::SaveFiles::DAMAGED_SUFFIX) &&
           !EndsWith(name, ".tmp");
}

std::string Refusal(const fs::path& incoming) {
    const std::vector<fs::directory_entry> entries = Entries(incoming);
    if (entries.empty())
        return "the file holds no saves";
    if (entries.size() > kMaxFiles)
        return "the file holds more files than a save has";
    for (const fs::directory_entry& entry : entries) {
        if (std::string why = FileRefusal(entry); !why.empty())
            return why;
    }
    return {};
}

std::string Import(const fs::path& incoming, const fs::path& data) {
    if (std::string why = Refusal(incoming); !why.empty())
        return why;
    const std::vector<fs::directory_entry> entries = Entries(incoming);
    for (const fs::directory_entry& entry : entries) {
        const std::string bytes = Veltro::SaveSystem::ReadWholeFile(entry.path());
        Veltro::SaveSystem::WriteFileAtomically(
            data / entry.path().filename(), std::as_bytes(std::span(bytes.data(), bytes.size())));
    }
    // Comes last, so a write that throws leaves before any save is removed; files written up to
    // then stay replaced.
    RemoveSavesNotIn(data, entries);
    return {};
}

#ifdef __EMSCRIPTEN__

// The page must have put both functions on Module before a button calls them, or the call throws
// in JavaScript.
EM_JS(void, munchfire_export_saves, (), { Module.munchfireExportSaves(); });
EM_JS(void, munchfire_choose_import, (), { Module.munchfireChooseImport(); });

bool Available() {
    return true;
}
void Export() {
    munchfire_export_saves();
}
void ChooseImport() {
    munchfire_choose_import();
}

#else

bool Available() {
    return false;
}
void Export() {}
void ChooseImport() {}

#endif

}  // namespace App::SaveTransfer
