/*
 * Checks pausing through the whole game: what stands still, which inputs open and close the panel,
 * what gets saved, and how focus loss, quitting and a scene reload behave. PauseTest brings a game
 * to the point where clock, tween and music are all moving, and FocusLossTest runs on the same
 * fixture once per window event. Input arrives in three ways: taps on named objects, hand-made
 * InputState values, and SDL events read through a source that replaces the usual one for the
 * length of a test.
 */
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/tweens.h"
#include "engine/input/sdl_input_source.h"
#include "game/flow/pause_control.h"
#include "game/flow/transition_events.h"
#include "game/grid/slot_detector.h"
#include "game/grid/slot_grabber.h"
#include "game/grid/slot_item.h"
#include "game/stats/player_stats.h"
#include "integration_start.h"
#include "toolkit/keyed_saves/save_object.h"
#include "toolkit/music/music_manager.h"

namespace {

using AppTest::GameStart;

// The game scene with sound on a silent device, a tween of the game's own running, and the music
// of the merge phase playing.
class PauseTest : public ::testing::Test {
protected:
    // `game` and `pause` are references reached through `start`, so the declaration order of the
    // three members must stay as it is.
    PauseTest() : start(true, true), game(start.Game()), pause(game.pause.control) {
        start.Step(30);
        tween = start.test.World().Tweens().Value<float>(0.0f, 100.0f, 100.0f,
                                                         [this](const float& v) { tweened = v; });
        // Further frames after the tween is created, so that it has begun to move before a test
        // pauses it.
        start.Step(10);
    }
    float Clock() { return start.test.World().Time().Elapsed(); }
    float Music() { return MusicManager::Instance->audioSource->Time(); }

