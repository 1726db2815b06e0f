// The whole game played without a pointer: once with the keyboard only and once with a gamepad
// only, from the consent dialog through buying, merging, selling, the arena, the pause and the
// settings, every input an event fed to the engine's input layer.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/geometric.hpp>

#include "engine/ui/focus_target.h"
#include "game/characters/characters.h"
#include "game/flow/pause_control.h"
#include "game/flow/transition_events.h"
#include "game/grid/grid_cursor.h"
#include "game/grid/slot_detector.h"
#include "game/grid/slot_item.h"
#include "game/stats/player_stats.h"
#include "integration_start.h"

namespace {

using AppTest::GameStart;
using Engine::FocusMove;
using Engine::InputState;

using Gesture = std::function<void(InputState&)>;

Gesture Key(Engine::Key key) {
    return [key](InputState& state) { state.KeyState(key).Press(); };
}

Gesture Pad(Engine::GamepadButton button) {
    return [button](InputState& state) {
        state.gamepad.connected = true;
        state.ButtonOf(button).Press();
    };
}

Gesture Stick(glm::vec2 at) {
    return [at](InputState& state) {
        state.gamepad.connected = true;
        state.gamepad.leftStick = at;
    };
}

// One device's controls as the game's help lists them.
struct Device {
    const char* name;
    Gesture up, down, left, right, submit, back, pause;
    // Held to run in the arena.
    Gesture run;
};

const Device kKeyboard{"Keyboard",
                       Key(Engine::Key::Up),
                       Key(Engine::Key::S),
                       Key(Engine::Key::Left),
                       Key(Engine::Key::D),
                       Key(Engine::Key::Return),
                       Key(Engine::Key::Escape),
                       Key(Engine::Key::Escape),
                       Key(Engine::Key::Right)};
const Device kGamepad{"Gamepad",
                      Pad(Engine::GamepadButton::DPadUp),
                      Stick({0.0f, -1.0f}),
                      Pad(Engine::GamepadButton::DPadLeft),
                      Pad(Engine::GamepadButton::DPadRight),
                      Pad(Engine::GamepadButton::A),
                      Pad(Engine::GamepadButton::B),
                      Pad(Engine::GamepadButton::Start),
                      Stick({1.0f, 0.0f})};

class PointerlessPlay : public ::testing::TestWithParam<Device> {
protected:
    PointerlessPlay() : start(false) {}

    // One press of `gesture` and a frame with everything let go, so that the next is fresh.
    void Do(const Gesture& gesture) {
        InputState state;
        gesture(state);
        start.input.Feed(state);
        start.Step();
        start.input.Feed(InputState{});
        start.Step();
    }
    void Move(FocusMove move) {
        const Device& d = GetParam();
        Do(move == FocusMove::Up     ? d.up
           : move == FocusMove::Down ? d.down
           : move == FocusMove::Left ? d.left
                                     : d.right);
    }
    Engine::FocusTarget* Focused() const { return start.ui.Focus().Focused(); }
    // Presses `move` until the focus rests on `target`; false when it never comes.
    bool MoveTo(const Engine::FocusTarget& target, FocusMove move) {
        for (int press = 0; press < 12 && Focused() != &target; ++press)
            Move(move);
        return Focused() == &target;
    }
    // Walks the grid's cursor to `place` (a slot's index, or 16 for the bin), the way the player
    // would: towards it on screen, one step at a time.
    bool CursorTo(Game::GridCursor& cursor, std::size_t place) {
        for (int press = 0; press < 12 && cursor.at != place; ++press) {
            const glm::vec2 from = cursor.FocusRect().Center();
            const std::size_t was = cursor.at;
            cursor.at = place;
            const glm::vec2 to = cursor.FocusRect().Center();
            cursor.at = was;
            const glm::vec2 d = to - from;
            if (std::abs(d.x) > std::abs(d.y))
                Move(d.x > 0 ? FocusMove::Right : FocusMove::Left);
            else
                Move(d.y > 0 ? FocusMove::Up : FocusMove::Down);
        }
        return cursor.at == place;
    }
    std::vector<std::size_t> Filled(App::GameScene& game) {
        std::vector<std::size_t> filled;
        for (std::size_t i = 0; i < game.grid.detectorList.size(); ++i)
            if (!game.grid.detectorList[i]->IsEmpty())
                filled.push_back(i);
        return filled;
    }

