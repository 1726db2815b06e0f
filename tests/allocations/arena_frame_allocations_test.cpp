#include <filesystem>

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "game/stats/player_stats.h"
#include "tests/allocations/heap_counter.h"
#include "tests/support/arena_fight.h"
#include "tests/support/temp_folder.h"

namespace {

// The shipped crowd size, and a bigger crowd that the player still fights through and whose every
// reward it picks up, so that no frame needs more objects than the pools already hold. (Bigger
// crowds pin the player and rewards pile up: the arena benchmark tells those frames apart.)
class WarmArenaFrame : public testing::TestWithParam<int> {};

TEST_P(WarmArenaFrame, MakesNoHeapAllocationWhileTheCrowdFights) {
    ScopedDataFolder data;
    Engine::LogCapture log;
    TestSupport::ArenaFight fight(std::filesystem::path(MUNCHFIRE_SOURCE_DIR) / "assets",
                                  GetParam());
    // Long enough for every pool to fill and every kind of event to have happened once.
    fight.Step(6000);
    const int kills = fight.Kills();
    const std::int32_t energy = fight.rig.stats->value;
    const long long before = TestSupport::HeapAllocations();
    fight.Step(500);
    const long long made = TestSupport::HeapAllocations() - before;

    EXPECT_GT(fight.Kills(), kills) << "the crowd was shot while measured";
    EXPECT_LT(fight.rig.stats->value, energy) << "the crowd reached the player while measured";
    EXPECT_EQ(made, 0) << "heap allocations in 500 warm frames";
}

INSTANTIATE_TEST_SUITE_P(Crowds, WarmArenaFrame, testing::Values(15, 50));

}  // namespace
