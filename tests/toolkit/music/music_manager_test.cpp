/*
 * Steps a simulated world through music changes and checks the fade, muting, saved state and the
 * emitter that hands over a scene's track. A rig built in the fixture's world supplies the manager
 * and the audio source, and most results are read from that source. NextClip requests a change;
 * the volume and the clip then move as the world steps, half of fadeTime down to silence and half
 * back up. So the tests step by a known share of the fade before they look.
 */
#include "toolkit/music/music_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/world.h"
#include "music_fixture.h"
#include "support/test_data.h"
#include "toolkit/music/music_emitter.h"
#include "toolkit/save/nrbf/dictionary.h"
#include "toolkit/save/nrbf/error.h"
#include "toolkit/save/nrbf/reader.h"
#include "toolkit/save/nrbf/record.h"

namespace {

namespace Nrbf = Veltro::SaveSystem::Nrbf;
using AudioTests::LongClip;

/// A record with the music manager's members under another type name.
struct OtherRecord {
    // Both values differ from the manager's defaults of false and 1, so a record that was applied
    // even in part would show.
    bool mute = true;
    float volume = 0.1f;
    static constexpr std::string_view kNrbfTypeName = "GameManager+SaveData";
    static constexpr auto NrbfMembers() {
        return std::make_tuple(Nrbf::Field("mute", &OtherRecord::mute),
                               Nrbf::Field("volume", &OtherRecord::volume));
    }
};

// Members are built in this order and destroyed in reverse: the rig needs the world, the two
// references need the rig, and the clips outlive the rig whose source plays them.
struct MusicManagerTest : testing::Test {
    TestSupport::TestWorld world;
    Engine::AudioClip a = LongClip();
    Engine::AudioClip b = LongClip();
    Engine::AudioClip c = LongClip();
    AudioTests::MusicRig rig{world};
    MusicManager& manager = rig.manager;
    Engine::AudioSource& source = rig.source;
};

struct FadeCase {
    float fadeTime;
};

class MusicChangeTest : public MusicManagerTest, public testing::WithParamInterface<FadeCase> {};

// With a fade time of 1 the half is 0.5 s: volume 0.5 after 0.25 s, silence and the swap at 0.5 s,
// volume 0.5 again at 0.75 s and full volume at 1 s.
TEST_P(MusicChangeTest, FadesOutOverHalfTheFadeTimeSwapsAtSilenceAndFadesIn) {
    const float half = GetParam().fadeTime * 0.5f;
    manager.fadeTime = GetParam().fadeTime;
    rig.PlayNow(a);
    // A second of playback first, so that a time below 0.05 after the swap proves the new clip
    // starts from its beginning.
    world.StepSeconds(1.0f);
    manager.NextClip(&b);
    world.StepSeconds(half * 0.5f);
    EXPECT_NEAR(source.Volume(), 0.5f, 0.05f);
    EXPECT_EQ(source.Clip(), &a);
    world.StepSeconds(half * 0.5f);
    // Compared exactly: the fade has to land on silence in the same frame that swaps the clip.
    EXPECT_EQ(source.Volume(), 0.0f);
    EXPECT_EQ(source.Clip(), &b);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_LT(source.Time(), 0.05f);
    world.StepSeconds(half * 0.5f);
    EXPECT_NEAR(source.Volume(), 0.5f, 0.05f);
    world.StepSeconds(half * 0.5f);
    EXPECT_EQ(source.Volume(), 1.0f);
    EXPECT_FALSE(manager.Changing());
    EXPECT_EQ(manager.NextClip(), &b);
}

INSTANTIATE_TEST_SUITE_P(FadeTimes, MusicChangeTest,
                         testing::Values(FadeCase{1.0f}, FadeCase{0.4f}, FadeCase{2.0f}));

TEST_F(MusicManagerTest, WritingThePlayingClipFadesOutAndRestartsIt) {
    rig.PlayNow(a);
    world.StepSeconds(3.0f);
    // The same clip counts as a change too. At 3.25 s it is still running on while it fades, and
    // only the swap at silence sets its time back.
    manager.NextClip(&a);
    world.StepSeconds(0.25f);
    EXPECT_GT(source.Time(), 3.0f);
    world.StepSeconds(0.25f);
    EXPECT_EQ(source.Clip(), &a);
    EXPECT_LT(source.Time(), 0.05f);
}

TEST_F(MusicManagerTest, ASecondChangeWhileFadingOutKeepsFadingAndSwapsOnceToTheLatest) {
    rig.PlayNow(a);
    manager.NextClip(&b);
    world.StepSeconds(0.2f);
    manager.NextClip(&c);
    float previous = source.Volume();
    // The fade-out goes on from the first request: 0.2 s is 12 frames of 1/60 s, and 18 more make
    // the 30 frames of a half fade. A fade begun anew for c would raise the volume and fail here.
    for (int frame = 0; frame < 18; ++frame) {  // up to silence at 0.5 s
        world.Step();
        EXPECT_LE(source.Volume(), previous) << "frame " << frame;
        previous = source.Volume();
    }
    EXPECT_EQ(source.Clip(), &c);
    world.StepSeconds(1.0f);
    EXPECT_EQ(source.Volume(), 1.0f);
    EXPECT_NEAR(source.Time(), 1.0f, 0.05f);  // not restarted by a second swap
}

TEST_F(MusicManagerTest, AChangeWhileFadingInTurnsBackFromTheCurrentVolume) {
    rig.PlayNow(a);
    manager.NextClip(&b);
    // That is 0.5 s down on a plus 0.25 s up on b.
    world.StepSeconds(0.75f);  // halfway back up on b
    ASSERT_NEAR(source.Volume(), 0.5f, 0.05f);
    manager.NextClip(&c);
    world.Step();
    EXPECT_LT(source.Volume(), 0.5f);
    // From volume 0.5 the way down takes 0.25 s, not 0.5 s. With the single step above this makes
    // 16 frames, one more than needed, and that frame may already raise c by 1/30, hence the limit
    // of 0.05.
    world.StepSeconds(0.25f);
    EXPECT_EQ(source.Clip(), &c);
    EXPECT_LE(source.Volume(), 0.05f);
    world.StepSeconds(0.5f);
    EXPECT_EQ(source.Volume(), 1.0f);
}

TEST_F(MusicManagerTest, AFadeTimeOfZeroSwapsInTheNextFrame) {
    manager.fadeTime = 0.0f;
    rig.PlayNow(a);
    manager.NextClip(&b);
    // Even without a fade the change waits for a frame: the clip is checked after the first step
    // and full volume after the second.
    world.Step();
    EXPECT_EQ(source.Clip(), &b);
    world.Step();
    EXPECT_EQ(source.Volume(), 1.0f);
}

TEST_F(MusicManagerTest, MuteIsStoredAppliedAndThenAnnounced) {
    bool seen = false;
    // The listener looks at the stored flag and at the source during the event itself, so it sees
    // true only if both were written before the announcement.
    auto token = manager.onMute.AddListener([&] { seen = manager.Mute() && source.Mute(); });
    manager.Mute(true);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(manager.mute);
}

TEST_F(MusicManagerTest, VolumeGoesIntoTheRecordButNotIntoTheLoudness) {
    rig.PlayNow(a);
    manager.Volume(0.3f);
    manager.NextClip(&b);
    // Longer than the one-second fade, so the volume has settled; it ends at 1 although 0.3 is
    // stored.
    world.StepSeconds(1.1f);
    EXPECT_EQ(source.Volume(), 1.0f);
    const auto data = Nrbf::Decode<MusicManager::SaveData>(manager.CaptureState());
    EXPECT_FLOAT_EQ(data.volume, 0.3f);
    EXPECT_FALSE(data.mute);
}

TEST_F(MusicManagerTest, RestoringAMutedRecordLeavesTheMusicAudibleUntilMuteIsWritten) {
    int raised = 0;
    auto token = manager.onMute.AddListener([&] { ++raised; });
    // Restoring fills the two fields and stops there: the source stays unmuted and no listener is
    // called.
    manager.RestoreState(Nrbf::ToValue(MusicManager::SaveData{true, 0.4f}));
    EXPECT_TRUE(manager.Mute());
    EXPECT_FLOAT_EQ(manager.Volume(), 0.4f);
    EXPECT_FALSE(source.Mute());
    EXPECT_EQ(raised, 0);
    // Writing the value already stored still reaches the source and raises the event, which is how
    // a restored flag takes effect.
    manager.Mute(manager.Mute());
    EXPECT_TRUE(source.Mute());
    EXPECT_EQ(raised, 1);
}

TEST_F(MusicManagerTest, ARecordOfAnotherKindIsRefusedAndChangesNothing) {
    EXPECT_THROW(manager.RestoreState(Nrbf::ToValue(OtherRecord{})), Nrbf::FormatError);
    EXPECT_FALSE(manager.mute);
    EXPECT_EQ(manager.volume, 1.0f);
}

TEST_F(MusicManagerTest, TheGoldenSaveFileRestoresTheMusicSettings) {
    const std::string bytes = TestData::Read("nrbf/save_sav.bin");
    // Will point into entity, so entity must stay alive and unchanged until the restore below.
    const Nrbf::Value* music = nullptr;
    const auto root = Nrbf::ReadDictionary(Nrbf::ReadStream(bytes));
    Nrbf::DictionaryEntries entity;
    // The file nests two dictionaries: the outer one is searched by an identifier, the inner one
    // by the manager's own save key. If the first search fails, entity stays empty and music stays
    // null.
    for (const auto& [key, value] : root) {
        if (key == "3f2a9c1e-0b7d-4e58-9a61-2c4d8e0f1b23")
            entity = Nrbf::ReadDictionary(value);
    }
    for (const auto& [key, value] : entity) {
        if (key == manager.SaveKey())
            music = &value;
    }
    // Stops the test here when either key was missing, before the pointer is dereferenced.
    ASSERT_NE(music, nullptr);
    manager.RestoreState(*music);
    EXPECT_TRUE(manager.mute);
    EXPECT_FLOAT_EQ(manager.volume, 0.3f);
}

TEST_F(MusicManagerTest, TheLatestManagerIsTheInstanceAndResetRestoresTheDefaults) {
    EXPECT_EQ(MusicManager::Instance.TryGet(), &manager);
    // Creating a second manager is enough to replace the instance; the first one still exists.
    auto& later = world.Create("Music 2").AddComponent<MusicManager>();
    EXPECT_EQ(MusicManager::Instance.TryGet(), &later);
    later.mute = true;
    later.volume = 0.2f;
    later.OnReset();
    EXPECT_FALSE(later.mute);
    EXPECT_EQ(later.volume, 1.0f);
}

TEST_F(MusicManagerTest, AnEmitterHandsItsTrackToTheManagerBeforeItsFirstFrame) {
    rig.PlayNow(a);
    // The clip is assigned after AddComponent returns, so the emitter has to read it later than
    // its own creation.
    world.Create("Scene music").AddComponent<MusicEmitter>().musicClip = &b;
    // Covers the 0.5 s fade-out with 0.1 s to spare, so the swap has happened.
    world.StepSeconds(0.6f);
    EXPECT_EQ(source.Clip(), &b);
}

TEST_F(MusicManagerTest, AnEmitterWithoutAClipKeepsTheCurrentMusic) {
    rig.PlayNow(a);
    world.Create("Scene music").AddComponent<MusicEmitter>();
    world.StepSeconds(0.6f);
    EXPECT_EQ(source.Clip(), &a);
    // The clip alone could not tell this from a restart of the same track; no change may be under
    // way either.
    EXPECT_FALSE(manager.Changing());
}

TEST(MusicEmitter, WithoutAManagerDoesNothing) {
    TestSupport::TestWorld world;
    const Engine::AudioClip clip = LongClip(1.0f);
    world.Create("Scene music").AddComponent<MusicEmitter>().musicClip = &clip;
    world.Step();
    EXPECT_FALSE(MusicManager::Instance);
    EXPECT_EQ(world.log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(MusicManagerTest, AManagerWithoutASourceReportsTheMissingReferenceAndTheGameGoesOn) {
    manager.audioSource.Reset();
    manager.NextClip(&b);
    world.StepSeconds(0.6f);
    // About 36 frames pass but a single error is logged, so the missing source is not reported
    // again in each frame.
    EXPECT_EQ(world.log.Count(Engine::LogLevel::Error), 1u);
    // Called directly, the setter throws to its caller instead of logging.
    EXPECT_THROW(manager.Mute(true), Engine::MissingReferenceError);
}

}  // namespace
