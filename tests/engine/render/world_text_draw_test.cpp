/*
 * Renders text labels placed in the world and counts the nearly white pixels around their
 * projected position. Exact glyph shapes depend on the installed font, so the tests compare
 * amounts of ink per side with loose minimums. Zero is demanded where no text may be. Screen y
 * grows upwards here, so the boxes above a point have the larger y.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/world_text.h"
#include "engine/ui/font.h"
#include "render_fixture.h"

namespace Engine::RenderTesting {
namespace {

const glm::ivec4 kWhite{255, 255, 255, 255};

class WorldTextDrawTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped())
            return;
        // Labels need a font, and loading the default one throws when none is found. Doing it here
        // turns a machine without fonts into a skip instead of failures.
        try {
            Font::Default();
        } catch (const FontError& error) {
            GTEST_SKIP() << error.what();
        }
    }

    WorldText& AddText(const std::string& text, const glm::vec3& position) {
        SceneObject& object = test.Create("combo");
        object.GetTransform().Position(position);
        auto& label = object.AddComponent<WorldText>();
        label.text = text;
        // The size is fixed because the box sizes and ink minimums in the tests were chosen for
        // labels of this size.
        label.size = 0.6f;
        return label;
    }

    // Pixels of nearly the text's colour in the screen box [min, max).
    static int Ink(const Image& frame, glm::ivec2 min, glm::ivec2 max) {
        int count = 0;
        for (int y = min.y; y < max.y; ++y) {
            for (int x = min.x; x < max.x; ++x) {
                const glm::ivec4 gap = glm::abs(PixelAt(frame, x, y) - kWhite);
                // All four channels must be within 40 of white, so 215 and up counts. Dim pixels
                // on the smoothed edges of a glyph are left out.
                count += glm::all(glm::lessThanEqual(gap, glm::ivec4(40))) ? 1 : 0;
            }
        }
        return count;
    }

    // Ink in the boxes above and below the projected point, left and right of it.
    struct Quadrants {
        int aboveLeft, aboveRight, belowLeft, belowRight;
    };
    static Quadrants InkAround(const Image& frame, glm::vec3 screen, int reach) {
        const glm::ivec2 c(static_cast<int>(screen.x), static_cast<int>(screen.y));
        // The boxes are half open and meet at the centre, so a pixel on a shared edge is counted
        // once. With the centre at x = 270 and a reach of 120 they cover 150 to 269 and 270 to
        // 389.
        return {Ink(frame, {c.x - reach, c.y}, {c.x, c.y + reach}),
                Ink(frame, {c.x, c.y}, {c.x + reach, c.y + reach}),
                Ink(frame, {c.x - reach, c.y - reach}, {c.x, c.y}),
                Ink(frame, {c.x, c.y - reach}, {c.x + reach, c.y})};
    }
};

TEST_F(WorldTextDrawTest, ATwoLineComboTextInksBothLinesAroundItsPosition) {
    Camera& camera = AddCamera();
    const glm::vec3 where{0.5f, 0.3f, 5.0f};
    AddText("COMBO\nx3", where);
    const Image frame = Frame();
    const Quadrants ink = InkAround(frame, camera.WorldToScreen(where), 120);
    EXPECT_GT(ink.aboveLeft, 50);  // "COMBO" spans both sides of the centre
    EXPECT_GT(ink.aboveRight, 50);
    // The short second line may fall unevenly around the centre, so both sides are added together.
    EXPECT_GT(ink.belowLeft + ink.belowRight, 30);  // "x3"
    // Far from the label, the sky.
    EXPECT_EQ(Ink(frame, {0, 0}, {100, 100}), 0);
}

TEST_F(WorldTextDrawTest, LeftAlignmentPutsTheTextRightOfItsPosition) {
    Camera& camera = AddCamera();
    const glm::vec3 where{0.0f, 0.0f, 5.0f};
    WorldText& label = AddText("COMBO", where);
    label.horizontalAlignment = HorizontalAlignment::Left;
    const Image frame = Frame();
    const Quadrants ink = InkAround(frame, camera.WorldToScreen(where), 150);
    // A left-aligned text starts at its position, so not one pixel may lie to the left of it.
    EXPECT_EQ(ink.aboveLeft + ink.belowLeft, 0);
    EXPECT_GT(ink.aboveRight + ink.belowRight, 100);
}

TEST_F(WorldTextDrawTest, ABillboardFacesTheCameraFromBehindAndAFixedLabelDoesNot) {
    SceneObject& eye = test.Create("camera");
    eye.Tag("MainCamera");
    Camera& camera = eye.AddComponent<Camera>();
    // The camera stands at z = 10 and looks back to z = 5, opposite to the view direction in the
    // other tests.
    eye.GetTransform().Position({0.0f, 0.0f, 10.0f});
    eye.GetTransform().LookAt({0.0f, 0.0f, 5.0f});
    const glm::vec3 where{0.0f, 0.0f, 5.0f};
    WorldText& label = AddText("COMBO", where);
    // Left alignment puts all the ink on one side, which makes mirroring visible. A centred text
    // would ink both sides either way.
    label.horizontalAlignment = HorizontalAlignment::Left;
    struct Case {
        bool faceCamera;
        bool inkOnTheRight;
    };
    // Seen from behind, a fixed label reads mirrored: its text runs to the left.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        label.faceCamera = c.faceCamera;
        const Image frame = Frame();
        const Quadrants ink = InkAround(frame, camera.WorldToScreen(where), 150);
        const int right = ink.aboveRight + ink.belowRight;
        const int left = ink.aboveLeft + ink.belowLeft;
        EXPECT_EQ(right > left, c.inkOnTheRight) << "faceCamera " << c.faceCamera;
        // Without this minimum, a fixed label that was not drawn at all would pass, since 0 > 0 is
        // false as expected.
        EXPECT_GT(right + left, 100);
    }
}

TEST_F(WorldTextDrawTest, AnEmptyOrDisabledLabelDrawsNothing) {
    AddCamera();
    WorldText& empty = AddText("", {0.0f, 0.0f, 5.0f});
    WorldText& off = AddText("COMBO", {0.0f, 0.0f, 5.0f});
    off.SetEnabled(false);
    (void)empty;
    const Image frame = Frame();
    // Both labels sit at the same point, so one box of 200 x 200 pixels around it covers them.
    EXPECT_EQ(Ink(frame, {170, 380}, {370, 580}), 0);
}

}  // namespace
}  // namespace Engine::RenderTesting
