/*
 * Checks a bar made of two layers whose right anchors show the progress. Writing Progress moves
 * the front layer at once and lets the back layer follow through a half-second tween, while
 * SetProgress moves both together and starts no tween. The tests step the world in frames of 0.05
 * s, so ten frames complete one follow, and they count active tweens to see when it ends.
 */
#include "toolkit/ui/progress_bar_2_layer.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_rect.h"
#include "support/test_world.h"

namespace Veltro::UI {
namespace {

constexpr float kFrame = 0.05f;

class ProgressBarTest : public ::testing::Test {
protected:
    ProgressBarTest() {
        bar.foregroundImage = Layer("front");
        bar.midgroundImage = Layer("back");
    }

    Engine::UiImage& Layer(const std::string& name) {
        Engine::SceneObject& layer = test.Create(name, &root);
        // The right anchor starts at 0.6, a value no test expects, so a layer the bar failed to
        // write would be noticed.
        layer.AddComponent<Engine::UiRect>().SetStretch(glm::vec2(0.1f, 0.0f), glm::vec2(0.6f));
        return layer.AddComponent<Engine::UiImage>();
    }
    static glm::vec2 AnchorMax(const Engine::Ref<Engine::UiImage>& image) {
        return image->Object().GetComponent<Engine::UiRect>()->anchorMax;
    }
    float Front() const { return AnchorMax(bar.foregroundImage).x; }
    float Back() const { return AnchorMax(bar.midgroundImage).x; }

    TestSupport::TestWorld test;
    Engine::SceneObject& root = test.Create("bar");
    ProgressBar_2Layer& bar = root.AddComponent<ProgressBar_2Layer>();
};

TEST_F(ProgressBarTest, StartsFullWhateverProgressSays) {
    // Assigning the field skips the setter, so the stored value is 0.3 while both layers still
    // start at 1.
    bar.progress = 0.3f;
    test.Step();
    EXPECT_EQ(AnchorMax(bar.foregroundImage), glm::vec2(1.0f));
    EXPECT_EQ(AnchorMax(bar.midgroundImage), glm::vec2(1.0f));
    EXPECT_EQ(bar.Progress(), 0.3f);
}

TEST_F(ProgressBarTest, WritingProgressMovesTheFrontNowAndTheBackOverHalfASecond) {
    test.Step();
    bar.Progress(0.25f);
    EXPECT_EQ(bar.Progress(), 0.25f);
    EXPECT_EQ(AnchorMax(bar.foregroundImage), glm::vec2(0.25f, 1.0f));
    EXPECT_EQ(Back(), 1.0f);

    test.Step(1, kFrame);  // ease-in: 1 - 0.75 * 0.1^2
    EXPECT_NEAR(Back(), 0.9925f, 1e-4f);
    test.Step(4, kFrame);  // half way in time, a quarter of the way in value
    EXPECT_NEAR(Back(), 0.8125f, 1e-4f);
    test.Step(5, kFrame);
    // The end is compared exactly, so the tween has to finish on its target value and not merely
    // near it.
    EXPECT_EQ(AnchorMax(bar.midgroundImage), glm::vec2(0.25f, 1.0f));
    EXPECT_EQ(Front(), 0.25f);
}

TEST_F(ProgressBarTest, TheLeftAnchorsKeepTheirEditorValues) {
    test.Step();
    bar.Progress(0.5f);
    // Twelve frames make 0.6 s, which takes the back layer past the end of its tween.
    test.Step(12, kFrame);
    for (const auto& image : {bar.foregroundImage, bar.midgroundImage})
        EXPECT_EQ(image->Object().GetComponent<Engine::UiRect>()->anchorMin, glm::vec2(0.1f, 0));
}

TEST_F(ProgressBarTest, SetProgressMovesBothLayersAtOnceAndKeepsProgress) {
    test.Step();
    bar.SetProgress(0.5f);
    EXPECT_EQ(Front(), 0.5f);
    EXPECT_EQ(Back(), 0.5f);
    // The stored progress and the previous anchor keep their starting value of 1, because
    // SetProgress changes only what is shown.
    EXPECT_EQ(bar.Progress(), 1.0f);
    EXPECT_EQ(bar.progressAnchorprev, glm::vec2(1.0f));
    EXPECT_EQ(test.World().Tweens().ActiveCount(), 0u);
}

TEST_F(ProgressBarTest, ValuesOutsideTheBarAreAppliedAsTheyAre) {
    test.Step();
    for (float value : {-0.5f, 1.75f}) {
        bar.SetProgress(value);
        EXPECT_EQ(Front(), value);
        // Nothing is clamped to the range 0 to 1: the values written here are -1 and 3.5.
        bar.Progress(value * 2.0f);
        test.Step(11, kFrame);
        EXPECT_EQ(Front(), value * 2.0f);
        EXPECT_EQ(Back(), value * 2.0f);
    }
}

TEST_F(ProgressBarTest, ASecondUpdateLeavesTheFirstTweenRunning) {
    test.Step();
    bar.Progress(0.5f);
    test.Step(5, kFrame);
    bar.Progress(0.0f);
    // The previous anchor is the last value written, 0.5, and not where the back layer is. Halfway
    // through the first tween that layer has only reached 1 - 0.5 * 0.25 = 0.875.
    EXPECT_EQ(bar.progressAnchorprev.x, 0.5f);
    EXPECT_EQ(test.World().Tweens().ActiveCount(), 2u);
    test.Step(5, kFrame);
    // The first tween began five frames earlier, so it ends first and the second one decides the
    // final position.
    EXPECT_EQ(test.World().Tweens().ActiveCount(), 1u);
    test.Step(5, kFrame);
    EXPECT_EQ(test.World().Tweens().ActiveCount(), 0u);
    EXPECT_EQ(Back(), 0.0f);
}

TEST_F(ProgressBarTest, EditingProgressShowsItOnBothLayers) {
    bar.progress = 0.4f;
    // No step has run yet, so an edit shows without the bar having started.
    bar.OnEdited();
    EXPECT_EQ(bar.progressAnchor, glm::vec2(0.4f, 1.0f));
    EXPECT_EQ(Front(), 0.4f);
    EXPECT_EQ(Back(), 0.4f);
}

TEST_F(ProgressBarTest, AMissingLayerIsAMissingReference) {
    test.Step();
    bar.midgroundImage.Reset();
    EXPECT_THROW(bar.SetProgress(0.5f), Engine::MissingReferenceError);
}

TEST_F(ProgressBarTest, DestroyingTheBarDuringTheFollowEndsItQuietly) {
    test.Step();
    bar.Progress(0.2f);
    test.Step(2, kFrame);
    // The tween is 0.1 s into its 0.5 s here. Its remaining frames must neither touch the
    // destroyed layers nor log an error.
    test.Scene().Destroy(root);
    test.Step(10, kFrame);
    EXPECT_EQ(test.World().Tweens().ActiveCount(), 0u);
    EXPECT_EQ(test.log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Veltro::UI
