// The whole game end to end: the real binary, played by its bot from the consent dialog on,
// and the save files it leaves read back through our own reader and through Mono's.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "game/levels/level_settings.h"
#include "game/stats/player_stats.h"
#include "game_run.h"
#include "support/temp_folder.h"
#include "toolkit/gui/gdpr_control.h"
#include "toolkit/managers/game_manager.h"
#include "toolkit/managers/level_manager.h"
#include "toolkit/save/nrbf_dictionary.h"
#include "toolkit/save/nrbf_reader.h"
#include "toolkit/save/nrbf_record.h"

namespace WholeGame {
namespace {

namespace fs = std::filesystem;
namespace Nrbf = Veltro::SaveSystem::Nrbf;

/// Frames within which a seeded run from an empty folder reaches level 4: of eighty seeds the
/// slowest needed about 8,100 and most under 7,500; the rest is margin for retuning.
constexpr int kFramesToLevelFour = 9000;
/// Enough for the first level to be cleared and saved, from a fresh start or a saved one.
constexpr int kFramesToOneClear = 3500;

constexpr const char* kStatsFile = "savesPlayerStats";
constexpr const char* kLevelsFile = "savesLevels";
constexpr const char* kConsentFile = "savesGDPR";
constexpr const char* kSingleSaveFile = "save.sav";

// What one run of the game binary left: its exit code, its summary and its standard error.
struct BotRun {
    int exitCode = -1;
    std::map<std::string, long> summary;
    std::string log;
};

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

int ExitCode(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

BotRun RunBot(const fs::path& data, int seed, int frames) {
    const fs::path out = data / "run.out";
    const fs::path err = data / "run.err";
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 \"" + std::string(MUNCHFIRE_BINARY) +
                                "\" --headless --bot --seed " + std::to_string(seed) +
                                " --fixed-dt 0.0166 --frames " + std::to_string(frames) +
                                " --data-dir '" + data.string() + "' > '" + out.string() +
                                "' 2> '" + err.string() + "'";
    BotRun run;
    run.exitCode = ExitCode(std::system(command.c_str()));
    run.summary = AppTest::SummaryOf(ReadBytes(out));
    run.log = ReadBytes(err);
    return run;
}

// The lines of the log written at the error level.
std::string ErrorLines(const std::string& log) {
    std::istringstream lines(log);
    std::string found;
    for (std::string line; std::getline(lines, line);)
        if (line.find("[error]") != std::string::npos)
            found += line + "\n";
    return found;
}

struct MonoDump {
    int exitCode = -1;
    std::string text;
};

// Mono's reading of `file` through the checker built beside the game, or nothing when Mono or
// the checker is missing on this machine.
std::optional<MonoDump> DumpWithMono(const fs::path& file) {
    const fs::path checker =
        fs::path(MUNCHFIRE_BINARY).parent_path().parent_path() / "tools/nrbf-check/Munchfire.exe";
    if (!fs::exists(checker) || std::system("command -v mono > /dev/null 2>&1") != 0)
        return std::nullopt;
    const fs::path out = file.string() + ".mono.txt";
    const std::string command = "mono '" + checker.string() + "' dump '" + file.string() + "' > '" +
                                out.string() + "' 2>&1";
    MonoDump dump;
    dump.exitCode = ExitCode(std::system(command.c_str()));
    dump.text = ReadBytes(out);
    fs::remove(out);
    return dump;
}

template <class Record>
Record DecodeFile(const fs::path& file) {
    return Nrbf::Decode<Record>(ReadBytes(file));
}

// The single save file's entities, each a dictionary from a component's key to its record.
std::map<std::string, Nrbf::DictionaryEntries> Entities(const fs::path& file) {
    std::map<std::string, Nrbf::DictionaryEntries> entities;
    for (const auto& [id, state] : Nrbf::ReadDictionary(Nrbf::ReadStream(ReadBytes(file))))
        entities[id] = Nrbf::ReadDictionary(state);
    return entities;
}

// The single save file holds the managers' records, each decoding as its own type; the bot's
// look at the settings turned vibration over and back, so it reads on.
void ExpectManagerRecords(const fs::path& file) {
    int games = 0;
    for (const auto& [id, records] : Entities(file)) {
        for (const auto& [key, record] : records) {
            if (key == "GameManager") {
                ++games;
                EXPECT_TRUE(Nrbf::Decode<GameManager::SaveData>(record).vibration) << id;
            } else if (key == "LevelManager") {
                EXPECT_NO_THROW(Nrbf::Decode<LevelManager::SaveData>(record)) << id;
            }
        }
    }
    EXPECT_EQ(games, 1) << "one entity carries the game manager's settings";
}

void ExpectMonoReads(const fs::path& file, const std::string& wanted) {
    const std::optional<MonoDump> dump = DumpWithMono(file);
    if (!dump)
        return;
    EXPECT_EQ(dump->exitCode, 0) << file << ":\n" << dump->text;
    EXPECT_NE(dump->text.find(wanted), std::string::npos) << file << ":\n" << dump->text;
}

// The keyed files the run saved hold what its summary reports.
void ExpectSavesMatch(const fs::path& data, const std::map<std::string, long>& summary) {
    const auto stats = DecodeFile<Game::PlayerStats::SaveData>(data / kStatsFile);
    EXPECT_EQ(stats.score, summary.at("money"));
    ASSERT_TRUE(stats.inventory.has_value());
    EXPECT_EQ(stats.inventory->size(), 16u);
    EXPECT_EQ(DecodeFile<Game::LevelSettings::SaveData>(data / kLevelsFile).level,
              summary.at("level"));
    EXPECT_TRUE(DecodeFile<Veltro::GUI::GdprControl::GdprSettings>(data / kConsentFile).accepted);
    ExpectMonoReads(data / kStatsFile, "score: System.Int32 " + std::to_string(stats.score));
    ExpectMonoReads(data / kLevelsFile,
                    "level: System.Int32 " + std::to_string(summary.at("level")));
    ExpectMonoReads(data / kConsentFile, "accepted: System.Boolean");
    ASSERT_TRUE(fs::exists(data / kSingleSaveFile));
    ExpectManagerRecords(data / kSingleSaveFile);
    ExpectMonoReads(data / kSingleSaveFile, "[System.String \"GameManager\"]: #");
}

// A new player who closes the game at the consent dialog comes back to the starting money.
TEST(WholeGame, LeavingAtTheConsentDialogKeepsTheStartingMoney) {
    TempFolder data;
    const std::string quit = "ASAN_OPTIONS=detect_leaks=0 \"" + std::string(MUNCHFIRE_BINARY) +
                             "\" --headless --frames 3 --data-dir '" + data.Path().string() +
                             "' > /dev/null 2>&1";
    ASSERT_EQ(ExitCode(std::system(quit.c_str())), 0);
    EXPECT_FALSE(fs::exists(data.Path() / kStatsFile));
    const BotRun run = RunBot(data.Path(), 1, 600);
    EXPECT_GE(run.summary.at("bought"), 5) << "the bot found money to spend";
}

class WholeGameFromScratch : public ::testing::TestWithParam<int> {};

// From an empty data folder the bot accepts the consent dialog, buys, merges, fights and walks
// out of four levels; the files it leaves hold the money and the level its summary shows.
TEST_P(WholeGameFromScratch, TheBotReachesLevelFourAndItsSavesReadBack) {
    TempFolder data;
    const BotRun run = RunBot(data.Path(), GetParam(), kFramesToLevelFour);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.summary.count("level"), 1u) << "no summary line";
    EXPECT_GE(run.summary.at("level"), 4);
    EXPECT_EQ(run.summary.at("frames"), kFramesToLevelFour);
    EXPECT_GE(run.summary.at("bought"), 10);
    EXPECT_GE(run.summary.at("merged"), 5);
    EXPECT_GE(run.summary.at("kills"), 30) << "six, eight, ten and eight enemies in the levels";
    EXPECT_GE(run.summary.at("pickups"), 20);
    EXPECT_EQ(ErrorLines(run.log), "");
    ExpectSavesMatch(data.Path(), run.summary);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeGameFromScratch, ::testing::Values(1, 4, 7, 10));

enum class Damage { GARBLED, TRUNCATED };

struct DamageCase {
    const char* file;
    Damage damage;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.file << (c.damage == Damage::GARBLED ? " garbled" : " truncated");
}

// The header and the first record kept, everything after them overwritten.
std::string Garble(std::string bytes) {
    for (std::size_t i = std::min<std::size_t>(bytes.size(), 24); i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(0xEE);
    return bytes + std::string(16, '\x7f');
}

std::string Truncate(const std::string& bytes) {
    return bytes.substr(0, bytes.size() / 2);
}

class WholeGameDamagedSave : public ::testing::TestWithParam<DamageCase> {
protected:
    // One played run gives the healthy files that every case damages one of.
    static void SetUpTestSuite() {
        healthy_ = new TempFolder;
        const BotRun run = RunBot(healthy_->Path(), 2, kFramesToOneClear);
        ASSERT_EQ(run.exitCode, 0) << run.log;
    }
    static void TearDownTestSuite() {
        delete healthy_;
        healthy_ = nullptr;
    }

    // The healthy files in `data`, the case's one damaged.
    void PlaceSaves(const fs::path& data, const DamageCase& c) {
        for (const char* file : {kStatsFile, kLevelsFile, kConsentFile, kSingleSaveFile})
            fs::copy_file(healthy_->Path() / file, data / file);
        const std::string bytes = ReadBytes(data / c.file);
        WriteBytes(data / c.file, c.damage == Damage::GARBLED ? Garble(bytes) : Truncate(bytes));
    }

    static TempFolder* healthy_;
};

TempFolder* WholeGameDamagedSave::healthy_ = nullptr;

// A damaged save file on start is logged and replaced by a fresh start for that file only; the
// game plays on to the end of the run and its next save writes a file that reads back.
TEST_P(WholeGameDamagedSave, IsLoggedStartedFreshAndSavedAgain) {
    const DamageCase& c = GetParam();
    TempFolder data;
    PlaceSaves(data.Path(), c);
    const BotRun run = RunBot(data.Path(), 5, kFramesToOneClear);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.summary.count("level"), 1u) << "no summary line\n" << run.log;
    EXPECT_EQ(run.summary.at("frames"), kFramesToOneClear);
    EXPECT_NE(ErrorLines(run.log), "") << "the damaged " << c.file << " went unreported";
    EXPECT_GT(run.summary.at("kills"), 0) << "the game did not play on";
    ExpectSavesMatch(data.Path(), run.summary);
}

INSTANTIATE_TEST_SUITE_P(Files, WholeGameDamagedSave,
                         ::testing::Values(DamageCase{kStatsFile, Damage::GARBLED},
                                           DamageCase{kStatsFile, Damage::TRUNCATED},
                                           DamageCase{kLevelsFile, Damage::GARBLED},
                                           DamageCase{kLevelsFile, Damage::TRUNCATED},
                                           DamageCase{kConsentFile, Damage::GARBLED},
                                           DamageCase{kConsentFile, Damage::TRUNCATED},
                                           DamageCase{kSingleSaveFile, Damage::GARBLED},
                                           DamageCase{kSingleSaveFile, Damage::TRUNCATED}),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                             std::string name = info.param.file;
                             name.erase(std::remove(name.begin(), name.end(), '.'), name.end());
                             return name + (info.param.damage == Damage::GARBLED ? "Garbled"
                                                                                 : "Truncated");
                         });

}  // namespace
}  // namespace WholeGame
