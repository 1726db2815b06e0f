#include "engine/render/gl/window.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/render/render_error.h"

namespace Engine {
namespace {

// Sets an environment variable for one scope and restores what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
            had_ = true;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(WindowTest, AVideoDriverWithoutOpenGlGivesAClearError) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "video is already running in this process with another driver";
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    try {
        Window window;
        FAIL() << "a window was made without OpenGL";
    } catch (const RenderError& error) {
        EXPECT_NE(std::string(error.what()).find("OpenGL"), std::string::npos) << error.what();
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(WindowTest, ANonPositiveSizeIsRejectedBeforeTouchingTheVideoDevice) {
    WindowSettings settings;
    settings.size = {0, 960};
    EXPECT_THROW(Window{settings}, RenderError);
}

}  // namespace
}  // namespace Engine
