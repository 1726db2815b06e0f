// The whole game end to end: the real binary, played by its bot from the consent dialog on,
// and the save files it leaves read back through our own reader and through Mono's.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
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

#include "game/flow/play_record.h"
#include "game/levels/level_settings.h"
#include "game/stats/player_stats.h"
#include "game_run.h"
#include "support/temp_folder.h"
#include "toolkit/gui/gdpr_control.h"
#include "toolkit/managers/game_manager.h"
#include "toolkit/managers/level_manager.h"
#include "toolkit/save/data_folder_lock.h"
#include "toolkit/save/nrbf/dictionary.h"
#include "toolkit/save/nrbf/reader.h"
#include "toolkit/save/nrbf/record.h"

namespace WholeGame {
namespace {

namespace fs = std::filesystem;
namespace Nrbf = Veltro::SaveSystem::Nrbf;

/// Frames within which a seeded run from an empty folder reaches level 4: with the harder levels,
/// of sixty seeds all did within 8,000 and fifty-one within 7,000; the rest is margin.
constexpr int kFramesToLevelFour = 9000;
/// Frames within which a seeded run from an empty folder clears the eighth level and begins the
/// second loop: seeds 1, 4, 7 and 10 needed fewer than 16,000.
constexpr int kFramesToSecondLoop = 30000;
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

// The game's command line for a bot run on `data`.
std::string BotCommand(const fs::path& data, int seed, int frames) {
    return "ASAN_OPTIONS=detect_leaks=0 \"" + std::string(MUNCHFIRE_BINARY) +
           "\" --headless --bot --seed " + std::to_string(seed) + " --fixed-dt 0.0166 --frames " +
           std::to_string(frames) + " --data-dir \"" + data.string() + "\"";
}

// Runs `command` (the game, maybe wrapped), its output kept beside the data folder, not in it.
BotRun RunCommand(const fs::path& data, const std::string& command) {
    const fs::path out = data.string() + ".out";
    const fs::path err = data.string() + ".err";
    BotRun run;
    run.exitCode = ExitCode(
        std::system((command + " > '" + out.string() + "' 2> '" + err.string() + "'").c_str()));
    run.summary = AppTest::SummaryOf(ReadBytes(out));
    run.log = ReadBytes(err);
    fs::remove(out);
    fs::remove(err);
    return run;
}

BotRun RunBot(const fs::path& data, int seed, int frames) {
    return RunCommand(data, BotCommand(data, seed, frames));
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
            } else if (key == "Game.PlayRecord") {
                EXPECT_GE(Nrbf::Decode<Game::PlayRecord::SaveData>(record).loop, 1) << id;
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

// Past the last level the bot reads the victory screen and plays on into the second loop; the
// loop is kept in the single save file, so the next start is in it too.
TEST(WholeGame, AfterTheLastLevelTheSecondLoopBeginsAndARelaunchIsInIt) {
    TempFolder data;
    const BotRun run = RunBot(data.Path(), 1, kFramesToSecondLoop);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.summary.count("loop"), 1u) << "no summary line";
    EXPECT_EQ(run.summary.at("loop"), 2);
    EXPECT_GE(run.summary.at("cleared"), 8);
    EXPECT_EQ(ErrorLines(run.log), "");
    int records = 0;
    for (const auto& [id, entity] : Entities(data.Path() / kSingleSaveFile)) {
        for (const auto& [key, record] : entity) {
            if (key != "Game.PlayRecord")
                continue;
            ++records;
            EXPECT_EQ(Nrbf::Decode<Game::PlayRecord::SaveData>(record).loop, 2) << id;
        }
    }
    EXPECT_EQ(records, 1);
    ExpectMonoReads(data.Path() / kSingleSaveFile, "loop: System.Int32 2");
    const BotRun again = RunBot(data.Path(), 1, 30);
    ASSERT_EQ(again.exitCode, 0) << again.log;
    EXPECT_EQ(again.summary.at("loop"), 2);
    EXPECT_EQ(again.summary.at("cleared"), 0);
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
    EXPECT_GE(run.summary.at("kills"), 30)
        << "six, fourteen, fourteen and thirteen enemies in the levels";
    EXPECT_GE(run.summary.at("pickups"), 20);
    // A level counts as cleared at its last kill and is left, to the next, at the finish.
    EXPECT_GE(run.summary.at("cleared"), run.summary.at("level"));
    EXPECT_LE(run.summary.at("cleared"), run.summary.at("level") + 1);
    EXPECT_EQ(run.summary.at("loop"), 1);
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
        damaged_ = c.damage == Damage::GARBLED ? Garble(bytes) : Truncate(bytes);
        WriteBytes(data / c.file, damaged_);
    }

