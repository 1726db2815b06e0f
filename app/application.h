#pragma once

#include <iosfwd>
#include <memory>
#include <optional>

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

/// One run of the game, a frame at a time. The desktop loops over Frame() until it says to stop;
/// the browser calls it from its frame callback, since a page may not block.
class Session {
public:
    /// Claims the data folder, loads the content, opens the window (unless headless) and loads
    /// the consent scene. When another game holds the folder, nothing more is done: Frame()
    /// returns false and Finish() kExitFolderInUse. `summary` must outlive the session.
    Session(const Options& options, std::ostream& summary);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// Runs one frame; false once the run should end (the frame count is reached, the window
    /// was closed or a stop signal came).
    bool Frame();
    /// The page or window went out of sight (true) or came back (false): the world pauses, which
    /// runs its pause steps (the merge phase saves), and resumes.
    void Hidden(bool hidden);
    /// Ends the run: the pause steps, the exit save, the screenshot and the summary line.
    /// Returns the process's exit status.
    int Finish();

    /// The shortest time between two frames that the session holds them to, in seconds: set for
    /// a window on the desktop, none where nothing needs holding (headless, a fixed frame time,
    /// the browser's own frame callback).
    std::optional<double> PacedInterval() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

/// Runs the game as the options say and writes the one-line `key=value` summary to `summary`
/// when it ends. Returns the process's exit code.
int RunApplication(const Options& options, std::ostream& summary);

}  // namespace App
