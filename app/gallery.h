#pragma once

#include <filesystem>
#include <ostream>

#include "app/options.h"

namespace App {

/// Renders the game's looks into `folder` for review and for tests: both phases under every
/// palette ("palette-N-merge.png", "palette-N-arena.png"), with a sale's flying money
/// ("palette-N-sale.png") and the lost banner ("palette-N-lost.png"), the cleared arena with the
/// sign that points to an exit out of sight ("palette-N-exit.png"), every item level of both kinds
/// on the grid, one a tile ("items-1.png", "items-2.png"), the consent dialog, the refusal notice,
/// the pause, settings and reset panels and the victory screen; and every one of those screens in
/// each window shape, 9:16, 9:21, 16:9 and 4:3, each from a start in a window of that shape
/// ("shape-16x9-merge.png" and so on). "labels.txt" lists, for every shot, each text shown (and
/// not covered by a panel drawn later) with its colour and the window rectangle its glyphs
/// cover, and each mark that must read as a text does (the exit sign's arrow) with its colour and
/// rectangle (pixels, origin bottom left): "shot name r g b a minX minY maxX maxY". Its saves go
/// to a folder inside `folder`. Returns an exit status.
int RunGallery(const Options& options, const std::filesystem::path& folder, std::ostream& log);

}  // namespace App
