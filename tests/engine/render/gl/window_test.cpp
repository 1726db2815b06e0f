#include "engine/render/gl/window.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/render/gl/gl_program.h"
#include "engine/render/image.h"
#include "engine/render/render_error.h"
#include "engine/render/render_system.h"
#include "support/test_world.h"

namespace Engine {
namespace {

// Sets an environment variable for one scope and restores what was there.
class ScopedEnv {
public:
    // The old value is copied into a string because setenv may invalidate the pointer getenv
    // returned. The name is kept as a bare pointer, so it must outlive the guard, as the literals
    // used here do.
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
    // Once video is running, changing the variable no longer selects the driver, so the failure
    // could not be provoked.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "video is already running in this process with another driver";
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    try {
        Window window;
        FAIL() << "a window was made without OpenGL";
    } catch (const RenderError& error) {
        EXPECT_NE(std::string(error.what()).find("OpenGL"), std::string::npos) << error.what();
    }
    // No destructor runs for an object whose constructor threw, so the failed constructor has to
    // shut video down itself.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(WindowTest, ANonPositiveSizeIsRejectedBeforeTouchingTheVideoDevice) {
    WindowSettings settings;
    settings.size = {0, 960};
    EXPECT_THROW(Window{settings}, RenderError);
}

TEST(FitToDisplay, ShrinksToNineTenthsOfTheUsableAreaKeepingTheShapeAndNeverGrows) {
    struct Case {
        glm::ivec2 usable, size;
    };
    const Case cases[] = {
        {{1366, 728}, {368, 655}},   // a 768-pixel laptop screen under a panel
        {{1600, 860}, {435, 774}},   // 900 pixels under a panel
        {{1920, 1040}, {526, 936}},  // the full height just does not fit
        {{2560, 1400}, {540, 960}},  // room to spare: the size asked for
        {{400, 1000}, {360, 640}},   // a narrow portrait screen limits the width
        {{0, 0}, {540, 960}},        // a display that does not say
    };
    for (const Case& c : cases) {
        const glm::ivec2 size = FitToDisplay({540, 960}, c.usable);
        EXPECT_EQ(size, c.size) << c.usable.x << "x" << c.usable.y;
        EXPECT_NEAR(size.x * 16.0f / 9.0f, size.y, 2.0f) << "keeps 9:16";
    }
}

// The offscreen driver's display is 1024 x 768 pixels or so: a 960-pixel window fits only when
// the size was asked for.
TEST(WindowTest, TheDefaultWindowFitsTheDisplayAndAnAskedSizeIsKept) {
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    WindowSettings settings;
    settings.visible = false;
    settings.fitDisplay = true;
    std::optional<Window> fitted;
    try {
        fitted.emplace(settings);
    } catch (const RenderError& error) {
        GTEST_SKIP() << "no OpenGL here: " << error.what();
    }
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    EXPECT_EQ(fitted->Size(), FitToDisplay({540, 960}, {usable.w, usable.h}));
    EXPECT_LE(fitted->Size().y, 0.9f * static_cast<float>(usable.h));
    fitted.reset();
    settings.fitDisplay = false;
    EXPECT_EQ(Window(settings).Size(), glm::ivec2(540, 960));
}

// Where the driver offers desktop OpenGL it offers ES too (Mesa does), and every program of the
// renderer builds for it from the same sources.
TEST(WindowTest, AnOpenGlEsWindowRunsTheRenderer) {
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    WindowSettings settings;
    settings.visible = false;
    try {
        // This probe is destroyed at the end of the try block, before the ES window is made.
        Window desktop(settings);
    } catch (const RenderError& error) {
        GTEST_SKIP() << "no OpenGL here: " << error.what();
    }
    settings.gles = true;
    Window window(settings);
    EXPECT_TRUE(window.Gles());
    TestSupport::TestWorld test;
    RenderSystem& render = test.World().AddSystem<RenderSystem>(window);
    render.sky = {{0.2f, 0.4f, 0.6f}, {0.2f, 0.4f, 0.6f}, {0.2f, 0.4f, 0.6f}};
    test.Step();
    const Image frame = render.CaptureFrame();
    EXPECT_EQ(frame.pixels.at(0), 51);  // the sky's red, 0.2 of 255
}

TEST(ShaderText, TheFirstLinesFollowTheContext) {
    const std::string body = "#version 330 core\nvoid main() {}\n";
    EXPECT_EQ(ShaderText(body, false), "#version 330 core\n#line 2\nvoid main() {}\n");
    EXPECT_EQ(ShaderText(body, true),
              "#version 300 es\nprecision highp float;\nprecision highp int;\n#line 2\n"
              "void main() {}\n");
    EXPECT_EQ(ShaderText("void main() {}", false), "#version 330 core\n#line 1\nvoid main() {}");
}

}  // namespace
}  // namespace Engine
