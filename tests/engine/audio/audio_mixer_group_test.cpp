/*
 * Checks that a mixer group's effective volume is the product along its chain of parents, and that
 * bad volumes and parents are handled.
 */
#include "engine/audio/audio_mixer_group.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

TEST(AudioMixerGroup, VolumesMultiplyDownTheChainAndAMuteSilencesItsBranch) {
    Engine::AudioMixerGroup master;
    Engine::AudioMixerGroup music;
    Engine::AudioMixerGroup effects;
    music.Parent(&master);
    effects.Parent(&master);
    master.Volume(0.5f);
    music.Volume(0.5f);
    // 0.5 of its own times 0.5 from the master gives 0.25.
    EXPECT_FLOAT_EQ(music.EffectiveVolume(), 0.25f);
    EXPECT_FLOAT_EQ(effects.EffectiveVolume(), 0.5f);
    music.Mute(true);
    EXPECT_EQ(music.EffectiveVolume(), 0.0f);
    EXPECT_FLOAT_EQ(effects.EffectiveVolume(), 0.5f);
    master.Mute(true);
    EXPECT_EQ(effects.EffectiveVolume(), 0.0f);
}

// Finite volumes are clamped to 0 to 1, but NaN throws. A refused parent, whether a descendant or
// the group itself, leaves the old one in place, here none.
TEST(AudioMixerGroup, KeepsVolumesInRangeAndRefusesCycles) {
    Engine::AudioMixerGroup a;
    Engine::AudioMixerGroup b;
    a.Volume(4.0f);
    EXPECT_EQ(a.Volume(), 1.0f);
    a.Volume(-1.0f);
    EXPECT_EQ(a.Volume(), 0.0f);
    EXPECT_THROW(a.Volume(NAN), std::invalid_argument);
    b.Parent(&a);
    EXPECT_THROW(a.Parent(&b), std::invalid_argument);
    EXPECT_THROW(a.Parent(&a), std::invalid_argument);
    EXPECT_EQ(a.Parent(), nullptr);
}

}  // namespace
