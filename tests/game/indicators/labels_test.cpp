/*
 * Checks that numbers held in PlayerStats reach label texts, an animator and a particle system.
 * Components are added to an inactive object, given their references and then activated, so that
 * enabling them finds everything in place. Setters notify the listeners at once, while a field
 * written directly shows up at a label's first frame or when it is enabled again. The tests also
 * compare listener counts, since the stats outlive the labels.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/scene_object.h"
#include "engine/platform/log.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_text.h"
#include "game/indicators/label_ammo.h"
#include "game/indicators/label_energy_change.h"
#include "game/indicators/label_score.h"
#include "game/indicators/particle_player.h"
#include "game/indicators/player_value_particles.h"
#include "game/stats/player_stats.h"
#include "support/test_world.h"

namespace Game {
namespace {

class LabelsTest : public ::testing::Test {
protected:
    LabelsTest() {
        // These are the starting points for the changes tested below: from 20, a new value of 25
        // reads as "+5" and one of 8 as "-12".
        stats.value = 20;
        stats.score = 1000;
    }

    Engine::UiText& Text(const std::string& name) {
        return world.Create(name).AddComponent<Engine::UiText>();
    }
    // Adds a label component and gives it a text on a separate object of its own. Callers
    // deactivate the object first, because stats and label are assigned only after the component
    // has been added.
    template <class L>
    L& Label(Engine::SceneObject& object) {
        auto& label = object.AddComponent<L>();
        label.stats = &stats;
        label.label = Engine::Ref(Text(object.Name() + "Text"));
        return label;
    }

    // The label shows `number` once enabled, again at its first frame (for stats loaded after
    // it was enabled), after `update` changes it through the stats, and when enabled anew.
    template <class L>
    void ExpectShown(std::int32_t PlayerStats::*number, const std::function<void()>& update,
                     const std::string& updated) {
        Engine::SceneObject& object = world.Create("Label");
        object.SetActive(false);
        auto& shown = Label<L>(object);
        object.SetActive(true);
        EXPECT_EQ(shown.label->text, std::to_string(stats.*number));
        // A write through the member pointer passes by the setter and raises no event, so "30" can
        // only appear through the label's first frame.
        stats.*number = 30;
        world.Step(1);
        EXPECT_EQ(shown.label->text, "30");
        update();
        EXPECT_EQ(shown.label->text, updated);
        object.SetActive(false);
        // Changed while the object is inactive, so the new text has to come from enabling it.
        stats.*number = 64;
        object.SetActive(true);
        EXPECT_EQ(shown.label->text, "64");
    }

    TestSupport::TestWorld world;
    PlayerStats stats;
};

TEST_F(LabelsTest, EachNumberLabelShowsItsNumberWhenEnabledAtItsFirstFrameAndOnEveryUpdate) {
    // The two numbers differ below zero: a value set to -5 shows as 0, while a score set to -40
    // keeps its minus.
    ExpectShown<LabelAmmo>(
        &PlayerStats::value, [this] { stats.SetValue(-5); }, "0");
    ExpectShown<LabelScore>(
        &PlayerStats::score, [this] { stats.SetScore(-40); }, "-40");
}

TEST_F(LabelsTest, EveryLabelLetsGoOfTheStatsWhenDestroyed) {
    // Counts taken before any label exists; the same numbers must return once the labels are gone.
    const std::size_t values = stats.onValueUpdate.ListenerCount();
    const std::size_t scores = stats.onScoreUpdate.ListenerCount();
    const std::size_t changes = stats.valueChanged.ListenerCount();
    Engine::SceneObject& object = world.Create("Labels");
    object.SetActive(false);
    Label<LabelAmmo>(object);
    Label<LabelScore>(object);
    auto& change = Label<LabelEnergyChange>(object);
    change.anim = Engine::Ref(object.AddComponent<Engine::Animator>(
        std::make_shared<Engine::AnimatorController>("Empty")));
    object.AddComponent<PlayerValueParticles>().stats = &stats;
    object.SetActive(true);
    // Two components listen to valueChanged, the energy-change label and the particles. Checking
    // the raised counts first keeps the later comparison from passing just because nobody had
    // subscribed.
    ASSERT_EQ(stats.valueChanged.ListenerCount(), changes + 2);
    ASSERT_EQ(stats.onValueUpdate.ListenerCount(), values + 1);
    world.Scene().Destroy(object);
    // The step gives a destruction that waits for the frame to end the chance to happen before the
    // counts are read.
    world.Step(1);
    EXPECT_EQ(stats.onValueUpdate.ListenerCount(), values);
    EXPECT_EQ(stats.onScoreUpdate.ListenerCount(), scores);
    EXPECT_EQ(stats.valueChanged.ListenerCount(), changes);
    // Raises the events once more with the labels destroyed; a listener left behind could show up
    // as a logged error.
    stats.SetValue(3);
    stats.SetScore(3);
    EXPECT_EQ(world.log.Count(Engine::LogLevel::Error), 0u);
}

// The energy-change label and the loss particles, both told every change of energy.
class EnergyChangeTest : public LabelsTest {
protected:
    EnergyChangeTest() {
        auto controller = std::make_shared<Engine::AnimatorController>("Change");
        for (const char* state : {"idle", "get_ammo", "lose_ammo"}) {
            auto clip = std::make_shared<Engine::AnimationClip>(state, false);
            // With a length of 1, normalized time equals the time played, which the restart test
            // relies on.
            clip->Length(1.0f);
            controller->AddState(state, clip);
        }
        Engine::SceneObject& object = world.Create("Change");
        object.SetActive(false);
        change = &Label<LabelEnergyChange>(object);
        animator = &object.AddComponent<Engine::Animator>(controller);
        change->anim = Engine::Ref(*animator);
        sad = &object.AddComponent<Engine::ParticleSystem>();
        // Activating the object must not start the particles, or IsEmitting would say nothing
        // about a loss.
        sad->playOnEnable = false;
        auto& particles = object.AddComponent<PlayerValueParticles>();
        particles.stats = &stats;
        particles.sadParticles = Engine::Ref(*sad);
        // Activated last, when the label, the animator and the particles all have their
        // references.
        object.SetActive(true);
    }

    LabelEnergyChange* change = nullptr;
    Engine::Animator* animator = nullptr;
    Engine::ParticleSystem* sad = nullptr;
};

TEST_F(EnergyChangeTest, AGainOrNoChangeShowsAPlusAndPlaysGetAmmoWithoutParticles) {
    // The same value as before still counts as a change of zero and is shown with a plus.
    stats.SetValue(20);
    EXPECT_EQ(change->label->text, "+0");
    EXPECT_EQ(animator->GetCurrentStateName(), "get_ammo");
    stats.SetValue(25);
    EXPECT_EQ(change->label->text, "+5");
    EXPECT_FALSE(sad->IsEmitting());
}

TEST_F(EnergyChangeTest, ALossShowsTheMinusPlaysLoseAmmoAndTheSadParticles) {
    stats.SetValue(8);
    EXPECT_EQ(change->label->text, "-12");
    EXPECT_EQ(animator->GetCurrentStateName(), "lose_ammo");
    EXPECT_TRUE(sad->IsEmitting());
}

TEST_F(EnergyChangeTest, TheSameAnimationRestartsFromItsBeginningOnEveryChange) {
    stats.SetValue(10);
    world.Step(30);
    const float played = animator->GetCurrentStateInfo().normalizedTime;
    // Proves that the clip has moved on; otherwise the zero expected at the end could be the old
    // position and not a restart.
    ASSERT_GT(played, 0.3f);
    // From 10 to 4 is a second loss, so the animator is asked for the state it is already playing.
    stats.SetValue(4);
    EXPECT_EQ(change->label->text, "-6");
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.0f);
}

TEST(ParticlePlayerTest, RaisesOnEnableOnEveryEnable) {
    TestSupport::TestWorld world;
    Engine::SceneObject& object = world.Create("Relay");
    object.SetActive(false);
    int raised = 0;
    // Added while the object is inactive, so both activations are counted. Deactivating adds
    // nothing, hence 2.
    object.AddComponent<ParticlePlayer>().onEnable.AddPersistentListener([&] { ++raised; });
    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(raised, 2);
}

}  // namespace
}  // namespace Game
