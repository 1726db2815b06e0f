#pragma once

#include <iosfwd>

#include "app/options.h"

namespace App {

/// The process's exit status, as `--help` lists them.
inline constexpr int kExitOk = 0;
/// The game could not start (a damaged asset, no display ...), or failed.
inline constexpr int kExitFailed = 1;
/// The command line was not understood.
inline constexpr int kExitUsage = 2;
/// Another game is using the data folder; this one touched nothing.
inline constexpr int kExitFolderInUse = 3;
/// The game ran, but some progress could not be saved (a full disk, a read-only data folder, a
/// save file it could not read and so left alone).
inline constexpr int kExitProgressLost = 4;

/// Runs the game as the options say and writes the one-line `key=value` summary to `summary`
/// when it ends. Returns the process's exit code.
int RunApplication(const Options& options, std::ostream& summary);

}  // namespace App
