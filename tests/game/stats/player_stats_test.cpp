/*
 * Checks the PlayerStats events, energy sum, inventory slots and save handling, using real files
 * in a temporary data folder. The fixture's stats carry a name that picks the save file and a
 * version that a record must match to be loaded. A probe listens to the stats and writes down each
 * event with the energy and money seen at that moment, so a test can compare both the order of
 * events and the state around them. The load tests put a file in place, call Load, and then tell
 * the restored record from the cleared state, which has score 1000 and emptySave set.
 */
#include "game/stats/player_stats.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/platform/log.h"
#include "support/temp_folder.h"
#include "support/test_data.h"
#include "toolkit/keyed_saves/save_object.h"

namespace Game {
namespace {

using Item = PlayerStats::ItemData;

// Records what every event and callback of the stats saw, in order.
class StatsProbe {
public:
    // The listeners capture this, so the probe has to stay where it was built while they are
    // subscribed. Some tests build a new probe on the same stats for each case, which relies on
    // the old listeners going away together with subs_.
    explicit StatsProbe(PlayerStats& stats) : stats_(stats) {
        subs_.push_back(stats.onEmpty.AddListener([this] { Note("onEmpty"); }));
        subs_.push_back(stats.onValueUpdate.AddListener([this] { Note("onValueUpdate"); }));
        subs_.push_back(stats.onScoreUpdate.AddListener([this] { Note("onScoreUpdate"); }));
        subs_.push_back(stats.onSetSlot.AddListener([this] { Note("onSetSlot"); }));
        subs_.push_back(stats.valueChanged.AddListener(
            [this](int change) { Note("valueChanged " + std::to_string(change)); }));
    }
    // Each entry carries the energy and money that the listener saw.
    const std::vector<std::string>& Calls() const { return calls_; }
    std::size_t Count(const std::string& name) const {
        std::size_t n = 0;
        // rfind with position 0 can match only at the start, so this is a prefix test: "onSetSlot"
        // counts whatever value and score follow it.
        for (const auto& c : calls_)
            n += c.rfind(name, 0) == 0;
        return n;
    }

private:
    // Reads the stats while the event is being raised, so an entry shows whether the event came
    // before or after the new number was stored.
    void Note(const std::string& what) {
        calls_.push_back(what + " (value " + std::to_string(stats_.value) + ", score " +
                         std::to_string(stats_.score) + ")");
    }
    PlayerStats& stats_;
    std::vector<Engine::Subscription> subs_;
    std::vector<std::string> calls_;
};

class PlayerStatsTest : public ::testing::Test {
protected:
    // Version 2 equals the default of Record(), so a record passes the version check unless a test
    // asks for another version.
    PlayerStatsTest() {
        stats.name = "TestStats";
        stats.version = 2;
    }
    std::filesystem::path SaveFile() const { return SaveObject::FilePath(stats.name); }
    void WriteSaveFile(const std::string& bytes) const {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before a following Load. Binary mode keeps them unchanged on every platform.
        std::ofstream(SaveFile(), std::ios::binary) << bytes;
    }
    // Goes straight to SaveObject instead of stats.Save(), which lets a test store records with a
    // version or inventory that the stats themselves do not hold.
    void Save(const PlayerStats::SaveData& data) const { SaveObject::Save(data, stats.name); }
    // Score 555 and value 9 differ from the cleared 1000 and 0, so a test can see which of the two
    // states it ended up with.
    static PlayerStats::SaveData Record(std::vector<Item> inventory, int version = 2) {
        PlayerStats::SaveData data;
        data.score = 555;
        data.value = 9;
        data.inventory = std::move(inventory);
        data.version = version;
        return data;
    }

