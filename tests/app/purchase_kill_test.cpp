#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <span>
#include <sstream>
#include <string>

#include "app/scenes/game_scene.h"
#include "game/stats/player_stats.h"
#include "integration_start.h"
#include "support/temp_folder.h"
#include "toolkit/save/atomic_file.h"
#include "toolkit/save/nrbf/record.h"
#include "toolkit/save/save_writer.h"

namespace {

namespace fs = std::filesystem;
using Veltro::SaveSystem::SaveWriter;

constexpr const char* kStatsFile = "savesPlayerStats";

void Tell(int fd, const std::string& text) {
    (void)!::write(fd, text.data(), text.size());
}

// The child: a game whose saves go through the writer thread on a disk that keeps up with the
// frames, until the second purchase's flush, which never ends: the kill finds it in flight.
[[noreturn]] void PlayUntilKilled(int fd) {
    AppTest::GameStart start;
    App::GameScene& game = start.Game();
    // Past the scene's first frame, which takes the grid as loaded rather than as a change.
    start.Step(2);
    std::atomic<bool> stall{false};
    Veltro::SaveSystem::ScopedSync disk([&](int file) {
        if (stall) {
            Tell(fd, "in flight\n");
            for (;;)
                ::pause();
        }
        return ::fsync(file);
    });
    SaveWriter writer;
    Tell(fd, start.test.DataFolder().string() + "\n" + std::to_string(game.grid.price) + "\n");
    start.Tap(game.buyFood.Object().Name());
    writer.Drain();
    stall = true;
    start.Tap(game.buyDrink.Object().Name());
    for (;;)
        ::pause();
}

// What the child told before the kill, read until it says its flush is in flight (or a timeout).
std::string ReadUntilInFlight(int fd) {
    std::string told;
    char buffer[512];
    pollfd wait{fd, POLLIN, 0};
    while (told.find("in flight\n") == std::string::npos && ::poll(&wait, 1, 30000) > 0) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        told.append(buffer, static_cast<std::size_t>(n));
    }
    return told;
}

// A game killed outright (kill -9) while the writer thread flushes a purchase loses that frame's
// change only: the file on the disk holds the purchase before it, whole, and the next start
// sweeps away the temporary the cut write left.
TEST(PurchaseKill, AKillDuringASaveLosesOnlyTheChangeOfTheFrameInFlight) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe[0]);
        PlayUntilKilled(pipe[1]);
    }
    ::close(pipe[1]);
    std::istringstream told(ReadUntilInFlight(pipe[0]));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipe[0]);
    std::string folder, flight;
    int price = 0;
    told >> folder >> price;
    std::getline(told >> std::ws, flight);
    ASSERT_EQ(flight, "in flight") << "the second purchase's save never reached the disk";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    const std::string bytes = FileText(fs::path(folder) / kStatsFile);
    const auto saved = Veltro::SaveSystem::Nrbf::Decode<Game::PlayerStats::SaveData>(
        std::as_bytes(std::span(bytes)));
    ASSERT_TRUE(saved.inventory);
    EXPECT_EQ((*saved.inventory)[0].type, Game::FoodType::SOLID);
    EXPECT_EQ((*saved.inventory)[1].type, Game::FoodType::EMPTY) << "the frame in flight is lost";
    EXPECT_EQ(saved.score, 1000 - price);
    EXPECT_EQ(Veltro::SaveSystem::RemoveStaleTemporaries(folder, {kStatsFile}), 1);
    fs::remove_all(folder);
}

}  // namespace
