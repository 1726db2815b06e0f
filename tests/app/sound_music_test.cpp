/*
 * Measures the music loops from their samples: loudness, onsets, key and the join from end to
 * start. Tracks pairs each clip of the shared bank with the plan it was made from, so a test can
 * hold what is heard against the tempo and key asked for. Other tests make banks silent or in
 * pieces and compare them with the shared one, and the rest check the renderer's rules and the
 * arithmetic of scales and chords.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "app/sound/music_tracks.h"
#include "app/sound/sound_bank.h"
#include "app/sound/track_render.h"
#include "engine/audio/synth.h"
#include "engine/core/data_asset.h"
#include "sound_bank_fixture.h"
#include "support/loudness.h"
#include "toolkit/audio/sound_so.h"

namespace {

// The clip is not owned: it belongs to the shared bank, which lives until the program ends. The
// plan is a copy.
struct Track {
    const Engine::AudioClip* clip;
    App::TrackPlan plan;
    bool arena;
};

// The bank's tracks with the plans they were made from.
struct MusicTracks {
    std::vector<Track> tracks;

    MusicTracks() {
        const App::SoundBank& bank = AppTest::Sounds().bank;
        const std::vector<App::TrackPlan> grid = App::GridTrackPlans();
        const std::vector<App::TrackPlan> arena = App::ArenaTrackPlans();
        // Clips and plans are matched by position, which relies on the bank making its tracks in
        // the order of the plans. The loop stops at the shorter list, so a missing track does not
        // lead to a read past the end.
        for (std::size_t i = 0; i < grid.size() && i < bank.gridTracks.size(); ++i)
            tracks.push_back({bank.gridTracks[i], grid[i], false});
        for (std::size_t i = 0; i < arena.size() && i < bank.arenaTracks.size(); ++i)
            tracks.push_back({bank.arenaTracks[i], arena[i], true});
    }
};

const std::vector<Track>& Tracks() {
    // Building this makes the shared bank first, and statics are destroyed in reverse order, so
    // the clip pointers do not outlast their clips.
    static const MusicTracks made;
    return made.tracks;
}

using AppTest::Samples;
using TestSupport::Peak;
using TestSupport::Rms;

// Sudden rises of loudness (notes and hits starting) per second, over windows of 10 ms. The
// slope of the sound is measured rather than the sound, so that a bass's slow cycles do not
// count as rises.
float OnsetsPerSecond(const std::vector<float>& sound, int rate) {
    // The first entry stays zero, as it has no sample before it to differ from.
    std::vector<float> samples(sound.size());
    for (std::size_t i = 1; i < sound.size(); ++i)
        samples[i] = sound[i] - sound[i - 1];
    // For example 441 samples at a rate of 44100. A remainder shorter than a window is not looked
    // at.
    const auto window = static_cast<std::size_t>(rate / 100);
    float previous = 0.0f;
    int onsets = 0;
    for (std::size_t at = 0; at + window <= samples.size(); at += window) {
        const std::vector<float> part(samples.begin() + static_cast<std::ptrdiff_t>(at),
                                      samples.begin() + static_cast<std::ptrdiff_t>(at + window));
        const float loudness = Rms(part);
        // A window counts when it is more than twice as loud as the one before and also above a
        // floor, without which ripples close to silence would count. Windows of 0.01, 0.03 and
        // 0.05 at the start give two onsets: 0.01 is above 0 and 0.03 above 0.02, but 0.05 is not
        // above 0.06.
        onsets += loudness > 2.0f * previous && loudness > 0.002f ? 1 : 0;
        previous = loudness;
    }
    return static_cast<float>(onsets) * static_cast<float>(rate) /
           static_cast<float>(samples.size());
}

// Energy at `hertz`, summed over Hann-windowed blocks (Goertzel's recurrence).
double EnergyAt(const std::vector<float>& samples, int rate, float hertz) {
    // Long blocks keep neighbouring notes apart. At 44100 samples a second a block lasts about
    // 0.37 seconds and resolves steps of about 2.7 Hz, while middle C and the key above it lie
    // some 15.6 Hz apart.
    constexpr std::size_t kBlock = 16384;
    const double w = 2.0 * std::numbers::pi * hertz / rate;
    const double coefficient = 2.0 * std::cos(w);
    // Made on the first call and kept. The window fades each block out at both ends, since a hard
    // cut would spread a note's energy over other frequencies.
    static const std::vector<double> hann = [] {
        std::vector<double> window(kBlock);
        for (std::size_t i = 0; i < kBlock; ++i)
            window[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / kBlock);
        return window;
    }();
    double total = 0.0;
    // Only whole blocks are measured, so a sound shorter than one block gives zero.
    for (std::size_t at = 0; at + kBlock <= samples.size(); at += kBlock) {
        double s1 = 0.0;
        double s2 = 0.0;
        for (std::size_t i = 0; i < kBlock; ++i) {
            const double s0 = samples[at + i] * hann[i] + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        // The last two states give the squared magnitude without the phase, so blocks add up and
        // cannot cancel each other.
        total += s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    }
    return total;
}

TEST(SoundMusic, TheBankHasTwoGridAndTwoArenaLoopsOfEightToSixteenSeconds) {
    // The counts come first because Tracks stops at the shorter list, and the loop below would not
    // notice a missing track.
    ASSERT_EQ(AppTest::Sounds().bank.gridTracks.size(), 2u);
    ASSERT_EQ(AppTest::Sounds().bank.arenaTracks.size(), 2u);
    for (const Track& track : Tracks()) {
        ASSERT_NE(track.clip, nullptr);
        EXPECT_EQ(track.clip->Channels(), 1) << track.plan.name;
        EXPECT_GE(track.clip->Length(), 8.0f) << track.plan.name;
        EXPECT_LE(track.clip->Length(), 16.0f) << track.plan.name;
    }
}

TEST(SoundMusic, AnUnheardBankHasSilentTracksOfTheSameLengths) {
    App::SoundBank silent;
    Engine::AssetRegistry assets;
    App::MakeSoundBank(silent, assets, App::SoundMaking::Silent);
    ASSERT_EQ(silent.gridTracks.size(), AppTest::Sounds().bank.gridTracks.size());
    ASSERT_EQ(silent.arenaTracks.size(), AppTest::Sounds().bank.arenaTracks.size());
    // One index runs through both lists: with two grid tracks, index 2 becomes arena track 0.
    for (std::size_t i = 0; i < silent.gridTracks.size() + silent.arenaTracks.size(); ++i) {
        const bool grid = i < silent.gridTracks.size();
        const std::size_t at = grid ? i : i - silent.gridTracks.size();
        const Engine::AudioClip& quiet = *(grid ? silent.gridTracks : silent.arenaTracks)[at];
        const Engine::AudioClip& heard =
            *(grid ? AppTest::Sounds().bank.gridTracks : AppTest::Sounds().bank.arenaTracks)[at];
        EXPECT_EQ(quiet.name, heard.name);
        EXPECT_EQ(quiet.Frames(), heard.Frames()) << quiet.name;
        EXPECT_EQ(quiet.Length(), heard.Length()) << quiet.name;
        EXPECT_TRUE(quiet.Samples().empty()) << quiet.name;
    }
    EXPECT_NE(assets.Find<Veltro::Audio::Sound_SO>("SfxShot"), nullptr) << "effects are there";
}

TEST(SoundMusic, ABankMadeInPiecesEndsWithTheSameTracksSampleForSample) {
    App::SoundBank pieces;
    Engine::AssetRegistry assets;
    App::MakeSoundBank(pieces, assets, App::SoundMaking::Later);
    const App::SoundBank& whole = AppTest::Sounds().bank;
    ASSERT_EQ(pieces.gridTracks.size(), whole.gridTracks.size());
    ASSERT_EQ(pieces.arenaTracks.size(), whole.arenaTracks.size());
    std::vector<std::size_t> lengths;
    // Unlike an effect, a waiting track is not made by reading its samples. Its length is known
    // already and is noted to be compared at the end.
    for (const auto* clip : pieces.gridTracks) {
        EXPECT_TRUE(clip->Samples().empty()) << "nothing is rendered before the first piece";
        lengths.push_back(clip->Frames());
    }
    int calls = 0;
    while (pieces.MakeNextPiece())
        ++calls;
    // The count takes in the pieces that make the effects as well as those of the loops.
    EXPECT_GT(calls, 20) << "each loop takes several pieces";
    EXPECT_FALSE(pieces.Pending());
    EXPECT_FALSE(pieces.MakeNextPiece());
    for (std::size_t i = 0; i < whole.gridTracks.size(); ++i) {
        EXPECT_EQ(pieces.gridTracks[i]->Frames(), lengths[i]) << "the length never changes";
        EXPECT_EQ(pieces.gridTracks[i]->Samples(), whole.gridTracks[i]->Samples())
            << whole.gridTracks[i]->name;
    }
    for (std::size_t i = 0; i < whole.arenaTracks.size(); ++i)
        EXPECT_EQ(pieces.arenaTracks[i]->Samples(), whole.arenaTracks[i]->Samples())
            << whole.arenaTracks[i]->name;
}

TEST(SoundMusic, ARendererGivesItsLoopOnceAndOnlyWhenComplete) {
    App::TrackRenderer renderer(App::GridTrackPlans().front(), 8000);
    // Take throws before the loop is complete, and again once the loop has been handed over, while
    // Step goes on returning true after the end.
    EXPECT_THROW(renderer.Take(), std::logic_error);
    while (!renderer.Step()) {
    }
    const Engine::Pcm loop = renderer.Take();
    EXPECT_EQ(loop.samples.size(), renderer.Frames());
    EXPECT_EQ(loop.samples, App::RenderTrack(App::GridTrackPlans().front(), 8000).samples);
    EXPECT_TRUE(renderer.Step());
    EXPECT_THROW(renderer.Take(), std::logic_error);
}

TEST(SoundMusic, EveryTrackIsAudibleEquallyLoudAndBelowFullScale) {
    for (const Track& track : Tracks()) {
        const std::vector<float> samples = Samples(*track.clip);
        EXPECT_NEAR(Rms(samples), App::kMusicRms, 0.01f) << track.plan.name;
        EXPECT_LT(Peak(samples), App::kMusicCeiling) << track.plan.name;
        // A plain sine peaks at about 1.41 times its RMS, so a peak above twice the RMS shows that
        // notes and hits stand out from the level.
        EXPECT_GT(Peak(samples), 2.0f * App::kMusicRms) << track.plan.name;
    }
}

TEST(SoundMusic, EveryTrackJoinsItsEndToItsStartWithoutAJump) {
    for (const Track& track : Tracks()) {
        // When the loop wraps, the last sample is followed by the first, so these two have to be
        // as close as neighbours.
        const std::vector<float> samples = Samples(*track.clip);
        // Cut anywhere, music at this loudness jumps by a tenth of full scale or more.
        EXPECT_LT(std::fabs(samples.back() - samples.front()), 0.01f) << track.plan.name;
    }
}

TEST(SoundMusic, ArenaTracksAreFasterAndBusierThanGridTracks) {
    // The arena values start huge and the grid values at zero, so the first track of each kind
    // replaces them. Comparing the least of one set with the greatest of the other makes the
    // result hold for every pair of tracks.
    float slowestArena = 1e9f;
    float busiestGrid = 0.0f;
    float quickestGridTempo = 0.0f;
    float slowestArenaTempo = 1e9f;
    for (const Track& track : Tracks()) {
        const float onsets = OnsetsPerSecond(Samples(*track.clip), track.clip->SampleRate());
        if (track.arena) {
            slowestArena = std::min(slowestArena, onsets);
            slowestArenaTempo = std::min(slowestArenaTempo, track.plan.beatsPerMinute);
        } else {
            busiestGrid = std::max(busiestGrid, onsets);
            quickestGridTempo = std::max(quickestGridTempo, track.plan.beatsPerMinute);
        }
    }
    EXPECT_GT(slowestArena, 2.0f * busiestGrid);
    EXPECT_GT(slowestArenaTempo, quickestGridTempo + 20.0f);
}

TEST(SoundMusic, EveryTrackSoundsInItsKey) {
    // Indexed by semitones above the tonic, with a one at 0, 2, 4, 5, 7, 9 and 11, the notes of
    // the major scale.
    constexpr int kInScale[12] = {1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 1};
    for (const Track& track : Tracks()) {
        const std::vector<float> samples = Samples(*track.clip);
        double inScale = 0.0;
        double outside = 0.0;
        // The range starts five keys below the tonic, and the 12 added to the index keeps the
        // remainder from going negative there: five below gives 7, which is in the scale.
        for (int key = track.plan.tonicKey - 5; key < track.plan.tonicKey + 24; ++key) {
            const double energy =
                EnergyAt(samples, track.clip->SampleRate(), Engine::Synth::KeyToHertz(key));
            (kInScale[(key - track.plan.tonicKey + 12) % 12] ? inScale : outside) += energy;
        }
        // Seven notes of the major scale against the five outside it, per note.
        EXPECT_GT(inScale / 7.0, 30.0 * outside / 5.0) << track.plan.name;
    }
}

TEST(SoundMusic, APlanThatCannotBeRenderedIsRefused) {
    const App::TrackPlan good = App::GridTrackPlans().front();
    struct Case {
        const char* what;
        App::TrackPlan plan;
        int rate;
    };
    // Each case is a copy of a plan that renders, spoiled in one respect, and the good plan is
    // rendered at the end to show that the throw came from the change.
    std::vector<Case> cases(4, Case{"", good, 8000});
    cases[0].what = "a melody longer than the bars";
    cases[0].plan.melody.push_back({0, 1});
    cases[1].what = "no bars";
    cases[1].plan.chords.clear();
    // The melody has to go too, or it would be longer than no bars at all and be refused for the
    // reason of the first case.
    cases[1].plan.melody.clear();
    cases[2].what = "no tempo";
    cases[2].plan.beatsPerMinute = 0.0f;
    cases[3].what = "no sample rate";
    cases[3].rate = 0;
    for (const Case& c : cases)
        EXPECT_THROW(App::RenderTrack(c.plan, c.rate), std::invalid_argument) << c.what;
    EXPECT_NO_THROW(App::RenderTrack(good, 8000));
}

TEST(SoundMusic, ScaleStepsAndChordsLandOnTheirKeys) {
    struct Case {
        int step;
        int key;
    };
    // Five steps make an octave, so step 5 is 60 + 12 = 72 and step 7 is step 2 an octave up, 64 +
    // 12 = 76. Negative steps go down the same way: step -1 is step 4 an octave lower, 69 - 12 =
    // 57.
    for (const Case c : {Case{0, 60}, Case{2, 64}, Case{4, 69}, Case{5, 72}, Case{-1, 57},
                         Case{-5, 48}, Case{7, 76}})
        EXPECT_EQ(App::PentatonicKey(60, c.step), c.key) << "step " << c.step;
    // The second argument counts scale notes from zero, and the chord is folded to stay near the
    // tonic in rising order. On 60 the chord 60, 64, 67 has its top note lowered to 55, while the
    // chord on note 5, which is 69, 72, 76, moves down whole to 57, 60, 64.
    EXPECT_EQ(App::TriadKeys(60, 0), (std::vector<int>{55, 60, 64}));
    EXPECT_EQ(App::TriadKeys(60, 5), (std::vector<int>{57, 60, 64}));
    EXPECT_EQ(App::TriadKeys(60, 4), (std::vector<int>{55, 59, 62}));
}

}  // namespace
