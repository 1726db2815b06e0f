#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
class LogFile;
}

namespace App {

/// No folder of assets could be found; the message names every place looked at.
class AssetFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Where the assets may be. The first of these that is given decides: an override that names a
/// missing folder is an error rather than a reason to look elsewhere.
struct AssetSearch {
    /// `--assets DIR`; empty when not given.
    std::string option;
    /// `$MUNCHFIRE_ASSETS`; empty when unset.
    std::string environment;
    /// The folder of the running executable.
    std::filesystem::path executableFolder;
};

/// The folder the assets are read from: the option, else the environment variable, else
/// `<executable folder>/../share/games/munchfire/assets` (an installed layout,
/// prefix/games/munchfire),
/// else `<executable folder>/assets` (the build tree). Throws AssetFolderError.
std::filesystem::path FindAssetFolder(const AssetSearch& search);

/// The search of this process: no option, `$MUNCHFIRE_ASSETS`, the running executable's folder.
AssetSearch ProcessAssetSearch(std::string option);

/// The per-user folder the saves go to when no `--data-dir` is given:
/// `$XDG_DATA_HOME/Munchfire/munchfire`, else `$HOME/.local/share/Munchfire/munchfire`. An
/// empty or relative `$XDG_DATA_HOME` is ignored, as the base-directory rules ask.
std::filesystem::path DefaultDataFolder();

/// The data folder of a run: `option` (`--data-dir`) when given, else DefaultDataFolder. When
/// that falls back to the working folder (no $HOME), a warning names the folder, so that the
/// player can find their saves again.
std::filesystem::path ChooseDataFolder(const std::string& option);

/// The names of the files the game writes in its data folder: the only ones whose leftover
/// temporaries the start-up sweep may remove.
std::vector<std::string> OwnSaveFiles();

/// The folder of the desktop game's log files: `$XDG_STATE_HOME/munchfire`, else
/// `$HOME/.local/state/munchfire`, under the same rules as the data folder.
std::filesystem::path DefaultLogFolder();

/// The log file of this run in DefaultLogFolder, `munchfire.log`, with the two runs before it
/// kept as `munchfire.log.1` and `.2`. Null, after a warning, where it cannot be written.
std::unique_ptr<Engine::LogFile> OpenLogFile();

}  // namespace App