    static TempFolder* healthy_;
    std::string damaged_;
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
    EXPECT_EQ(ReadBytes(data.Path() / (std::string(c.file) + ".damaged")), damaged_)
        << "the damaged file is kept aside byte for byte";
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

// The saves a played run leaves, for the tests below to put in the way of another run.
class WholeGameFolder : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        healthy_ = new TempFolder;
        const BotRun run = RunBot(healthy_->Path(), 3, kFramesToOneClear);
        ASSERT_EQ(run.exitCode, 0) << run.log;
    }
    static void TearDownTestSuite() {
        delete healthy_;
        healthy_ = nullptr;
    }
    // The files and the empty "saves" folder an install has after a played run.
    static void PlaceSaves(const fs::path& data) {
        for (const char* file : {kStatsFile, kLevelsFile, kConsentFile, kSingleSaveFile})
            fs::copy_file(healthy_->Path() / file, data / file);
        fs::create_directory(data / "saves");
    }
    // Every name in `folder` with its bytes (folders as an empty text).
    static std::map<std::string, std::string> Contents(const fs::path& folder) {
        std::map<std::string, std::string> contents;
        for (const auto& entry : fs::directory_iterator(folder)) {
            contents[entry.path().filename().string()] =
                entry.is_regular_file() ? ReadBytes(entry.path()) : std::string();
        }
        return contents;
    }
    // How to run the game so that file permissions bind it: as this user, or, under root (which
    // reads a mode-000 file and writes into a read-only folder), as nobody. None when root cannot
    // run the game as nobody here.
    static std::optional<std::string> Unprivileged() {
        if (::geteuid() != 0)
            return "";
        const std::string drop = "setpriv --reuid=nobody --regid=nogroup --clear-groups env ";
        const std::string probe =
            drop + "\"" + std::string(MUNCHFIRE_BINARY) + "\" --help > /dev/null 2>&1";
        if (ExitCode(std::system(probe.c_str())) != 0)
            return std::nullopt;
        return drop;
    }

    static TempFolder* healthy_;
};

TempFolder* WholeGameFolder::healthy_ = nullptr;

// A second game on a data folder in use says so in one line and leaves at once, with its own
// exit status, without touching a file.
TEST_F(WholeGameFolder, ASecondGameOnAFolderInUseSaysSoAndTouchesNothing) {
    TempFolder data;
    PlaceSaves(data.Path());
    const Veltro::SaveSystem::DataFolderLock first(data.Path(), "munchfire.lock");
    ASSERT_EQ(first.GetStatus(), Veltro::SaveSystem::DataFolderLock::Status::HELD);
    const auto before = Contents(data.Path());
    const BotRun second = RunBot(data.Path(), 1, 600);
    EXPECT_EQ(second.exitCode, 3);
    EXPECT_TRUE(second.summary.empty());
    EXPECT_EQ(std::count(second.log.begin(), second.log.end(), '\n'), 1) << second.log;
    EXPECT_NE(second.log.find("in use by another game (process " + std::to_string(::getpid())),
              std::string::npos)
        << second.log;
    EXPECT_EQ(Contents(data.Path()), before);
}

