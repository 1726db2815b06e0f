#pragma once

#include <vector>

#include "app/sound/track_plan.h"

namespace App {

/// The two calm loops of the merge phase: slow, soft pads, no drums.
std::vector<TrackPlan> GridTrackPlans();
/// The two livelier loops of the arena: faster, with stabs, pumping bass and drums.
std::vector<TrackPlan> ArenaTrackPlans();

}  // namespace App