    // Declared first, so the folder exists before the stats do and is removed after them.
    ScopedDataFolder folder;
    Engine::LogCapture log;
    PlayerStats stats;
};

TEST_F(PlayerStatsTest, SetValueAnnouncesInItsOrder) {
    struct Case {
        int start, argument;
        std::vector<std::string> calls;
        int stored;
    };
    // A negative argument is clamped before the change is worked out: 12 with -5 announces 0 - 12
    // = -12 and stores 0. onEmpty comes even when 0 stays 0. valueChanged still sees the old
    // value, onValueUpdate the new one. In the last case the difference is 4294967294, which wraps
    // to -2 in 32 bits.
    const Case cases[] = {
        {12,
         -5,
         {"onEmpty (value 12, score 0)", "valueChanged -12 (value 12, score 0)",
          "onValueUpdate (value 0, score 0)"},
         0},
        {0,
         0,
         {"onEmpty (value 0, score 0)", "valueChanged 0 (value 0, score 0)",
          "onValueUpdate (value 0, score 0)"},
         0},
        {5, 8, {"valueChanged 3 (value 5, score 0)", "onValueUpdate (value 8, score 0)"}, 8},
        {INT_MIN + 1,
         INT_MAX,
         {"valueChanged -2 (value -2147483647, score 0)",
          "onValueUpdate (value 2147483647, score 0)"},
         INT_MAX},
    };
    for (const Case& c : cases) {
        PlayerStats fresh;
        fresh.value = c.start;
        StatsProbe probe(fresh);
        fresh.SetValue(c.argument);
        EXPECT_EQ(probe.Calls(), c.calls) << c.start << " -> " << c.argument;
        EXPECT_EQ(fresh.value, c.stored);
    }
}

TEST_F(PlayerStatsTest, InitValueSumsTheGridsWorthWithThirtyTwoBitShifts) {
    struct Case {
        std::vector<Item> items;
        int expected;
    };
    // An item that is not EMPTY is worth 1 shifted left by its level, so the first case gives 8 +
    // 1 = 9 and skips the EMPTY level 7. Level 32 shifts by 0 and gives 1, two items of level 31
    // wrap round to 0, and the unknown kind 7 still counts, as 4.
    const Case cases[] = {
        {{{FoodType::SOLID, 3}, {FoodType::EMPTY, 7}, {FoodType::DRINK, 0}}, 9},
        {{{FoodType::SOLID, 31}}, INT_MIN},
        {{{FoodType::SOLID, 32}}, 1},
        {{{FoodType::SOLID, 31}, {FoodType::DRINK, 31}}, 0},
        {{{static_cast<FoodType>(7), 2}}, 4},
        {{}, 0},
    };
    for (const Case& c : cases) {
        PlayerStats fresh;
        for (std::size_t i = 0; i < c.items.size(); ++i)
            fresh.inventory[i] = c.items[i];
        // A leftover of 77 proves that the sum replaces the old energy and is not added to it.
        fresh.value = 77;
        StatsProbe probe(fresh);
        fresh.InitValue();
        EXPECT_EQ(fresh.value, c.expected);
        // The whole list is compared: InitValue raises neither valueChanged nor onEmpty, even when
        // the sum is 0.
        EXPECT_EQ(probe.Calls(),
                  std::vector<std::string>{"onValueUpdate (value " + std::to_string(c.expected) +
                                           ", score 0)"});
    }
}

TEST_F(PlayerStatsTest, SlotsScoreAndEditorActions) {
    StatsProbe probe(stats);
    stats.inventory[4] = {FoodType::DRINK, 2};
    // Emptying a slot changes only its kind. The level 2 stays behind, and no event is raised.
    stats.SetSlot(4, nullptr);
    EXPECT_EQ(stats.inventory[4], (Item{FoodType::EMPTY, 2}));
    EXPECT_TRUE(probe.Calls().empty());

    stats.SetSlot(3, FoodType::SOLID, 5);
    EXPECT_EQ(stats.inventory[3], (Item{FoodType::SOLID, 5}));
    EXPECT_EQ(probe.Count("onSetSlot"), 1u);
    // Valid slots are 0 to 15, and both forms of SetSlot check the range.
    EXPECT_THROW(stats.SetSlot(16, nullptr), std::out_of_range);
    EXPECT_THROW(stats.SetSlot(-1, FoodType::SOLID, 0), std::out_of_range);

    stats.SetScore(42);
    EXPECT_EQ(probe.Calls().back(), "onScoreUpdate (value 0, score 42)");
    EXPECT_FALSE(stats.GetValue());
    stats.value = 1;
    EXPECT_TRUE(stats.GetValue());

    EXPECT_TRUE(stats.RunEditorAction("Give item"));
    EXPECT_EQ(stats.inventory[0], (Item{FoodType::SOLID, 10}));
    EXPECT_TRUE(stats.RunEditorAction("Init value"));
    // Slot 0 at level 10 gives 1024 and slot 3 at level 5 gives 32. Slot 4 still has level 2 but
    // is EMPTY, so it adds nothing.
    EXPECT_EQ(stats.value, 1024 + 32);
    EXPECT_TRUE(stats.RunEditorAction("Clear inventory"));
    EXPECT_EQ(stats.inventory[0], (Item{FoodType::EMPTY, 10}));
    EXPECT_EQ(stats.score, 1000);
    EXPECT_EQ(stats.value, 1024 + 32) << "clearing leaves the energy alone";
    EXPECT_TRUE(stats.emptySave);
    EXPECT_FALSE(stats.RunEditorAction("Explode"));
}

TEST_F(PlayerStatsTest, FirstStartLoadsClearedStatsAndLogsTheMissingFile) {
    stats.score = 5;
    StatsProbe probe(stats);
    stats.Load();
    EXPECT_EQ(stats.inventory, std::vector<Item>(16));
    EXPECT_EQ(stats.score, 1000);
    EXPECT_TRUE(stats.emptySave);
    // The single event comes from the clearing, which happens although there is no file to read.
    EXPECT_EQ(probe.Calls(), std::vector<std::string>{"onScoreUpdate (value 0, score 1000)"});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "no save yet under \"TestStats\""));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "saves")) << "loading creates nothing";
}

