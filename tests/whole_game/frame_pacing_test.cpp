#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/application.h"
#include "engine/core/process_state.h"
#include "support/temp_folder.h"

namespace {

struct PacingCase {
    const char* name;
    bool headless;
    std::optional<double> fixedDt;
    bool paced;
};

class FramePacing : public ::testing::TestWithParam<PacingCase> {};

// A window on the desktop draws as fast as the driver lets it unless frames are held to the
// display's rate; runs on a fixed frame time and headless runs go as fast as they can.
TEST_P(FramePacing, OnlyAWindowOnItsOwnClockIsHeldToTheDisplaysRate) {
    const PacingCase& pacing = GetParam();
    // SDL's offscreen window takes the same path as a window on a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    TempFolder data;
    App::Options options;
    options.headless = pacing.headless;
    options.fixedDt = pacing.fixedDt;
    options.quiet = true;
    options.dataDir = data.Path().string();
    options.assetDir = std::string(MUNCHFIRE_SOURCE_DIR) + "/assets";
    std::ostringstream summary;
    std::optional<App::Session> session;
    try {
        session.emplace(options, summary);
    } catch (const std::runtime_error& error) {
        GTEST_SKIP() << "no window: " << error.what();
    }
    const std::optional<double> interval = session->PacedInterval();
    if (pacing.paced) {
        ASSERT_TRUE(interval.has_value());
        EXPECT_GT(*interval, 0.0);
        EXPECT_LE(*interval, 1.0 / 24.0) << "no display is slower than film";
    } else {
        EXPECT_FALSE(interval.has_value());
    }
    session.reset();
    Engine::ProcessState::ResetAll();
}

INSTANTIATE_TEST_SUITE_P(Runs, FramePacing,
                         ::testing::Values(PacingCase{"Window", false, std::nullopt, true},
                                           PacingCase{"WindowOnAFixedFrameTime", false, 0.02,
                                                      false},
                                           PacingCase{"Headless", true, std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