// A link planted where an earlier version put its temporary file, and the temporaries of runs
// cut short, are cleared at the start; the file the link points at is never written.
TEST_F(WholeGameFolder, PlantedLinksAndStaleTemporariesAreClearedAndNeverWrittenThrough) {
    TempFolder data, elsewhere;
    PlaceSaves(data.Path());
    const fs::path victim = elsewhere.Path() / "victim";
    WriteBytes(victim, "precious");
    fs::create_symlink(victim, data.Path() / (std::string(kStatsFile) + ".tmp"));
    WriteBytes(data.Path() / (std::string(kLevelsFile) + ".tmp-0a1b2c3d"), "half a save");
    const BotRun run = RunBot(data.Path(), 9, 600);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(ReadBytes(victim), "precious");
    for (const auto& [name, bytes] : Contents(data.Path()))
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name << " was left behind";
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data.Path() / kStatsFile)));
}

// Two real games on one folder: the one that came second leaves; the first plays on and its
// saves are whole.
TEST_F(WholeGameFolder, TwoGamesOnOneFolderNeverMixTheirSaves) {
    TempFolder data;
    const fs::path lockFile = data.Path() / "munchfire.lock";
    const std::string command = BotCommand(data.Path(), 4, kFramesToOneClear) + " > \"" +
                                data.Path().string() + ".first\" 2>&1";
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The first game writes its process id into the lock file once it holds the folder.
    bool held = false;
    for (int i = 0; i < 500 && !held; ++i) {
        ::usleep(10000);
        held = fs::exists(lockFile) && !ReadBytes(lockFile).empty();
    }
    const BotRun second = held ? RunBot(data.Path(), 5, 600) : BotRun{};
    int status = 0;
    ::waitpid(first, &status, 0);
    const std::string firstOutput = ReadBytes(data.Path().string() + ".first");
    fs::remove(data.Path().string() + ".first");
    ASSERT_TRUE(held) << "the first game never took the folder:\n" << firstOutput;
    EXPECT_EQ(second.exitCode, 3) << second.log;
    ASSERT_EQ(ExitCode(status), 0) << firstOutput;
    const auto summary = AppTest::SummaryOf(firstOutput);
    ASSERT_EQ(summary.count("money"), 1u) << firstOutput;
    ExpectSavesMatch(data.Path(), summary);
}

