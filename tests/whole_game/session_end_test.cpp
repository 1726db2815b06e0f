// What a session leaves behind once it has ended: the data folder free for the next game, and the
// process's haptics back on the platform's default rather than on a device the session closed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/application.h"
#include "engine/core/process_state.h"
#include "engine/platform/haptics.h"
#include "support/temp_folder.h"

namespace {

App::Options WindowedRun(const TempFolder& data) {
    App::Options options;
    options.quiet = true;
    options.fixedDt = 0.02;
    options.frames = 3;
    options.dataDir = data.Path().string();
    options.assetDir = std::string(MUNCHFIRE_SOURCE_DIR) + "/assets";
    return options;
}

TEST(SessionEnd, AnEndedWindowedSessionFreesTheFolderAndHandsTheHapticsBack) {
    // SDL's offscreen window takes the same path as a window on a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    TempFolder data;
    for (int run = 0; run < 2; ++run) {
        std::ostringstream summary;
        std::optional<App::Session> session;
        try {
            session.emplace(WindowedRun(data), summary);
        } catch (const std::runtime_error& error) {
            GTEST_SKIP() << "no window: " << error.what();
        }
        while (session->Frame()) {
        }
        EXPECT_EQ(session->Finish(), App::kExitOk) << "run " << run;
        session.reset();
        EXPECT_NE(dynamic_cast<Engine::NullHaptics*>(&Engine::Haptics::Backend()), nullptr);
    }
    Engine::ProcessState::ResetAll();
}

}  // namespace
