// The volume sliders and reduced motion: what they change in play, and that they outlast a
// restart in the single save file beside the other settings.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/scenes/arena_feedback.h"
#include "app/scenes/confetti.h"
#include "app/scenes/scene_parts.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/render/particle_system.h"
#include "game/flow/transition_events.h"
#include "game/stats/player_stats.h"
#include "integration_start.h"
#include "support/temp_folder.h"

namespace {

using AppTest::GameStart;

// One frame with the pointer at `fraction` of the slider's width, the button held or not.
void PointAt(GameStart& start, const std::string& slider, float fraction, bool held) {
    // Laid out first, so that the rectangle read next is the current one. With edges at 200 and
    // 600, a fraction of 0.3 puts the pointer at x = 320.
    start.ui.RaycastAll(glm::vec2(0.0f));
    const Engine::PixelRect rect = start.Find(slider).GetComponent<Engine::UiRect>()->WorldRect();
    Engine::InputState state;
    state.pointer.position = {rect.min.x + fraction * rect.Size().x, rect.Center().y};
    // A drag is made of several calls with `held` true and a last one with it false, each taking
    // one frame.
    state.pointer.buttons[0].held = held;
    start.input.Feed(state);
    start.Step();
}

// One frame down and one frame up, so that repeated calls count as separate presses and not as one
// long hold.
void PressKey(GameStart& start, Engine::Key key) {
    for (bool held : {true, false}) {
        Engine::InputState state;
        state.KeyState(key).held = held;
        start.input.Feed(state);
        start.Step();
    }
}

// The reference leads into the live text component, so it shows later changes and is valid only
// while that object exists.
const std::string& LabelOf(GameStart& start, const std::string& row) {
    return start.Find(row + " Label").GetComponent<Engine::UiText>()->text;
}

TEST(SettingsSliders, ADragAndTheKeysSetTheVolumesAndARestartRestoresThemAndReducedMotion) {
    // Declared outside the block, so the copied save is still there once the first start has gone.
    TempFolder kept;
    {
        GameStart first;
        App::PersistentSettings& settings = first.Game().managers.settings;
        first.Tap("Settings Button");
        // The music: pressed at 30 % and dragged to 40 % before letting go.
        PointAt(first, "Music volume Slider", 0.3f, true);
        EXPECT_NEAR(settings.MusicVolume(), 0.3f, 0.02f);
        PointAt(first, "Music volume Slider", 0.4f, true);
        PointAt(first, "Music volume Slider", 0.4f, false);
        EXPECT_NEAR(settings.MusicVolume(), 0.4f, 0.02f);
        EXPECT_NEAR(first.content.musicGroup->Volume(), 0.4f, 0.02f) << "heard at once";
        EXPECT_EQ(LabelOf(first, "Music volume"), "Music volume  40%");
        // The effects: the focus walks there from the first tab, and Left steps it down.
        const auto* effects = first.Game().settings.effectsVolume.slider.TryGet();
        // The limit of six presses keeps the loop from running for ever if the focus never
        // arrives; the assertion after it then reports the failure.
        for (int press = 0; press < 6 && first.ui.Focus().Focused() != effects; ++press)
            PressKey(first, Engine::Key::Down);
        ASSERT_EQ(first.ui.Focus().Focused(), effects);
        // Three presses take the volume from full to 0.7, a tenth each: 0.9, 0.8, 0.7. No pointer
        // position is involved, hence the tighter tolerance than for the drag.
        for (int step = 0; step < 3; ++step)
            PressKey(first, Engine::Key::Left);
        EXPECT_NEAR(settings.EffectsVolume(), 0.7f, 1e-4f);
        EXPECT_NEAR(first.content.effectsGroup->Volume(), 0.7f, 1e-4f);
        first.Tap("Reduced motion Toggle");
        EXPECT_TRUE(settings.ReducedMotion());
        // Copied while the first start is still running, so the settings must already be on disk
        // by now; saving only at exit would fail here.
        std::filesystem::copy(first.test.DataFolder(), kept.Path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
    GameStart second(true, false, GameStart::kScreen, kept.Path());
    App::PersistentSettings& settings = second.Game().managers.settings;
    EXPECT_NEAR(settings.MusicVolume(), 0.4f, 0.02f);
    EXPECT_NEAR(settings.EffectsVolume(), 0.7f, 1e-4f);
    EXPECT_TRUE(settings.ReducedMotion());
    EXPECT_NEAR(second.content.musicGroup->Volume(), 0.4f, 0.02f);
    EXPECT_NEAR(second.content.effectsGroup->Volume(), 0.7f, 1e-4f);
    second.Tap("Settings Button");
    EXPECT_EQ(LabelOf(second, "Effects volume"), "Effects volume  70%");
    EXPECT_NEAR(second.Game().settings.musicVolume.slider->Value(), 0.4f, 0.02f);
}

TEST(SettingsSliders, ASaveFromBeforeTheSlidersLoadsAtFullVolumeWithMotion) {
    TempFolder older;
    // The old save is copied under the name the game loads, so the start takes it for its own.
    std::filesystem::copy_file(
        std::filesystem::path(MUNCHFIRE_SOURCE_DIR) / "tests/data/saves/before_keepsakes.sav",
        older.Path() / "save.sav");
    GameStart start(true, false, GameStart::kScreen, older.Path());
    App::PersistentSettings& settings = start.Game().managers.settings;
    EXPECT_FLOAT_EQ(settings.EffectsVolume(), 1.0f);
    EXPECT_FALSE(settings.ReducedMotion());
    // Compared with the setting and not with a number: what matters is that the group follows
    // whatever music volume was loaded.
    EXPECT_FLOAT_EQ(start.content.musicGroup->Volume(), settings.MusicVolume());
}

class ReducedMotion : public ::testing::Test {
protected:
    // `game` refers into `start`, which therefore has to be declared first.
    ReducedMotion() : game(start.Game()) {}
    GameStart start;
    App::GameScene& game;
};

TEST_F(ReducedMotion, DamageNoLongerShakesTheCameraAndTurningItOffShakesAgain) {
    game.managers.settings.ReducedMotion(true);
    start.Step();
    game.cycle.SetState(Game::TransitionEvents::State::SHOOT);
    start.Step(100);
    auto& shake = *Engine::Camera::Main()->Object().GetComponent<App::CameraShake>();
    Game::PlayerStats& stats = *game.grid.stats;
    // Raised first to leave room for two falls of 3: from v to v + 10, then v + 7 and v + 4, so
    // neither is cut short by a lower limit.
    stats.SetValue(stats.value + 10);
    stats.SetValue(stats.value - 3);
    EXPECT_FALSE(shake.Shaking());
    game.managers.settings.ReducedMotion(false);
    // The same fall now shakes, which shows that the quiet one above was due to the setting and
    // not to too small a change.
    stats.SetValue(stats.value - 3);
    EXPECT_TRUE(shake.Shaking());
}

TEST_F(ReducedMotion, BurstsHaveAThirdOfTheSparksForHalfAsLong) {
    Engine::SceneObject& burst = start.Find("Merge Burst");
    // A copy of the full look, the yardstick for both rounds. Calm comes first, so the second
    // round also proves that the full values return.
    const App::BurstLook look = burst.GetComponent<App::CalmBurst>()->look;
    const auto& system = *burst.GetComponent<Engine::ParticleSystem>();
    for (bool calm : {true, false}) {
        game.managers.settings.ReducedMotion(calm);
        // Switching the object off and on starts the burst anew, and it is then that the changed
        // setting shows in the system.
        burst.SetActive(false);
        burst.SetActive(true);
        ASSERT_EQ(system.bursts.size(), 1u);
        // Integer division rounds down: a count of 20 would become 6.
        EXPECT_EQ(system.bursts[0].count, calm ? look.count / 3 : look.count);
        EXPECT_FLOAT_EQ(system.duration, calm ? look.lifetime / 2 : look.lifetime);
        EXPECT_FLOAT_EQ(system.startLifetime.max, system.duration);
    }
}

TEST_F(ReducedMotion, ARefusedPurchaseLeavesTheButtonStillAndTheConfettiThins) {
    game.managers.settings.ReducedMotion(true);
    auto& rect = *game.buyFood.Object().GetComponent<Engine::UiRect>();
    const glm::vec2 home = rect.anchoredPosition;
    // With no money the click has to be refused.
    game.grid.stats->score = 0;
    game.buyFood.Click();
    for (int frame = 0; frame < 10; ++frame) {
        start.Step();
        // Checked on every frame, because a shake that ends where it began would go unnoticed in a
        // single check at the end.
        EXPECT_EQ(rect.anchoredPosition, home) << "frame " << frame;
    }
    EXPECT_TRUE(start.Find("Refusal").ActiveSelf()) << "the words still say it";
    game.victory.panel.SetActive(true);
    const auto& confetti = *start.Find("Confetti").GetComponent<App::Confetti>();
    EXPECT_EQ(confetti.BitsShown(), App::Confetti::kBits / 3);
    // Just past half the full time, when calm confetti must already have ended.
    start.test.StepSeconds(App::Confetti::kSeconds * 0.5f + 0.1f);
    EXPECT_FALSE(confetti.Falling());
}

}  // namespace
