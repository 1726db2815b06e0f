#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/scenes/content.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "toolkit/audio/sound_so.h"
#include "toolkit/palette/palette_changer.h"
#include "toolkit/palette_assets/material_asset.h"

namespace {

class ContentTest : public ::testing::Test {
protected:
    ContentTest() {
        App::LoadContent(content, std::filesystem::path(MUNCHFIRE_SOURCE_DIR) / "assets");
    }
    App::Content content;
};

TEST_F(ContentTest, HoldsTwoDistinctTracksForEachPhase) {
    ASSERT_EQ(content.gridTracks.size(), 2u);
    ASSERT_EQ(content.arenaTracks.size(), 2u);
    std::set<const Engine::AudioClip*> distinct(content.gridTracks.begin(),
                                                content.gridTracks.end());
    distinct.insert(content.arenaTracks.begin(), content.arenaTracks.end());
    EXPECT_EQ(distinct.size(), 4u);
    for (const Engine::AudioClip* track : distinct) {
        ASSERT_NE(track, nullptr);
        EXPECT_GT(track->Length(), 1.0f) << track->name;
    }
}

TEST_F(ContentTest, RegistersTheElevenEffectsWithTheirClips) {
    const auto effects = content.assets.All<Veltro::Audio::Sound_SO>();
    ASSERT_EQ(effects.size(), 11u);
    for (const char* name : {"SfxBuy", "SfxMerge", "SfxKill", "SfxLost", "SfxLevelCleared"}) {
        const auto* effect = content.assets.Find<Veltro::Audio::Sound_SO>(name);
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_NE(effect->sound.clip, nullptr) << name;
    }
}

TEST_F(ContentTest, MakesTheMixerGroupsAsAssets) {
    ASSERT_NE(content.musicGroup, nullptr);
    ASSERT_NE(content.effectsGroup, nullptr);
    EXPECT_EQ(&content.assets.Get<Engine::AudioMixerGroup>("Music"), content.musicGroup);
    EXPECT_EQ(&content.assets.Get<Engine::AudioMixerGroup>("Effects"), content.effectsGroup);
}

TEST_F(ContentTest, LoadsAChangerForEveryPaletteMaterial) {
    std::set<std::string> recoloured;
    for (const PaletteChanger* changer : content.assets.All<PaletteChanger>()) {
        ASSERT_NE(changer->material, nullptr) << changer->name;
        recoloured.insert(changer->material->name);
    }
    EXPECT_EQ(recoloured,
              (std::set<std::string>{"Grass", "GrassStripe", "Hedge", "Sky", "Table", "Tile"}));
}

}  // namespace