    GameStart start;
};

TEST_P(PointerlessPlay, AWholeSessionFromConsentToSettings) {
    const Device& device = GetParam();
    // Consent: the first press shows the focus on the box, the box is ticked, then OK.
    Move(FocusMove::Down);
    Do(device.submit);
    Move(FocusMove::Down);
    Do(device.submit);
    start.Step(2);
    App::GameScene& game = start.Game();
    start.Step(60);
    auto& stats = start.content.assets.Get<Game::PlayerStats>("PlayerStats");
    auto& cursor = *game.grid.Object().Scene().Find("Grabber")->GetComponent<Game::GridCursor>();
    ASSERT_EQ(Focused(), &cursor) << "the merge phase's focus starts on the grid";

    // Buy two drinks and merge them.
    ASSERT_TRUE(MoveTo(game.buyDrink, FocusMove::Down));
    Do(device.submit);
    Do(device.submit);
    std::vector<std::size_t> filled = Filled(game);
    ASSERT_EQ(filled.size(), 2u);
    ASSERT_TRUE(MoveTo(cursor, FocusMove::Up));
    ASSERT_TRUE(CursorTo(cursor, filled[0]));
    Do(device.submit);
    ASSERT_TRUE(CursorTo(cursor, filled[1]));
    Do(device.submit);
    start.Step(30);
    filled = Filled(game);
    ASSERT_EQ(filled.size(), 1u) << "the two drinks merged";
    EXPECT_EQ(stats.inventory.at(filled[0]).level, 1);

    // Buy one more and sell it on the bin.
    ASSERT_TRUE(MoveTo(game.buyFood, FocusMove::Down));
    Do(device.submit);
    const std::int32_t money = stats.score;
    ASSERT_EQ(Filled(game).size(), 2u);
    ASSERT_TRUE(MoveTo(cursor, FocusMove::Up));
    const std::size_t bought = Filled(game)[0] == filled[0] ? Filled(game)[1] : Filled(game)[0];
    ASSERT_TRUE(CursorTo(cursor, bought));
    Do(device.submit);
    ASSERT_TRUE(CursorTo(cursor, game.grid.detectorList.size()));
    Do(device.submit);
    EXPECT_EQ(Filled(game).size(), 1u) << "sold";
    EXPECT_GT(stats.score, money);

    // Fight, run, pause, change a setting, come back and play on.
    ASSERT_TRUE(MoveTo(game.action, FocusMove::Down));
    Do(device.submit);
    for (int frame = 0; frame < 240 && game.cycle.state != Game::TransitionEvents::State::SHOOT;
         ++frame)
        start.Step();
    ASSERT_EQ(game.cycle.state, Game::TransitionEvents::State::SHOOT);
    start.Step(60);
    const glm::vec3 from = game.player.GetTransform().Position();
    for (int frame = 0; frame < 30; ++frame) {
        InputState state;
        device.run(state);
        start.input.Feed(state);
        start.Step();
    }
    start.input.Feed(InputState{});
    start.Step();
    EXPECT_GT(glm::distance(game.player.GetTransform().Position(), from), 0.5f) << "ran";

    Do(device.pause);
    ASSERT_TRUE(game.pause.control.Paused());
    Move(FocusMove::Down);
    ASSERT_TRUE(MoveTo(game.pause.settings, FocusMove::Down));
    Do(device.submit);
    ASSERT_TRUE(game.settings.panel.ActiveInHierarchy());
    const bool vibration = game.managers.settings.VibrationOn();
    auto& row = *game.settings.vibration.Object().GetComponent<Engine::Button>();
    ASSERT_TRUE(MoveTo(row, FocusMove::Down));
    Do(device.submit);
    EXPECT_NE(game.managers.settings.VibrationOn(), vibration);
    ASSERT_TRUE(MoveTo(*game.settings.musicVolume.slider, FocusMove::Up));
    Move(FocusMove::Left);
    Move(FocusMove::Left);
    EXPECT_NEAR(game.managers.settings.MusicVolume(), 0.8f, 1e-4f) << "the slider stepped down";
    Do(device.back);
    EXPECT_FALSE(game.settings.panel.ActiveInHierarchy());
    EXPECT_TRUE(game.pause.panel.ActiveInHierarchy()) << "back to the pause";
    Do(device.back);
    EXPECT_FALSE(game.pause.control.Paused());
}

INSTANTIATE_TEST_SUITE_P(Devices, PointerlessPlay, ::testing::Values(kKeyboard, kGamepad),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Keys alone reach the collection from the pause, and Escape brings them back to the pause.
TEST(PointerlessPanels, TheCollectionOpensFromThePauseAndEscapeComesBack) {
    GameStart start;
    App::GameScene& game = start.Game();
    auto press = [&start](Engine::Key key) {
        for (bool held : {true, false}) {
            InputState state;
            state.KeyState(key).held = held;
            start.input.Feed(state);
            start.Step();
        }
    };
    press(Engine::Key::Escape);
    ASSERT_TRUE(game.pause.control.Paused());
    press(Engine::Key::Down);  // shows the ring on Resume
    for (int i = 0; i < 4 && start.ui.Focus().Focused() != &game.pause.collection; ++i)
        press(Engine::Key::Down);
    ASSERT_EQ(start.ui.Focus().Focused(), &game.pause.collection);
    press(Engine::Key::Return);
    Engine::SceneObject& page = start.Find("Collection");
    ASSERT_TRUE(page.ActiveSelf());
    press(Engine::Key::Escape);
    EXPECT_FALSE(page.ActiveSelf());
    EXPECT_TRUE(game.pause.panel.ActiveInHierarchy()) << "back where it was opened";
    EXPECT_TRUE(game.pause.control.Paused());
}

}  // namespace
