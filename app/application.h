#pragma once

#include <iosfwd>

#include "app/options.h"

namespace App {

/// Runs the game as the options say and writes the one-line `key=value` summary to `summary`
/// when it ends. Returns the process's exit code.
int RunApplication(const Options& options, std::ostream& summary);

}  // namespace App
