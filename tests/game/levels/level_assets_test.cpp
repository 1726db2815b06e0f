/*
 * Loads enemy presets, player stats and level settings from JSON through an asset registry, and
 * checks their fields, defaults, ranges and references to each other. Most tests write small files
 * into a temporary folder, with presets and stats loaded before the level settings that name them.
 * The last fixture loads the game's own assets instead and plays their economy through, weighing
 * the energy that earlier levels pay for against the enemies of the next. Each registry has to
 * know a kind before it loads a file of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/template.h"
#include "game/levels/enemy_preset.h"
#include "game/levels/level_settings.h"
#include "game/stats/player_stats.h"
#include "support/temp_folder.h"

namespace Game {
namespace {

namespace fs = std::filesystem;

class LevelAssetsTest : public ::testing::Test {
protected:
    LevelAssetsTest() {
        // The "kind" string in a file selects the type to create, so these names must match the
        // ones used in the JSON.
        registry.RegisterKind<PlayerStats>("PlayerStats");
        registry.RegisterKind<EnemyPreset>("EnemyPreset");
        registry.RegisterKind<LevelSettings>("LevelSettings");
    }
    // Writes or replaces a file in the temporary folder. The stream is a temporary that closes at
    // the end of its statement, so the content is complete when the path is returned.
    fs::path Write(const std::string& file, const std::string& json) {
        const fs::path path = folder.Path() / file;
        std::ofstream(path) << json;
        return path;
    }
    // A sets many fields away from their defaults and B nothing but its name, which makes B the
    // probe for the defaults. The files stay in the folder, so a test can load them again into a
    // registry of its own.
    void LoadPresetAndStats() {
        registry.LoadFile(Write("a.json", R"({"kind": "EnemyPreset", "name": "A", "hp": 7,
            "damage": 2, "drop": 40, "speed": 3.5, "scale": 1.5, "texture": "skin_a",
            "color": [0.1, 0.2, 0.3, 1.0], "template": "Enemy"})"));
        registry.LoadFile(Write("b.json", R"({"kind": "EnemyPreset", "name": "B"})"));
        registry.LoadFile(Write("s.json", R"({"kind": "PlayerStats", "name": "Stats"})"));
    }

    TempFolder folder;
    Engine::AssetRegistry registry;
};

TEST_F(LevelAssetsTest, APresetReadsItsAuthoredFieldsAndKeepsTheDefaultsOfTheRest) {
    LoadPresetAndStats();
    const EnemyPreset& a = registry.Get<EnemyPreset>("A");
    EXPECT_EQ(a.hp, 7);
    EXPECT_EQ(a.damage, 2);
    EXPECT_EQ(a.drop, 40);
    EXPECT_FLOAT_EQ(a.speed, 3.5f);
    EXPECT_FLOAT_EQ(a.scale, 1.5f);
    EXPECT_EQ(a.texture, "skin_a");
    EXPECT_EQ(a.color, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(a.templateName, "Enemy");
    EXPECT_EQ(a.enemyTemplate, nullptr) << "templates are the application's to resolve";

    // Only the name was authored, so these values are the defaults that a designer gets by leaving
    // a field out.
    const EnemyPreset& b = registry.Get<EnemyPreset>("B");
    EXPECT_FLOAT_EQ(b.scale, 1.0f);
    EXPECT_EQ(b.hp, 3);
    EXPECT_EQ(b.damage, 10);
    EXPECT_EQ(b.drop, 5);
    EXPECT_FLOAT_EQ(b.speed, 2.0f);
    EXPECT_EQ(b.index, 0);
    EXPECT_FLOAT_EQ(b.loopGrowth, 0.0f) << "no preset grows unless it says so";
    EXPECT_EQ(b.texture, "");
    EXPECT_EQ(b.accentColor, glm::vec4(1.0f));
}

TEST_F(LevelAssetsTest, MalformedPresetsAreAssetErrors) {
    // A colour with three components, a colour given as text and a number given as text. All three
    // must end as AssetError and not as some other exception from the parser.
    const char* bad[] = {
        R"({"kind": "EnemyPreset", "name": "X", "color": [1, 0, 0]})",
        R"({"kind": "EnemyPreset", "name": "X", "color": "red"})",
        R"({"kind": "EnemyPreset", "name": "X", "hp": "many"})",
    };
    for (const char* json : bad) {
        // A new registry for each file, so a refused load cannot influence the next one, which
        // uses the same asset name.
        Engine::AssetRegistry fresh;
        fresh.RegisterKind<EnemyPreset>("EnemyPreset");
        EXPECT_THROW(fresh.LoadFile(Write("x.json", json)), Engine::AssetError) << json;
    }
}

// One file that must be refused. Both pointers refer to string literals in the table below, which
// live as long as the program.
struct RangeCase {
    const char* json;
    /// What the error must name besides the file.
    const char* field;
};

// Values that would make the game misbehave (money below zero, enemies that cannot be killed or
// seen, a level list that leaves the game stuck) stop the start with an error naming the file and
// the field.
class AssetRangeTest : public LevelAssetsTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(AssetRangeTest, IsRefusedNamingTheFileAndTheField) {
    // Called for the files it writes. The fresh registry loads them again, so that "A" and "Stats"
    // exist and a level list naming them does not fail for want of a preset.
    LoadPresetAndStats();
    Engine::AssetRegistry fresh;
    fresh.RegisterKind<EnemyPreset>("EnemyPreset");
    fresh.RegisterKind<PlayerStats>("PlayerStats");
    fresh.RegisterKind<LevelSettings>("LevelSettings");
    fresh.LoadFile(folder.Path() / "a.json");
    fresh.LoadFile(folder.Path() / "s.json");
    const fs::path file = Write("bad.json", GetParam().json);
    // The error text is examined, which a plain EXPECT_THROW would not allow. An exception of
    // another type is not caught here and fails the test.
    try {
        fresh.LoadFile(file);
        ADD_FAILURE() << "accepted " << GetParam().json;
    } catch (const Engine::AssetError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().field), std::string::npos) << message;
    }
}

// Most fields are searched for with their JSON quotes, so a short name such as hp cannot match by
// chance inside another word. For hp, 1000000001 is one above the limit, and 5000000000 does not
// fit in 32 bits: wrapped, it would be 705032704 and look valid, so the range must be checked
// before narrowing. 2.5 must be refused and not cut to 2. "level 1" is the second entry, as levels
// are counted from 0 in that message. The loopDropCut of 1 checks that the message states the
// allowed range.
INSTANTIATE_TEST_SUITE_P(
    Fields, AssetRangeTest,
    ::testing::Values(
        RangeCase{R"({"kind": "EnemyPreset", "name": "X", "drop": -1000})", "\"drop\""},
        RangeCase{R"({"kind": "EnemyPreset", "name": "X", "damage": -1})", "\"damage\""},
        RangeCase{R"({"kind": "EnemyPreset", "name": "X", "hp": 0})", "\"hp\""},
        RangeCase{R"({"kind": "EnemyPreset", "name": "X", "hp": 1000000001})", "\"hp\""},
        RangeCase{R"({"kind": "EnemyPreset", "name": "X", "hp": 5000000000})", "\"hp\""},
        RangeCase{R"({"kind": "EnemyPreset", "name": "X", "hp": 2.5})", "\"hp\""},
        RangeCase{R"({"kind": "EnemyPreset", "name": "X", "scale": 0})", "\"scale\""},
        RangeCase{R"({"kind": "EnemyPreset", "name": "X", "scale": 100.5})", "\"scale\""},
        RangeCase{R"({"kind": "EnemyPreset", "name": "X", "speed": -2})", "\"speed\""},
        RangeCase{R"({"kind": "EnemyPreset", "name": "X", "speed": 1e30})", "\"speed\""},
        RangeCase{R"({"kind": "PlayerStats", "name": "P", "startScore": -1000})", "\"startScore\""},
        RangeCase{R"({"kind": "LevelSettings", "name": "L", "stats": "Stats"})", "\"levelList\""},
        RangeCase{R"({"kind": "LevelSettings", "name": "L", "levelList": []})", "\"levelList\""},
        RangeCase{R"({"kind": "LevelSettings", "name": "L",
                      "levelList": [{"presetList": ["A"]}, {"presetList": []}]})",
                  "level 1"},
        RangeCase{R"({"kind": "LevelSettings", "name": "L", "levelList": [{"presetList": ["A"]}],
                      "loopSpeedRaise": 1.5})",
                  "\"loopSpeedRaise\""},
        RangeCase{R"({"kind": "LevelSettings", "name": "L", "levelList": [{"presetList": ["A"]}],
                      "loopActiveRaise": -1})",
                  "\"loopActiveRaise\""},
        RangeCase{R"({"kind": "LevelSettings", "name": "L", "levelList": [{"presetList": ["A"]}],
                      "loopDamageRaise": -0.5})",
                  "\"loopDamageRaise\""},
        RangeCase{R"({"kind": "LevelSettings", "name": "L", "levelList": [{"presetList": ["A"]}],
                      "loopDamageRaise": 4.5})",
                  "\"loopDamageRaise\""},
        RangeCase{R"({"kind": "LevelSettings", "name": "L", "levelList": [{"presetList": ["A"]}],
                      "loopDropCut": -0.1})",
                  "\"loopDropCut\""},
        RangeCase{R"({"kind": "LevelSettings", "name": "L", "levelList": [{"presetList": ["A"]}],
                      "loopDropCut": 1})",
                  "from 0 to 0.9"},
        RangeCase{R"({"kind": "EnemyPreset", "name": "X", "loopGrowth": -0.5})", "\"loopGrowth\""},
        RangeCase{R"({"kind": "EnemyPreset", "name": "X", "loopGrowth": 1.5})", "\"loopGrowth\""}));

TEST_F(LevelAssetsTest, TheBoundsThemselvesAreAccepted) {
    // The counterparts of the refused values: hp 1000000000 passes where 1000000001 does not,
    // scale 100 where 100.5 does not, and damage and drop may be 0 but not -1 or -1000.
    registry.LoadFile(
        Write("edge.json", R"({"kind": "EnemyPreset", "name": "Edge", "hp": 1000000000,
        "damage": 0, "drop": 0, "scale": 100, "speed": 0.001, "loopGrowth": 1})"));
    const EnemyPreset& edge = registry.Get<EnemyPreset>("Edge");
    EXPECT_FLOAT_EQ(edge.loopGrowth, 1.0f);
    EXPECT_EQ(edge.hp, 1000000000);
    EXPECT_EQ(edge.drop, 0);
    EXPECT_FLOAT_EQ(edge.scale, 100.0f);
}

TEST_F(LevelAssetsTest, ATemplateNameResolvesInTheApplicationsRegistry) {
    Engine::TemplateRegistry templates;
    // The registry hands back a reference to the stored template, whose address the preset must
    // end up holding.
    const Engine::Template& enemy = templates.Add("Enemy", nullptr);
    EnemyPreset preset;
    // An empty template name is allowed and leaves the pointer null, while a name that the
    // registry does not know throws.
    preset.ResolveTemplate(templates);
    EXPECT_EQ(preset.enemyTemplate, nullptr) << "no name, no template";
    preset.templateName = "Enemy";
    preset.ResolveTemplate(templates);
    EXPECT_EQ(preset.enemyTemplate, &enemy);
    preset.templateName = "Ghost";
    EXPECT_THROW(preset.ResolveTemplate(templates), Engine::MissingTemplateError);
}

TEST_F(LevelAssetsTest, LevelSettingsResolveSharedPresetsAndTheStats) {
    LoadPresetAndStats();
    registry.LoadFile(Write("levels.json", R"({"kind": "LevelSettings", "name": "Levels",
        "stats": "Stats", "levelList": [{"presetList": ["A", "B", "A"]}, {"presetList": ["B"]}],
        "loopDropCut": 0.9})"));
    const LevelSettings& settings = registry.Get<LevelSettings>("Levels");
    EXPECT_FLOAT_EQ(settings.loopDropCut, 0.9f) << "the most cut is allowed";
    ASSERT_EQ(settings.levelList.size(), 2u);
    // Addresses are compared because levels share presets and do not copy them: both A entries of
    // the first level are one object, so a change to it is seen in each place that lists it.
    EnemyPreset* a = &registry.Get<EnemyPreset>("A");
    EnemyPreset* b = &registry.Get<EnemyPreset>("B");
    EXPECT_EQ(settings.levelList[0].presetList, (std::vector<EnemyPreset*>{a, b, a}));
    EXPECT_EQ(settings.levelList[1].presetList, (std::vector<EnemyPreset*>{b}));
    EXPECT_EQ(settings.stats, &registry.Get<PlayerStats>("Stats"));

    // The references were already resolved when checked above. A second pass that appended to the
    // list would leave 6 entries and not 3.
    registry.ResolveAll();
    EXPECT_EQ(settings.levelList[0].presetList.size(), 3u) << "resolving again changes nothing";
}

TEST_F(LevelAssetsTest, LevelSettingsNamingWhatIsNotThereAreAssetErrors) {
    LoadPresetAndStats();
    // The first three name an asset that does not exist or one of the wrong kind, such as the
    // stats where a preset belongs. The last two have the wrong shape: a level without a
    // presetList, and a number where the list should be.
    const char* bad[] = {
        R"({"kind": "LevelSettings", "name": "L", "levelList": [{"presetList": ["Nobody"]}]})",
        R"({"kind": "LevelSettings", "name": "L", "levelList": [{"presetList": ["Stats"]}]})",
        R"({"kind": "LevelSettings", "name": "L", "stats": "A", "levelList": []})",
        R"({"kind": "LevelSettings", "name": "L", "levelList": [{"enemies": []}]})",
        R"({"kind": "LevelSettings", "name": "L", "levelList": 3})",
    };
    for (const char* json : bad) {
        Engine::AssetRegistry fresh;
        fresh.RegisterKind<EnemyPreset>("EnemyPreset");
        fresh.RegisterKind<PlayerStats>("PlayerStats");
        fresh.RegisterKind<LevelSettings>("LevelSettings");
        // Loaded into each fresh registry so that "A" and "Stats" can be found, which makes their
        // wrong kind the issue and not their absence.
        fresh.LoadFile(folder.Path() / "a.json");
        fresh.LoadFile(folder.Path() / "s.json");
        EXPECT_THROW(fresh.LoadFile(Write("l.json", json)), Engine::AssetError) << json;
    }
}

TEST_F(LevelAssetsTest, ALevelListMadeInCodeSurvivesResolving) {
    LevelSettings& made = registry.Add<LevelSettings>("Made");
    EnemyPreset preset;
    // This list holds a pointer to a local preset with no asset name behind it. Resolving must
    // leave such a list alone, since there is no name from which it could be rebuilt.
    made.levelList.push_back({{&preset}});
    registry.ResolveAll();
    ASSERT_EQ(made.levelList.size(), 1u);
    EXPECT_EQ(made.levelList[0].presetList[0], &preset);
}

// The shipped levels must be winnable with what the money of the levels before buys, and grow
// harder: the grid's worth is the bullet damage and the health, items cost 200, start money 1000.
// The first level falls to one shot an enemy; a later one either has an enemy that needs two or
// more or comes as a crowd, hard only because it comes all at once, and the bosses that close
// every group of four take five or more even at the most energy the money buys.
class ShippedLevelsTest : public LevelAssetsTest {
protected:
    ShippedLevelsTest() {
        const fs::path assets = fs::path(MUNCHFIRE_SOURCE_DIR) / "assets";
        // The stats come first, so that they are registered by the time the level settings that
        // refer to them are read.
        registry.LoadFile(assets / "player_stats.json");
        registry.LoadFolder(assets / "levels");
    }
    // Rounds the division up: at energy 5, an enemy with 11 hp takes (11 + 4) / 5 = 3 shots, and
    // one with 10 takes 2. Energy must be at least 1, as it is the divisor.
    static int ShotsAt(int energy, int hp) { return (hp + energy - 1) / energy; }
};

TEST_F(ShippedLevelsTest, ThereAreEightLevelsOrMoreWithABossClosingEveryGroupOfFour) {
    const LevelSettings& settings = registry.Get<LevelSettings>("LevelSettings");
    ASSERT_GE(settings.levelList.size(), 8u);
    EXPECT_EQ(settings.stats, &registry.Get<PlayerStats>("PlayerStats"));
    // Visits complete groups only: with 10 levels, those at indices 0 to 3 and 4 to 7 are checked
    // and the last two are left out.
    for (std::size_t group = 0; group + 4 <= settings.levelList.size(); group += 4) {
        int toughestBefore = 0;
        for (std::size_t k = group; k < group + 3; ++k) {
            for (const EnemyPreset* preset : settings.levelList[k].presetList)
                toughestBefore = std::max(toughestBefore, preset->hp);
        }
        int boss = 0;
        for (const EnemyPreset* preset : settings.levelList[group + 3].presetList)
            boss = std::max(boss, preset->hp);
        // Strictly more than double: if the toughest enemy of the three levels before has 10 hp,
        // the boss needs at least 21. A closing level without enemies leaves boss at 0 and fails
        // as well.
        EXPECT_GT(boss, 2 * toughestBefore) << "level " << group + 4 << " has no boss";
    }
}

TEST_F(ShippedLevelsTest, EachLevelIsWinnableWithTheEnergyThatEarlierLevelsBought) {
    const LevelSettings& settings = registry.Get<LevelSettings>("LevelSettings");
    const PlayerStats& stats = registry.Get<PlayerStats>("PlayerStats");
    constexpr int kPrice = 200;
    // As many one-shot enemies as this, out at once, overrun a player who stands still.
    constexpr std::size_t kCrowd = 12;
    // Money and energy carry over from level to level, starting from what the stats give a new
    // player.
    int money = stats.startScore;
    int energy = 0;
    for (std::size_t k = 0; k < settings.levelList.size(); ++k) {
        // All money is spent before the level starts, one point of energy per item, and the
        // remainder is kept. A start score of 1000 buys 5; earning 450 then buys 2 more and leaves
        // 50.
        energy += money / kPrice;
        money %= kPrice;
        int shots = 0, strongestTouch = 0, earned = 0, toughest = 0;
        for (const EnemyPreset* preset : settings.levelList[k].presetList) {
            shots += ShotsAt(energy, preset->hp);
            strongestTouch = std::max(strongestTouch, preset->damage);
            earned += preset->drop;
            toughest = std::max(toughest, preset->hp);
        }
        const std::string at =
            "level " + std::to_string(k + 1) + " at energy " + std::to_string(energy);
        EXPECT_FALSE(settings.levelList[k].presetList.empty()) << at;
        // An average of at most three shots per enemy: ten enemies may take 30 together, so a boss
        // can take more if the others take fewer.
        EXPECT_LE(shots, 3 * static_cast<int>(settings.levelList[k].presetList.size())) << at;
        // A strongest touch of 10 asks for 21 energy, which leaves 1 after two touches.
        EXPECT_GE(energy, 2 * strongestTouch + 1) << at << ": two touches must be survivable";
        EXPECT_GE(earned, kPrice) << at << ": every level buys at least one item";
        const int toughestShots = ShotsAt(energy, toughest);
        // Levels count from 0 here, so indices 3, 7, 11 and so on close a group.
        const bool boss = k % 4 == 3;
        // The branches are tested in this order, so the first level must fall to one shot whatever
        // its size. A level of 12 or more enemies that is neither first nor a boss level has no
        // minimum toughness.
        if (k == 0) {
            EXPECT_EQ(toughestShots, 1) << at << ": the first level teaches";
        } else if (boss) {
            EXPECT_GE(toughestShots, 4) << at << ": its boss needs the best grid or a second try";
        } else if (settings.levelList[k].presetList.size() < kCrowd) {
            EXPECT_GE(toughestShots, 2) << at << ": too easy for its energy";
        }
        // Added after the checks, so a level is judged by the money of those before it. The sum
        // assumes that each enemy is killed and its drop collected.
        money += earned;
    }
}

}  // namespace
}  // namespace Game
