/*
 * Loads the shipped assets folder afresh for every test and checks what the resulting content
 * holds: music, sound effects, mixer groups, palette changers and enemy presets. The last test
 * goes further and builds one enemy from its template, then dresses it as each preset in turn to
 * compare the looks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "app/scenes/content.h"
#include "app/scenes/enemy_template.h"
#include "app/sound/sound_effects.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/levels/enemy_preset.h"
#include "toolkit/audio/sound_so.h"
#include "toolkit/palette/palette_changer.h"
#include "toolkit/palette_assets/material_asset.h"

namespace {

class ContentTest : public ::testing::Test {
protected:
    // LoadContent throws on an asset it refuses, so a broken folder fails each test here before
    // its body runs.
    ContentTest() {
        App::LoadContent(content, std::filesystem::path(MUNCHFIRE_SOURCE_DIR) / "assets");
    }
    App::Content content;
};

TEST_F(ContentTest, HoldsTwoDistinctTracksForEachPhase) {
    ASSERT_EQ(content.gridTracks.size(), 2u);
    ASSERT_EQ(content.arenaTracks.size(), 2u);
    // The set compares addresses: two tracks per phase give four entries, and a clip shared
    // between the phases would leave three.
    std::set<const Engine::AudioClip*> distinct(content.gridTracks.begin(),
                                                content.gridTracks.end());
    distinct.insert(content.arenaTracks.begin(), content.arenaTracks.end());
    EXPECT_EQ(distinct.size(), 4u);
    for (const Engine::AudioClip* track : distinct) {
        ASSERT_NE(track, nullptr);
        EXPECT_GT(track->Length(), 1.0f) << track->name;
    }
}

TEST_F(ContentTest, RegistersEveryEffectWithItsClip) {
    const auto effects = content.assets.All<Veltro::Audio::Sound_SO>();
    // Ties the registered effects to the recipe table by count; the names below are a sample
    // checked for a clip.
    ASSERT_EQ(effects.size(), App::EffectRecipes().size());
    for (const char* name : {"SfxBuy", "SfxMerge", "SfxKill", "SfxLost", "SfxLevelCleared"}) {
        const auto* effect = content.assets.Find<Veltro::Audio::Sound_SO>(name);
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_NE(effect->sound.clip, nullptr) << name;
    }
}

TEST_F(ContentTest, MakesTheMixerGroupsAsAssets) {
    ASSERT_NE(content.musicGroup, nullptr);
    ASSERT_NE(content.effectsGroup, nullptr);
    // Compares addresses, so the content's pointer and a lookup by name must reach the very same
    // group.
    EXPECT_EQ(&content.assets.Get<Engine::AudioMixerGroup>("Music"), content.musicGroup);
    EXPECT_EQ(&content.assets.Get<Engine::AudioMixerGroup>("Effects"), content.effectsGroup);
}

TEST_F(ContentTest, LoadsAChangerForEveryPaletteMaterial) {
    std::set<std::string> recoloured;
    for (const PaletteChanger* changer : content.assets.All<PaletteChanger>()) {
        ASSERT_NE(changer->material, nullptr) << changer->name;
        recoloured.insert(changer->material->name);
    }
    // Set equality fails on a missing material and on an unexpected one, so a new palette material
    // has to be added here.
    EXPECT_EQ(recoloured, (std::set<std::string>{"Grass", "GrassStripe", "Hedge", "KitchenFloor",
                                                 "KitchenWall", "Sky", "Table", "Tile"}));
}

// The meshes drawn under `object`, counting only what is shown.
int ShownParts(const Engine::Transform& at) {
    // Stops the whole branch, as children of an inactive object are inactive in the hierarchy too.
    if (!at.Object().ActiveInHierarchy())
        return 0;
    int parts = at.Object().GetComponent<Engine::MeshRenderer>() != nullptr ? 1 : 0;
    for (const Engine::Transform* child : at.Children())
        parts += ShownParts(*child);
    return parts;
}

TEST_F(ContentTest, DressesEveryEnemyPresetInALookOfItsOwn) {
    Engine::World world(1);
    world.AddSystem<Engine::PhysicsWorld>();
    Engine::Scene& scene = world.CreateScene("Looks");
    Engine::SceneObject& enemy = scene.CreateObject("Enemy");
    content.templates.Get("Enemy").Build(enemy);
    auto* look = enemy.GetComponent<App::EnemyLook>();
    ASSERT_NE(look, nullptr);
    // Vertex count of the body paired with the number of shown parts. Two presets count as
    // different when either number differs.
    std::set<std::pair<std::size_t, int>> seen;
    const auto presets = content.assets.All<Game::EnemyPreset>();
    ASSERT_EQ(presets.size(), 7u);
    for (const Game::EnemyPreset* preset : presets) {
        // The same enemy is dressed again each time, so the part count also depends on the
        // previous look being hidden.
        look->Wear(preset->name);
        EXPECT_EQ(look->worn, preset->name);
        const auto& body = look->skin->Mesh();
        ASSERT_NE(body, nullptr) << preset->name;
        // Damage still swells whichever body is worn.
        EXPECT_EQ(look->skin->BlendShapeCount(), 1) << preset->name;
        const int parts = ShownParts(enemy.GetTransform());
        EXPECT_GT(parts, 8) << preset->name;
        seen.emplace(body->positions.size(), parts);
    }
    // A repeated pair would collapse in the set: seven presets with two alike would leave six
    // entries.
    EXPECT_EQ(seen.size(), presets.size());
    // A preset with a name of its own still gets a body and a face.
    look->Wear("EnemyUnheardOf");
    // An unknown preset name falls back to the zombie's look, and worn reports that look rather
    // than the name asked for.
    EXPECT_EQ(look->worn, "EnemyZombie");
}

}  // namespace
