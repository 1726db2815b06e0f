#pragma once

#include <filesystem>
#include <ostream>

#include "app/options.h"

namespace App {

/// Renders the game's looks into `folder` for review and for tests: both phases under every
/// palette ("palette-N-merge.png", "palette-N-arena.png"), the cleared arena with the sign that
/// points to an exit out of sight ("palette-N-exit.png"), and every item level of both kinds on
/// the grid ("items-1.png", "items-2.png"). "labels.txt" lists, for every shot, each text shown
/// with its colour and the window rectangle its glyphs cover, and each mark that must read as a
/// text does (the exit sign's arrow) with its colour and rectangle (pixels, origin bottom left):
/// "shot name r g b a minX minY maxX maxY". Its saves go to a folder inside `folder`. Returns an
/// exit status.
int RunGallery(const Options& options, const std::filesystem::path& folder, std::ostream& log);

}  // namespace App
