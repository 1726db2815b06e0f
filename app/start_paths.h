#pragma once

#include "app/options.h"

namespace App {

/// Checks, before anything is played, that the folders and files the command line names can be
/// used: `--data-dir` and `--gallery` are folders (made here when missing), and the files
/// `--screenshot` and `--frame-times` write can be written. Throws UsageError naming the option,
/// so that a mistyped path ends the start rather than a whole session.
void CheckStartPaths(const Options& options);

}  // namespace App