    GameStart start;
    App::GameScene& game;
    Game::PauseControl& pause;
    Engine::TweenHandle tween;
    // Starts below the tween's range of 0 to 100, so a value the tween has written can be told
    // from none at all.
    float tweened = -1.0f;
};

TEST_F(PauseTest, ThePanelStopsTimeTweensAndMusicAndResumingGoesOnWhereTheyWere) {
    // If the music were not playing, its standing still during the pause would prove nothing.
    ASSERT_GT(Music(), 0.0f) << "the merge phase's music plays";
    start.Tap("Pause Button");
    ASSERT_TRUE(pause.Paused());
    EXPECT_TRUE(game.pause.panel.ActiveInHierarchy());
    // Read after the tap, since the frames before the pause took hold still moved all three.
    const float clock = Clock(), value = tweened, music = Music();
    start.Step(120);
    EXPECT_FLOAT_EQ(Clock(), clock);
    EXPECT_FLOAT_EQ(tweened, value);
    EXPECT_FLOAT_EQ(Music(), music);
    start.Tap("Pause Resume");
    EXPECT_FALSE(pause.Paused());
    EXPECT_FALSE(game.pause.panel.ActiveInHierarchy());
    start.Step(5);
    EXPECT_GT(Clock(), clock);
    EXPECT_GT(tweened, value);
    EXPECT_GT(Music(), music);
    // Only the few frames since resuming may show on the clock. Adding the 120 paused frames in
    // one jump would break this bound.
    EXPECT_LT(Clock() - clock, 0.2f) << "the time paused was not made up for";
}

TEST_F(PauseTest, EscapeOpensAndClosesThePanelAndStartOpensIt) {
    // Presses a button for one frame and lets go in the next. `button` picks the control out of
    // the state and must return a reference, or the press would land on a copy and never be fed.
    const auto press = [this](auto&& button) {
        Engine::InputState state;
        button(state).Press();
        start.input.Feed(state);
        start.Step();
        // The empty state is the release; without it the second Escape would be a key still held,
        // not a new press.
        start.input.Feed(Engine::InputState{});
        start.Step();
    };
    const auto escape = [](Engine::InputState & s) -> auto& {
        return s.KeyState(Engine::Key::Escape);
    };
    press(escape);
    EXPECT_TRUE(pause.Paused());
    press(escape);
    EXPECT_FALSE(pause.Paused());
    press([](Engine::InputState & s) -> auto& { return s.ButtonOf(Engine::GamepadButton::Start); });
    EXPECT_TRUE(pause.Paused());
}

// Pausing runs the world's pause steps: the merge phase saves, with the held item back home.
TEST_F(PauseTest, PausingTheMergePhasePutsTheHeldItemBackAndSaves) {
    auto& stats = *game.grid.stats;
    game.grid.BuyFood();
    ASSERT_EQ(stats.inventory[0].type, Game::FoodType::SOLID);
    Game::SlotGrabber& hand = *pause.grabber;
    // Selecting the item stands in for picking it up by hand. No frame runs before the next check,
    // so inventory entry 0 must read EMPTY as soon as the item is held.
    hand.selected = Engine::Ref(*game.grid.detectorList[0]->GetSlotItem());
    ASSERT_EQ(stats.inventory[0].type, Game::FoodType::EMPTY);
    // No frame follows this call either, so the item's return and the save must both happen inside
    // Pause.
    pause.Pause();
    EXPECT_FALSE(hand.selected);
    EXPECT_EQ(stats.inventory[0].type, Game::FoodType::SOLID);
    // Loads the save again under the stats' name, to check what was stored and not just the
    // inventory in memory.
    const auto saved = SaveObject::Load<Game::PlayerStats::SaveData>(stats.name);
    ASSERT_TRUE(saved.inventory.has_value());
    EXPECT_EQ(saved.inventory->at(0).type, Game::FoodType::SOLID);
}

TEST_F(PauseTest, SettingsOpenOverThePauseAndCloseBackToIt) {
    pause.Pause();
    start.Step();
    start.Tap("Pause Settings");
    EXPECT_TRUE(game.settings.panel.ActiveInHierarchy());
    EXPECT_FALSE(game.pause.panel.ActiveSelf());
    start.Tap("Settings Close");
    EXPECT_FALSE(game.settings.panel.ActiveSelf());
    EXPECT_TRUE(game.pause.panel.ActiveSelf());
    EXPECT_TRUE(pause.Paused());
}

TEST_F(PauseTest, QuitResumesTheWorldThenAsksTheApplicationToEnd) {
    // Starts as true so that the test also fails if the quit listener is never called.
    bool worldPausedAtQuit = true;
    // Records the pause state at the moment of quitting. Checking it only afterwards could not
    // show that the world resumed first.
    pause.onQuit.AddPersistentListener(
        [this, &worldPausedAtQuit] { worldPausedAtQuit = start.test.World().Paused(); });
    pause.Pause();
    start.Step();
    ASSERT_NE(game.pause.quit, nullptr);
    start.Tap("Pause Quit");
    EXPECT_FALSE(worldPausedAtQuit);
    EXPECT_FALSE(pause.Paused());
}

// Under a virtual display no window manager moves the focus: the window's events go through
// SDL's own queue instead.
class FocusLossTest : public PauseTest, public ::testing::WithParamInterface<SDL_WindowEventID> {};

TEST_P(FocusLossTest, AWindowEventInSdlsQueuePausesTheWorld) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    Engine::SdlInputSource source(GameStart::kScreen.x, GameStart::kScreen.y);
    // The input keeps a pointer to this local source, so it is cleared at the end of the test,
    // before the source goes out of scope.
    start.input.SetSource(&source);
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(GetParam());
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    start.Step();
    EXPECT_TRUE(pause.Paused());
    EXPECT_TRUE(start.test.World().Paused());
    // More frames without any event must not lift the pause.
    start.Step(3);
    EXPECT_TRUE(pause.Paused()) << "only the player resumes";
    start.input.SetSource(nullptr);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

INSTANTIATE_TEST_SUITE_P(WindowEvents, FocusLossTest,
                         ::testing::Values(SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                                           SDL_WINDOWEVENT_HIDDEN));

TEST_F(PauseTest, GoingToTheBackgroundPausesAndAGainedFocusDoesNot) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    Engine::SdlInputSource source(GameStart::kScreen.x, GameStart::kScreen.y);
    start.input.SetSource(&source);
    // Sent first, while the game is running, so a source that paused on any window event would be
    // caught here.
    SDL_Event gained{};
    gained.type = SDL_WINDOWEVENT;
    gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&gained);
    start.Step();
    EXPECT_FALSE(pause.Paused());
    SDL_Event background{};
    // This is an application event, not a window event, so the type alone describes it.
    background.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&background);
    start.Step();
    EXPECT_TRUE(pause.Paused());
    start.input.SetSource(nullptr);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace

namespace {

// The scene goes while the game is paused (a reset from the pause panel reloads it): the new
// scene must not find the world's clock standing.
TEST(PauseSceneChangeTest, ASceneLoadedDuringAPauseRunsOnTheWorldsClock) {
    AppTest::GameStart start;
    // Remembered instead of assuming 1, so the test holds for whatever scale the game runs at.
    const float before = start.test.World().Time().TimeScale();
    start.Game().pause.control.Pause();
    start.Step();
    ASSERT_FLOAT_EQ(start.test.World().Time().TimeScale(), 0.0f);
    // Loads the scene's own index again, as a reset does. From here on the test reads only the
    // world, because references into the old scene may no longer be valid.
    start.test.World().LoadScene(start.Game().scene.BuildIndex());
    start.Step(2);
    EXPECT_FLOAT_EQ(start.test.World().Time().TimeScale(), before);
}

}  // namespace