TEST_F(PlayerStatsTest, SaveThenLoadRestoresTheStatsWithoutRecomputingEnergy) {
    stats.score = 321;
    // The items are worth only 8 + 2 = 10, so a loaded 99 must come from the file and not from a
    // new sum.
    stats.value = 99;
    stats.inventory[0] = {FoodType::SOLID, 3};
    stats.inventory[15] = {FoodType::DRINK, 1};
    stats.Save();
    // The name is joined to "saves" with no separator between them.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "savesTestStats"));

    PlayerStats loaded;
    loaded.name = "TestStats";
    loaded.version = 2;
    StatsProbe probe(loaded);
    loaded.Load();
    EXPECT_EQ(loaded.score, 321);
    EXPECT_EQ(loaded.value, 99);
    EXPECT_EQ(loaded.inventory, stats.inventory);
    EXPECT_FALSE(loaded.emptySave);
    // Load clears first, which announces 1000, and then applies the record. The energy is already
    // 99 at the second event, and no onValueUpdate is raised for it.
    EXPECT_EQ(probe.Calls(), (std::vector<std::string>{"onScoreUpdate (value 0, score 1000)",
                                                       "onScoreUpdate (value 99, score 321)"}));
}

TEST_F(PlayerStatsTest, SavesThatMustBeIgnoredLeaveTheClearedStats) {
    struct Case {
        const char* name;
        PlayerStats::SaveData record;
        // A version mismatch is passed over silently, while an inventory of the wrong shape logs
        // one error.
        bool logsError;
    };
    std::vector<Item> full(16);
    std::vector<Item> oneItem(16);
    oneItem[7] = {FoodType::SOLID, 1};
    const Case cases[] = {
        {"another version", Record(oneItem, 1), false},
        {"an empty inventory", Record({}), true},
        {"a longer inventory", Record(std::vector<Item>(17)), true},
        {"no inventory",
         [] {
             // An inventory that is absent from the record is a different case from one that is
             // present with no items.
             auto r = Record({});
             r.inventory.reset();
             return r;
         }(),
         true},
    };
    for (const Case& c : cases) {
        Save(c.record);
        log.Clear();
        StatsProbe probe(stats);
        stats.Load();
        EXPECT_EQ(stats.score, 1000) << c.name;
        EXPECT_TRUE(stats.emptySave) << c.name;
        EXPECT_EQ(stats.inventory, full) << c.name;
        // One event means that only the clearing took place; an applied record would have raised a
        // second.
        EXPECT_EQ(probe.Count("onScoreUpdate"), 1u) << c.name;
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.logsError ? 1u : 0u) << c.name;
    }
}

TEST_F(PlayerStatsTest, EmptySaveFollowsTheLoadedItems) {
    Save(Record(std::vector<Item>(16)));
    stats.Load();
    EXPECT_TRUE(stats.emptySave) << "a matching save with no items";
    // Score 555 shows that the record was applied, so emptySave speaks of the items and not of a
    // failed load.
    EXPECT_EQ(stats.score, 555);

    std::vector<Item> items(16);
    items[2] = {static_cast<FoodType>(9), 4};  // an unknown kind is kept as it is
    items[3] = {FoodType::DRINK, -6};          // a negative level has no look: level 0
    Save(Record(items));
    stats.Load();
    EXPECT_FALSE(stats.emptySave);
    EXPECT_EQ(stats.inventory[2], (Item{static_cast<FoodType>(9), 4}));
    EXPECT_EQ(stats.inventory[3], (Item{FoodType::DRINK, 0}));
}

TEST_F(PlayerStatsTest, VersionZeroWithNoFileStopsAtTheMissingFile) {
    stats.version = 0;
    stats.Load();
    EXPECT_TRUE(stats.emptySave);
    EXPECT_EQ(stats.score, 1000);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "no save yet under \"TestStats\""));
}

