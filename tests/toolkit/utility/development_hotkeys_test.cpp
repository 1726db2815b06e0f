/*
 * Checks that a hotkey list raises its events on the frame a key goes down, in list order. Bind
 * adds an entry whose event writes a name to `raised`, and Frame plays one frame with exactly the
 * given keys held. Whether a key counts as newly pressed therefore depends on the Frame call
 * before it.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_state.h"
#include "support/test_world.h"
#include "toolkit/utility/development_hotkeys.h"

namespace Veltro::Utility {
namespace {

class DevelopmentHotkeysTest : public ::testing::Test {
protected:
    DevelopmentHotkeysTest()
        : hotkeys(world.Create("Hotkeys").AddComponent<DevelopmentHotkeys>()) {}

    void Bind(std::optional<Engine::Key> key, std::string name) {
        HotkeyEvent& entry = hotkeys.list.emplace_back();
        entry.key = key;
        // The name is captured by value because the listener outlives this call.
        entry.trigger.AddPersistentListener([this, name] { raised.push_back(name); });
    }
    void Frame(std::initializer_list<Engine::Key> held) {
        Engine::InputState state;
        for (Engine::Key key : held)
            state.KeyState(key).held = true;
        Engine::Input::Of(world.World()).Feed(state);
        world.Step();
    }

    TestSupport::TestWorld world;
    DevelopmentHotkeys& hotkeys;
    std::vector<std::string> raised;
};

TEST_F(DevelopmentHotkeysTest, RaisesInListOrderInTheFrameTheKeyGoesDown) {
    Bind(Engine::Key::F2, "money");
    Bind(Engine::Key::F1, "level");
    // F2 is bound twice, and both of its entries must fire, each at its own place in the list.
    Bind(Engine::Key::F2, "again");
    Frame({Engine::Key::F1, Engine::Key::F2});
    EXPECT_EQ(raised, (std::vector<std::string>{"money", "level", "again"}));
    Frame({Engine::Key::F1, Engine::Key::F2});
    EXPECT_EQ(raised.size(), 3u) << "held keys do not repeat";
    // Releases both keys; without this frame F1 would still count as held and would not fire
    // again.
    Frame({});
    Frame({Engine::Key::F1});
    EXPECT_EQ(raised.back(), "level");
    EXPECT_EQ(raised.size(), 4u);
}

TEST_F(DevelopmentHotkeysTest, AnEntryWithoutAKeyNeverFires) {
    Bind(std::nullopt, "unbound");
    Frame({Engine::Key::A, Engine::Key::Space});
    EXPECT_TRUE(raised.empty());
}

}  // namespace
}  // namespace Veltro::Utility
