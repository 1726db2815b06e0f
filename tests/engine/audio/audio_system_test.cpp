/*
 * Checks how a world gets its audio system and what happens when no device can be opened.
 * InstallDefault either takes the silent backend on request or tries a device and falls back to
 * silence, and the log shows which path was taken.
 */
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "audio_test_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "support/test_world.h"

namespace {

using Engine::AudioSystem;
using Engine::LogLevel;

TEST(AudioSystem, SilentRequestsInstallTheSilentBackendQuietly) {
    TestSupport::TestWorld world;
    AudioSystem& audio = AudioSystem::InstallDefault(world.World(), true);
    EXPECT_EQ(audio.Backend().Name(), "silent");
    // Silence that was asked for is no problem to report, unlike the fallback in the next test.
    EXPECT_EQ(world.log.Entries().size(), 0u);
}

TEST(AudioSystem, ADeviceThatFailsToOpenFallsBackToSilenceWithOneLogLine) {
    TestSupport::TestWorld world;
    AudioSystem& audio = AudioSystem::InstallDefault(
        world.World(), false, []() -> std::unique_ptr<Engine::AudioBackend> {
            // Stands in for a machine without sound. The installer has to catch this error and
            // pass its text on in the warning.
            throw Engine::AudioDeviceError("no sound device could be opened");
        });
    EXPECT_EQ(audio.Backend().Name(), "silent");
    ASSERT_EQ(world.log.Entries().size(), 1u);
    EXPECT_TRUE(world.log.Contains(LogLevel::Warning, "no sound device"));
}

// Uses the real device where there is one, so only what holds in both cases is checked: the source
// plays, and at most the fallback's single line is logged.
TEST(AudioSystem, TheDefaultDeviceOrItsFallbackLetsTheGameRun) {
    TestSupport::TestWorld world;
    AudioSystem& audio = AudioSystem::InstallDefault(world.World(), false);
    const Engine::AudioClip clip = AudioTests::MakeClip(100);
    auto& source = world.Create("Speaker").AddComponent<Engine::AudioSource>();
    source.Clip(&clip);
    source.Play();
    EXPECT_TRUE(source.IsPlaying()) << audio.Backend().Name();
    world.Step(3);
    EXPECT_LE(world.log.Entries().size(), 1u) << audio.Backend().Name();
}

TEST(AudioSystem, ASecondInstallIsRefused) {
    TestSupport::TestWorld world;
    // Of already installs a system in a world without one, so the Install below is the second.
    AudioSystem::Of(world.World());
    EXPECT_THROW(
        AudioSystem::Install(world.World(), std::make_unique<Engine::SilentAudioBackend>()),
        std::logic_error);
}

}  // namespace
