#pragma once

#include <filesystem>
#include <string>

namespace App::SaveTransfer {

/// Whether `name` may be a file of an exported save: a plain name of 1 to 64 letters, digits,
/// dots, dashes and underscores that does not start with a dot, and none of the files that are
/// not saves (the folder's lock, a save's temporary copy, a damaged file moved aside).
bool IsSaveName(const std::string& name);

/// Why the files in `incoming` cannot be imported, or empty when they can: each must have a save
/// name and be a save of at most the size any save is read at and decode as one; there is at
/// least one, and no folder or other entry beside them.
std::string Refusal(const std::filesystem::path& incoming);

/// Replaces the saves in `data` with those in `incoming` when Refusal says none: every file is
/// written whole (a reader sees the old save or the new one), then the saves in `data` the import
/// does not have are removed, so that the folder holds the imported game and nothing of the old
/// one. Returns the refusal with `data` untouched, or empty. Throws SaveFileError when a write
/// fails.
std::string Import(const std::filesystem::path& incoming, const std::filesystem::path& data);

/// The browser's side: the settings panel's buttons. Export downloads the data folder as one
/// file; Import lets the player choose such a file, which is checked (Refusal) before anything
/// changes, and reloads the page with it. Neither exists outside the browser.
bool Available();
void Export();
void ChooseImport();

}  // namespace App::SaveTransfer