// A save the game cannot open (mode 000 as an ordinary user sees it) is never saved over in that
// run: the player plays from the start money and the file keeps the real progress.
TEST_F(PlayerStatsTest, AnUnreadableSaveSurvivesTheRunsSaves) {
    PlayerStats::SaveData rich = Record(std::vector<Item>(16, Item{FoodType::SOLID, 5}));
    rich.score = 2636860;
    Save(rich);
    const std::string before = Veltro::SaveSystem::ReadWholeFile(SaveFile());
    {
        // The fault lasts only for this block. The saves below could open the file again, so it
        // stays unchanged only because the stats remember the failed load.
        Veltro::SaveSystem::ScopedOpenFault denied(
            [](const std::filesystem::path&) { return EACCES; });
        stats.Load();
    }
    EXPECT_EQ(stats.score, 1000);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    // Makes the stats differ from the file, so a save that went through would change its bytes.
    stats.SetSlot(0, FoodType::DRINK, 0);
    stats.Save();
    stats.Save();
    EXPECT_EQ(Veltro::SaveSystem::ReadWholeFile(SaveFile()), before);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << "said once, at the load";
}

TEST_F(PlayerStatsTest, AnInventoryOfAnotherShapeIsKeptAsideBeforeItIsSavedOver) {
    Save(Record(std::vector<Item>(15, Item{FoodType::SOLID, 1})));
    const std::string before = Veltro::SaveSystem::ReadWholeFile(SaveFile());
    stats.Load();
    EXPECT_TRUE(stats.emptySave);
    // Unlike the unreadable file above, this one may be replaced, but its old bytes must first be
    // in the ".damaged" copy.
    stats.Save();
    EXPECT_EQ(Veltro::SaveSystem::ReadWholeFile(SaveFile().string() + ".damaged"), before);
}

TEST_F(PlayerStatsTest, DamagedSaveIsLoggedAndLeavesTheClearedStats) {
    PlayerStats::SaveData good = Record(std::vector<Item>(16));
    (*good.inventory)[0] = {FoodType::SOLID, 2};
    Save(good);
    const std::string bytes = Veltro::SaveSystem::ReadWholeFile(SaveFile());
    struct Case {
        const char* name;
        std::string content;
    };
    // A file that exists with no bytes in it is an error, unlike a missing file, which counts as a
    // first start.
    const Case cases[] = {
        {"empty file", ""},
        {"truncated", bytes.substr(0, bytes.size() / 2)},
        {"garbage", std::string(300, '\x5a')},
    };
    for (const Case& c : cases) {
        WriteSaveFile(c.content);
        log.Clear();
        StatsProbe probe(stats);
        EXPECT_NO_THROW(stats.Load()) << c.name;
        EXPECT_EQ(stats.score, 1000) << c.name;
        EXPECT_TRUE(stats.emptySave) << c.name;
        EXPECT_EQ(probe.Count("onScoreUpdate"), 1u) << c.name;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "TestStats")) << c.name;
    }
}

TEST_F(PlayerStatsTest, ReadsTheGoldenSaveWrittenByAnotherSerializer) {
    std::filesystem::copy_file(TestData::File("nrbf/player_stats.bin"), SaveFile());
    stats.Load();
    EXPECT_EQ(stats.score, 1234);
    // The expected items would sum to 8 + 1 + 1024 = 1033, so 37 is the stored energy taken as it
    // is.
    EXPECT_EQ(stats.value, 37);
    std::vector<Item> expected(16);
    expected[0] = {FoodType::SOLID, 3};
    expected[5] = {FoodType::DRINK, 0};
    expected[15] = {FoodType::SOLID, 10};
    EXPECT_EQ(stats.inventory, expected);
    EXPECT_FALSE(stats.emptySave);

    // A level-progress record under the stats' key is refused, not misread.
    std::filesystem::copy_file(TestData::File("nrbf/levels.bin"), SaveFile(),
                               std::filesystem::copy_options::overwrite_existing);
    log.Clear();
    stats.Load();
    // Falling from 1234 back to 1000 shows that a refused record leaves the cleared stats and not
    // those of the previous load.
    EXPECT_EQ(stats.score, 1000);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Game.LevelSettings+SaveData"));
}

TEST_F(PlayerStatsTest, AuthoredValuesComeFromTheShippedAsset) {
    Engine::AssetRegistry registry;
    registry.RegisterKind<PlayerStats>("PlayerStats");
    // Reads the asset from the source tree, not from the temporary data folder.
    registry.LoadFile(std::filesystem::path(MUNCHFIRE_SOURCE_DIR) / "assets/player_stats.json");
    const PlayerStats& shipped = registry.Get<PlayerStats>("PlayerStats");
    // The other tests get 1000 from a plain PlayerStats; this one checks that the authored asset
    // agrees.
    EXPECT_EQ(shipped.startScore, 1000);
    EXPECT_EQ(shipped.version, 1);
    EXPECT_EQ(shipped.inventory.size(), 16u);
}

}  // namespace
}  // namespace Game