// With a data folder the game may not write to, the bot still plays to its summary; the files
// are as they were, and the end of the run says that its progress could not be kept.
TEST_F(WholeGameFolder, AReadOnlyFolderPlaysToItsSummaryAndKeepsItsFiles) {
    const std::optional<std::string> as = Unprivileged();
    if (!as)
        GTEST_SKIP() << "root cannot run the game as an unprivileged user here";
    // Without a lock file, and with the one an earlier run left.
    for (const bool lockFileLeft : {false, true}) {
        TempFolder data;
        PlaceSaves(data.Path());
        if (lockFileLeft)
            WriteBytes(data.Path() / "munchfire.lock", "");
        const auto before = Contents(data.Path());
        fs::permissions(data.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                         fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
        const BotRun run =
            RunCommand(data.Path(), *as + BotCommand(data.Path(), 6, kFramesToOneClear));
        fs::permissions(data.Path(), fs::perms::owner_all);
        EXPECT_EQ(run.exitCode, 4) << run.log;
        ASSERT_EQ(run.summary.count("frames"), 1u) << "no summary line\n" << run.log;
        EXPECT_EQ(run.summary.at("frames"), kFramesToOneClear);
        EXPECT_GT(run.summary.at("kills"), 0) << "the game did not play on";
        EXPECT_NE(run.log.find("progress could not be kept"), std::string::npos) << run.log;
        EXPECT_EQ(ErrorLines(run.log), "") << "said once, as a warning, not at every save";
        EXPECT_EQ(Contents(data.Path()), before);
    }
}

// A save of mode 000 is never replaced by the starting values: it survives the whole run byte
// for byte while the other files are saved as usual.
TEST_F(WholeGameFolder, AnUnreadableSaveSurvivesAWholeRunByteForByte) {
    const std::optional<std::string> as = Unprivileged();
    if (!as)
        GTEST_SKIP() << "root cannot run the game as an unprivileged user here";
    TempFolder data;
    PlaceSaves(data.Path());
    fs::permissions(data.Path(), fs::perms::all);
    const std::string before = ReadBytes(data.Path() / kStatsFile);
    fs::permissions(data.Path() / kStatsFile, fs::perms::none);
    const BotRun run = RunCommand(data.Path(), *as + BotCommand(data.Path(), 7, kFramesToOneClear));
    EXPECT_EQ(run.exitCode, 4) << run.log;
    ASSERT_EQ(run.summary.count("frames"), 1u) << "no summary line\n" << run.log;
    EXPECT_GT(run.summary.at("bought"), 0) << "the game did not play on";
    EXPECT_NE(ErrorLines(run.log).find(kStatsFile), std::string::npos) << run.log;
    EXPECT_EQ(fs::status(data.Path() / kStatsFile).permissions() & fs::perms::all, fs::perms::none);
    fs::permissions(data.Path() / kStatsFile, fs::perms::owner_read);
    EXPECT_EQ(ReadBytes(data.Path() / kStatsFile), before);
    EXPECT_EQ(DecodeFile<Game::LevelSettings::SaveData>(data.Path() / kLevelsFile).level,
              run.summary.at("level"))
        << "the other files are saved as usual";
}

// A full disk (every write refused) costs the run its saves but nothing else: each file keeps
// its last good bytes, no temporary is left, and the run ends with its summary. Needs a small
// file system of its own, which only a mount namespace gives.
TEST_F(WholeGameFolder, AFullDiskKeepsEveryFileAndStillEndsWithItsSummary) {
    if (::geteuid() != 0 ||
        ExitCode(std::system("unshare -m sh -c 'mount -t tmpfs -o size=64k tmpfs /mnt' "
                             "> /dev/null 2>&1")) != 0)
        GTEST_SKIP() << "no mount namespace for a small file system here";
    TempFolder mountPoint, result;
    PlaceSaves(result.Path());
    const auto before = Contents(result.Path());
    const std::string disk = mountPoint.Path().string();
    const std::string kept = result.Path().string();
    const fs::path script = disk + ".sh";
    std::ofstream(script) << "set -e\n"
                          << "mount -t tmpfs -o size=512k tmpfs '" << disk << "'\n"
                          << "cp -a '" << kept << "'/. '" << disk << "'/\n"
                          << "dd if=/dev/zero of='" << disk
                          << "/filler' bs=1k 2> /dev/null || true\n"
                          << "set +e\n"
                          << BotCommand(mountPoint.Path(), 8, kFramesToOneClear) << " > '" << disk
                          << ".out' 2> '" << disk << ".err'\n"
                          << "status=$?\n"
                          << "rm -rf '" << kept << "'/* '" << disk << "/filler' '" << disk
                          << "/munchfire.lock'\n"
                          << "cp -a '" << disk << "'/. '" << kept << "'/\n"
                          << "exit $status\n";
    const int status = ExitCode(std::system(("unshare -m sh '" + script.string() + "'").c_str()));
    fs::remove(script);
    const std::string out = ReadBytes(disk + ".out"), err = ReadBytes(disk + ".err");
    fs::remove(disk + ".out");
    fs::remove(disk + ".err");
    EXPECT_EQ(status, 4) << err;
    const auto summary = AppTest::SummaryOf(out);
    ASSERT_EQ(summary.count("frames"), 1u) << "no summary line\n" << err;
    EXPECT_GT(summary.at("kills"), 0) << "the game did not play on";
    EXPECT_NE(err.find("No space left on device"), std::string::npos) << err;
    EXPECT_NE(err.find("progress could not be kept"), std::string::npos) << err;
    EXPECT_EQ(Contents(result.Path()), before) << "every file as it was, no temporary left";
}

}  // namespace
}  // namespace WholeGame
