/*
 * Checks the totals of the current loop: kills, play time, best item and the pending victory flag.
 * The tests feed the record through its counting methods and move it on with NextLoop, then send
 * it through CaptureState and RestoreState with whole, damaged, earlier and foreign data. The last
 * test covers the text form of a play time.
 */
#include "game/flow/play_record.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/flow/loop_tracker.h"
#include "toolkit/save/nrbf/error.h"
#include "toolkit/save/nrbf/record.h"
#include "toolkit/save/nrbf/types.h"

namespace Game {
namespace {

namespace Nrbf = Veltro::SaveSystem::Nrbf;

TEST(PlayRecordTest, ALoopCountsItsItemsKillsAndTimeAndTheNextStartsFromNothing) {
    PlayRecord record;
    // The drink is of a lower level and so does not replace the food of level 2. EMPTY is no item,
    // so its level 9 must not win either.
    record.SeeItem(FoodType::SOLID, 2);
    record.SeeItem(FoodType::DRINK, 1);
    record.SeeItem(FoodType::EMPTY, 9);
    record.CountKill();
    record.CountKill();
    record.AddPlayTime(1.5);
    // Negative and NaN amounts are ignored. If they were added, the total would drop to -1.5 or
    // turn into NaN, which no later addition could undo.
    record.AddPlayTime(-3.0);
    record.AddPlayTime(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(record.bestItemType, FoodType::SOLID);
    EXPECT_EQ(record.bestItemLevel, 2);
    EXPECT_EQ(record.enemiesBeaten, 2);
    EXPECT_DOUBLE_EQ(record.playSeconds, 1.5);
    record.NextLoop();
    // The loop count starts at 1, so the first NextLoop gives 2; only Clear takes it back to 1.
    EXPECT_EQ(record.loop, 2);
    EXPECT_EQ(record.enemiesBeaten, 0);
    EXPECT_EQ(record.bestItemType, FoodType::EMPTY);
    EXPECT_DOUBLE_EQ(record.playSeconds, 0.0);
    record.Clear();
    EXPECT_EQ(record.loop, 1);
}

TEST(PlayRecordTest, ItsSavedRecordComesBackWhole) {
    PlayRecord saved;
    saved.loop = 3;
    saved.playSeconds = 754.25;
    saved.enemiesBeaten = 87;
    saved.SeeItem(FoodType::DRINK, 6);
    saved.victoryPending = true;
    const Nrbf::Value state = saved.CaptureState();
    // The saved class name and library are part of the file format, and .NET writes a nested type
    // with a plus sign. Renaming the C++ type must not change this string, or existing saves would
    // no longer match.
    EXPECT_EQ(state.AsClass().Name(), "Game.PlayRecord+SaveData");
    EXPECT_EQ(state.AsClass().Library(), Nrbf::kGameLibrary);
    PlayRecord restored;
    restored.RestoreState(state);
    EXPECT_EQ(restored.loop, 3);
    EXPECT_DOUBLE_EQ(restored.playSeconds, 754.25);
    EXPECT_EQ(restored.enemiesBeaten, 87);
    EXPECT_EQ(restored.bestItemType, FoodType::DRINK);
    EXPECT_EQ(restored.bestItemLevel, 6);
    EXPECT_TRUE(restored.victoryPending);
    EXPECT_EQ(saved.SaveKey(), "Game.PlayRecord");
}

// No play makes these; a file edited or damaged by hand must not carry them into the game.
TEST(PlayRecordTest, RestoringMendsWhatNoPlayCanMake) {
    PlayRecord::SaveData odd;
    odd.loop = -4;
    odd.playSeconds = -10.0;
    odd.enemiesBeaten = -1;
    odd.bestItemType = static_cast<FoodType>(7);
    // Level 3 is fine in itself, but it is reset to 0 along with the unknown type, because an
    // EMPTY best item has no level.
    odd.bestItemLevel = 3;
    PlayRecord record;
    record.RestoreState(Nrbf::ToValue(odd));
    EXPECT_EQ(record.loop, 1);
    EXPECT_DOUBLE_EQ(record.playSeconds, 0.0);
    EXPECT_EQ(record.enemiesBeaten, 0);
    EXPECT_EQ(record.bestItemType, FoodType::EMPTY);
    EXPECT_EQ(record.bestItemLevel, 0);
}

// The record as builds before the victory was kept wrote it.
struct EarlierRecord {
    std::int32_t loop = 4;
    double playSeconds = 61.5;
    std::int32_t enemiesBeaten = 12;
    FoodType bestItemType = FoodType::SOLID;
    std::int32_t bestItemLevel = 2;
    // Same type name as the current record, so RestoreState takes it as its own kind; only the
    // victoryPending member is absent.
    static constexpr std::string_view kNrbfTypeName = "Game.PlayRecord+SaveData";
    static constexpr auto NrbfMembers() {
        return std::make_tuple(Nrbf::Field("loop", &EarlierRecord::loop),
                               Nrbf::Field("playSeconds", &EarlierRecord::playSeconds),
                               Nrbf::Field("enemiesBeaten", &EarlierRecord::enemiesBeaten),
                               Nrbf::Field("bestItemType", &EarlierRecord::bestItemType),
                               Nrbf::Field("bestItemLevel", &EarlierRecord::bestItemLevel));
    }
};

TEST(PlayRecordTest, ARecordOfAnEarlierBuildLoadsWithNoVictoryPending) {
    PlayRecord record;
    // Set beforehand so that the check below proves the restore clears the flag when the data
    // lacks it, rather than leaving the old value.
    record.victoryPending = true;
    record.RestoreState(Nrbf::ToValue(EarlierRecord{}));
    EXPECT_EQ(record.loop, 4);
    EXPECT_DOUBLE_EQ(record.playSeconds, 61.5);
    EXPECT_EQ(record.enemiesBeaten, 12);
    EXPECT_EQ(record.bestItemType, FoodType::SOLID);
    EXPECT_EQ(record.bestItemLevel, 2);
    EXPECT_FALSE(record.victoryPending);
}

// Between the clear of the last level and the next loop, the loop's summary stands.
TEST(PlayRecordTest, APendingVictoryClosesTheTotalsUntilTheNextLoop) {
    PlayRecord record;
    record.CountKill();
    record.AddPlayTime(2.0);
    record.victoryPending = true;
    record.CountKill();
    record.AddPlayTime(5.0);
    record.SeeItem(FoodType::DRINK, 3);
    EXPECT_EQ(record.enemiesBeaten, 1);
    EXPECT_DOUBLE_EQ(record.playSeconds, 2.0);
    EXPECT_EQ(record.bestItemType, FoodType::EMPTY);
    record.NextLoop();
    EXPECT_FALSE(record.victoryPending);
    record.CountKill();
    // One again, not two: NextLoop reset the kill from before the victory, and counting is open
    // once more.
    EXPECT_EQ(record.enemiesBeaten, 1);
}

// Shares the member name loop with the play record but has another type name, so a matching member
// alone must not get it accepted.
struct Other {
    std::int32_t loop = 9;
    static constexpr std::string_view kNrbfTypeName = "Game.Other";
    static constexpr auto NrbfMembers() {
        return std::make_tuple(Nrbf::Field("loop", &Other::loop));
    }
};

TEST(PlayRecordTest, ARecordOfAnotherKindChangesNothing) {
    PlayRecord record;
    EXPECT_THROW(record.RestoreState(Nrbf::ToValue(Other{})), Nrbf::FormatError);
    // Still the starting value and not the 9 from the foreign record: the refusal leaves the
    // record as it was.
    EXPECT_EQ(record.loop, 1);
}

TEST(PlayTimeTextTest, MinutesAndSecondsThenHours) {
    // Fractions are cut, not rounded, so 59.9 gives 0:59. 754 is 12 * 60 + 34, and 3725 is 3600 +
    // 2 * 60 + 5, where the minutes gain a leading zero once hours are shown. Negative times read
    // as zero.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{0.0, "0:00"},       {59.9, "0:59"},      {754.0, "12:34"},
                 {3600.0, "1:00:00"}, {3725.0, "1:02:05"}, {-5.0, "0:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(PlayTimeText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace Game
