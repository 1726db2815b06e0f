/*
 * Plays shipped levels in a simulated arena, once under a pilot that keeps moving and once under a
 * stick at rest, and checks that the first clears the level and the second does not. Play works
 * out the starting energy, opens the level, then steps frame by frame, asking the steering
 * function for a direction from a fresh View before each step. It leaves the energy and the frame
 * count in the fixture, where Report picks them up for the failure message.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "app/pilot/arena_pilot.h"
#include "engine/platform/log.h"
#include "game/spawning/enemy_spawner.h"
#include "game/stats/player_stats.h"
#include "support/arena_rig.h"
#include "support/temp_folder.h"

namespace App {
namespace {

using TestSupport::ArenaOutcome;
using TestSupport::ArenaRig;

// Simulated seconds within which a level must be cleared.
constexpr float kLevelSeconds = 240.0f;

const char* OutcomeName(ArenaOutcome outcome) {
    switch (outcome) {
        case ArenaOutcome::CLEARED:
            return "cleared";
        case ArenaOutcome::LOST:
            return "lost";
        default:
            return "still playing";
    }
}

// Each shipped level in the arena with the shipped presets, opened with the energy that the
// money of the levels before it buys, played to its end by a stick steered from what is seen.
class LevelTuningTest : public ::testing::TestWithParam<int> {
protected:
    using Steering = std::function<glm::vec2(const ArenaView&)>;

    // Chasing and resting enemies go into separate lists because the pilot treats them
    // differently. The finish keeps its default, so the pilot steers by enemies, pickups and walls
    // alone.
    ArenaView View() const {
        ArenaView view;
        view.player = rig.PlayerPosition();
        for (const ArenaRig::Sighting& enemy : rig.Enemies())
            (enemy.chasing ? view.chasers : view.resting).push_back(enemy.at);
        view.pickups = rig.Pickups();
        view.arenaMin = glm::vec2(-rig.HalfSize());
        view.arenaMax = glm::vec2(rig.HalfSize());
        return view;
    }
    ArenaOutcome Play(const Steering& steer) {
        energy = TestSupport::EnergyChain(*rig.levels, *rig.stats)
                     .at(static_cast<std::size_t>(GetParam()));
        rig.Open(GetParam(), energy);
        // The counter is a member so that Report can still tell the time after the loop. Time is a
        // product, not a running sum, so rounding errors do not pile up.
        for (frames = 0; frames * ArenaRig::kFrame < kLevelSeconds; ++frames) {
            if (rig.Outcome() != ArenaOutcome::PLAYING)
                break;
            rig.stick->direction = steer(View());
            rig.Step(1);
        }
        // Asked afresh, since the last step before the time limit may itself have ended the level.
        return rig.Outcome();
    }
    std::string Report() const {
        return "level " + std::to_string(GetParam() + 1) + " at energy " + std::to_string(energy) +
               ": " + OutcomeName(rig.Outcome()) + " after " +
               std::to_string(static_cast<float>(frames) * ArenaRig::kFrame) + " s, kills " +
               std::to_string(rig.spawner->killCount) + ", energy left " +
               std::to_string(rig.stats->value);
    }

    // Members are built from top to bottom and destroyed in reverse, so the data folder and the
    // log capture are there before the rig and outlast it.
    ScopedDataFolder data;
    Engine::LogCapture log;
    ArenaRig rig{std::filesystem::path(MUNCHFIRE_SOURCE_DIR) / "assets"};
    ArenaPilot pilot;
    std::int32_t energy = 0;
    int frames = 0;
};

TEST_P(LevelTuningTest, APlayerWhoKeepsAwayFromTheChasersClearsTheLevel) {
    const ArenaOutcome outcome = Play([this](const ArenaView& view) { return pilot.Steer(view); });
    EXPECT_EQ(outcome, ArenaOutcome::CLEARED) << Report();
    EXPECT_EQ(rig.spawner->killCount,
              static_cast<int>(rig.levels->levelList.at(GetParam()).presetList.size()));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

// Enemies rest until the player comes near, so one who never moves meets few of them.
TEST_P(LevelTuningTest, APlayerWhoStandsStillDoesNotClearTheLevel) {
    const ArenaOutcome outcome = Play([](const ArenaView&) { return glm::vec2(0.0f); });
    // Losing and running out of time both pass here.
    EXPECT_NE(outcome, ArenaOutcome::CLEARED) << Report();
}

// Range leaves out its end, so the indices are 0 to 7 and the names Level1 to Level8.
INSTANTIATE_TEST_SUITE_P(FirstEight, LevelTuningTest, ::testing::Range(0, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param + 1);
                         });

}  // namespace
}  // namespace App
