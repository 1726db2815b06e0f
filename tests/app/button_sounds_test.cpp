#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "integration_start.h"
#include "toolkit/audio/sound_so.h"

namespace {

using AppTest::GameStart;

bool Playing(GameStart& start, const std::string& effect) {
    const auto& sound = start.content.assets.Get<Veltro::Audio::Sound_SO>(effect).sound;
    return sound.source && sound.source->IsPlaying();
}

// Silences `effect`, so that only a new play of it shows; a pause holds the sounds it finds.
void Hush(GameStart& start, const std::string& effect) {
    const auto& sound = start.content.assets.Get<Veltro::Audio::Sound_SO>(effect).sound;
    if (Engine::AudioSource* source = sound.source.TryGet())
        source->Stop();
}

// Each press in the order a player makes them, with the sound it answers with: a panel opens on
// its rising notes and closes on its falling ones, FIGHT! calls, any other button clicks.
TEST(ButtonSounds, EveryPressOfAPanelOrButtonIsHeard) {
    GameStart start(true, true);
    start.Step();
    start.Game().action.Object().SetActive(true);  // as the tutorial's last step shows it
    const std::vector<std::pair<std::string, std::string>> presses = {
        {"Pause Button", "SfxOpen"},    {"Pause Settings", "SfxOpen"}, {"Sound Toggle", "SfxClick"},
        {"Sound Toggle", "SfxClick"},   {"Reset Progress", "SfxOpen"}, {"Reset Cancel", "SfxClose"},
        {"Settings Close", "SfxClose"}, {"Pause Resume", "SfxClose"},  {"FIGHT!", "SfxFight"}};
    for (const auto& [button, effect] : presses) {
        Hush(start, effect);
        ASSERT_FALSE(Playing(start, effect)) << button;
        start.Tap(button);
        EXPECT_TRUE(Playing(start, effect)) << button << " plays " << effect;
    }
}

// A purchase answers with its own sound, not a click over it.
TEST(ButtonSounds, TheShopsButtonsLeaveTheSoundToThePurchase) {
    GameStart start(true, true);
    start.Step();
    start.Tap(start.Game().buyFood.Object().Name());
    EXPECT_TRUE(Playing(start, "SfxBuy"));
    EXPECT_FALSE(Playing(start, "SfxClick"));
}

}  // namespace
