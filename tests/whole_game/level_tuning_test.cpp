/*
 * Checks that the first eight levels can be won by a player who simply avoids the enemies. For
 * each level a LevelRun sets up the arena with the shipped assets and the energy that the earlier
 * levels could have paid for. It then loops: the arena's state becomes an ArenaView, the pilot
 * turns that into a stick direction, and the rig advances one frame. The run stops when the fight
 * is decided or the simulated time is used up.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "app/pilot/arena_pilot.h"
#include "app/pilot/pilot.h"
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
// Levels are counted from 0 here and from 1 in reports and test names.
constexpr int kLevels = 8;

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

using Steering = std::function<glm::vec2(const ArenaView&)>;

// One shipped level in the arena with the shipped presets, opened with the energy that the
// money of the levels before it buys (every coin spent on items), played to its end by a stick
// steered from what is seen.
class LevelRun {
public:
    explicit LevelRun(int level, std::uint64_t seed = 12345)
        : level_(level), rig_(Folder(), {}, seed) {}

    ArenaOutcome Play(const Steering& steer) {
        // The chain is indexed by level. The value is kept in a member because Report names it
        // after the fight has changed the stats.
        energy_ = TestSupport::EnergyChain(*rig_.levels, *rig_.stats)
                      .at(static_cast<std::size_t>(level_));
        rig_.Open(level_, energy_);
        // The outcome is checked before each step, so a decided fight is not stepped further and
        // frames_ holds the steps really taken. Running out of time returns PLAYING, which fails
        // the test as a loss does.
        for (frames_ = 0; frames_ * ArenaRig::kFrame < kLevelSeconds; ++frames_) {
            if (rig_.Outcome() != ArenaOutcome::PLAYING)
                break;
            // The stick is set before the step, so each frame acts on what was seen at the end of
            // the previous one.
            rig_.stick->direction = steer(View());
            rig_.Step(1);
        }
        return rig_.Outcome();
    }
    std::string Report() const {
        return "level " + std::to_string(level_ + 1) + " at energy " + std::to_string(energy_) +
               ": " + OutcomeName(rig_.Outcome()) + " after " +
               std::to_string(static_cast<float>(frames_) * ArenaRig::kFrame) + " s, kills " +
               std::to_string(rig_.spawner->killCount) + ", energy left " +
               std::to_string(rig_.stats->value);
    }
    ArenaRig& Rig() { return rig_; }

private:
    // Static because the constructor calls it while rig_ is still being initialised.
    static std::filesystem::path Folder() {
        return std::filesystem::path(MUNCHFIRE_SOURCE_DIR) / "assets";
    }
    ArenaView View() const {
        ArenaView view;
        view.player = rig_.PlayerPosition();
        // The conditional picks one of the two lists by reference, so push_back fills the view
        // itself.
        for (const ArenaRig::Sighting& enemy : rig_.Enemies())
            (enemy.chasing ? view.chasers : view.resting).push_back(enemy.at);
        view.pickups = rig_.Pickups();
        // The arena is centred on the origin: a half size of 5 spans -5 to 5.
        view.arenaMin = glm::vec2(-rig_.HalfSize());
        view.arenaMax = glm::vec2(rig_.HalfSize());
        return view;
    }

    int level_;
    ArenaRig rig_;
    std::int32_t energy_ = 0;
    int frames_ = 0;
};

std::string LevelName(const ::testing::TestParamInfo<int>& info) {
    return "Level" + std::to_string(info.param + 1);
}

class LevelTuningTest : public ::testing::TestWithParam<int> {
protected:
    // Fixture members are built before the test body, so the data folder and the log capture are
    // in place when LevelRun creates its rig.
    ScopedDataFolder data;
    Engine::LogCapture log;
};

TEST_P(LevelTuningTest, APlayerWhoKeepsAwayFromTheChasersClearsTheLevel) {
    LevelRun run(GetParam());
    ArenaPilot pilot;
    const ArenaOutcome outcome =
        run.Play([&pilot](const ArenaView& view) { return pilot.Steer(view); });
    EXPECT_EQ(outcome, ArenaOutcome::CLEARED) << run.Report();
    // Ties the win to the level's data: one kill for every entry in its preset list.
    EXPECT_EQ(run.Rig().spawner->killCount,
              static_cast<int>(run.Rig().levels->levelList.at(GetParam()).presetList.size()));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

// Range leaves out its end, so the parameters are 0 to 7, shown as Level1 to Level8.
INSTANTIATE_TEST_SUITE_P(FirstEight, LevelTuningTest, ::testing::Range(0, kLevels), LevelName);

}  // namespace
}  // namespace App
