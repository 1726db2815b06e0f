/*
 * Plays whole scene changes in a simulated world that is stepped frame by frame. Change picks the
 * next scene and plays "FadeIn", whose end event loads it; the fader of the new scene then plays
 * "FadeOut", whose end event hides that fader. Tests set the level and the flags before calling
 * Change, then step past the clip's length to see the result. The last cases cover
 * SceneChangerCaller, which passes a request on after a delay.
 */
#include "toolkit/scene_changer/scene_changer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "support/test_world.h"
#include "toolkit/managers/level_list.h"
#include "toolkit/managers/level_manager.h"
#include "toolkit/scene_changer/scene_changer_caller.h"

namespace {

using Engine::AnimationClip;
using Engine::AnimationPlayer;
using Engine::Scene;
using Engine::SceneObject;
using ::testing::ElementsAre;
using TestSupport::TestWorld;

// At 0.05 s a frame a 0.5 s clip takes ten frames. Most tests step 0.6 s, twelve frames, to be
// clearly past the end event.
constexpr float kFrame = 0.05f;

// A changer on an object "Fader" whose clips last 0.5 s; the end of "FadeIn" calls Load and the
// end of "FadeOut" calls OnFadeOut, as the scenes wire them. Every level scene holds a fader.
class SceneChangerTest : public ::testing::Test {
protected:
    SceneChangerTest() {
        levels.list = {"L1", "L2", "L3"};
        for (const char* name : {"L1", "L2", "L3", "Shop"})
            t.World().AddSceneToBuild(name, [this](Scene& scene) { MakeFader(scene); });
        SceneObject& managers = t.Create("Managers");
        managers.SetActive(false);  // created once its field is set
        manager = &managers.AddComponent<LevelManager>();
        manager->gameLevels.list = &levels;
        managers.SetActive(true);
        // A scene load would otherwise take the managers with it and leave the manager pointer
        // dangling. The changer is not kept, so its pointer is for the first scene only.
        t.World().KeepAcrossLoads(managers);
        changer = &MakeFader(t.Scene());
    }

    SceneChanger& MakeFader(Scene& scene) {
        SceneObject& fader = scene.CreateObject("Fader");
        fader.SetActive(false);  // wakes once wired, as a built scene does
        auto& player = fader.AddComponent<AnimationPlayer>();
        // The names describe the cover, not the picture: "FadeIn" brings the cover in and ends
        // with the load, "FadeOut" takes it away.
        player.AddClip(Clip("FadeIn", "Load"));
        player.AddClip(Clip("FadeOut", "Uncovered"));
        // Faders of scenes loaded later report here too, so heard holds the events of all scenes
        // in the order they happened.
        player.onEvent.AddPersistentListener(
            [this](const std::string& name) { heard.push_back(name); });
        auto& made = fader.AddComponent<SceneChanger>();
        made.anim = player;
        // The handlers outlive this function, so they copy the Ref instead of pointing at a local.
        const Engine::Ref<SceneChanger> ref(made);
        player.EventHandlers("Load").AddPersistentListener(ref, [ref] { ref->Load(); });
        player.EventHandlers("Uncovered").AddPersistentListener(ref, [ref] { ref->OnFadeOut(); });
        fader.SetActive(true);
        return made;
    }
    static std::shared_ptr<AnimationClip> Clip(const std::string& name, const std::string& end) {
        auto clip = std::make_shared<AnimationClip>(name);
        clip->Length(0.5f);
        // The event sits exactly at the clip's length, so reaching the end has to fire it.
        clip->AddEvent(0.5f, end);
        return clip;
    }
    std::string Active() { return t.World().ActiveScene().Name(); }

    TestWorld t;
    LevelList levels;
    LevelManager* manager = nullptr;
    SceneChanger* changer = nullptr;
    std::vector<std::string> heard;
};

TEST_F(SceneChangerTest, GameMapsToTheLevelModuloTheListAndCountsUp) {
    // The level is raised before the scene is picked: 4 becomes 5, and 5 mod 3 is index 2, "L3".
    // Picking first would give 4 mod 3 = 1, "L2".
    manager->level = 4;
    changer->increaseLevel = true;
    changer->Change("Game");
    EXPECT_EQ(changer->nextScene, "L3") << "level 5, 5 mod 3 = 2";
    EXPECT_EQ(manager->level, 5);
    EXPECT_EQ(manager->prevLevel, 4);
    t.StepSeconds(0.6f, kFrame);
    EXPECT_EQ(Active(), "L3");
}

struct NamedCase {
    bool increaseLevel;
    int expectedLevel;
};

class SceneChangerNamedTest : public SceneChangerTest,
                              public ::testing::WithParamInterface<NamedCase> {};

TEST_P(SceneChangerNamedTest, OtherNamesLoadAsGivenAndCountOnlyWhenAsked) {
    manager->level = 7;
    changer->increaseLevel = GetParam().increaseLevel;
    changer->Change("Shop");
    EXPECT_EQ(changer->nextScene, "Shop");
    EXPECT_EQ(manager->level, GetParam().expectedLevel);
    t.StepSeconds(0.6f, kFrame);
    EXPECT_EQ(Active(), "Shop");
}

// Both cases start from level 7: without the flag it stays 7, with it the level becomes 8, though
// "Shop" is loaded either way.
INSTANTIATE_TEST_SUITE_P(Levels, SceneChangerNamedTest,
                         ::testing::Values(NamedCase{false, 7}, NamedCase{true, 8}));

TEST_F(SceneChangerTest, FadeCoversLoadsThenUncoversTheNewScene) {
    t.Step(1, kFrame);
    int fadedOut = 0;
    changer->onFadeOut.AddPersistentListener([&] { ++fadedOut; });
    t.StepSeconds(0.6f, kFrame);  // the first scene's own uncovering
    EXPECT_EQ(fadedOut, 1);
    EXPECT_FALSE(changer->Object().ActiveSelf()) << "hidden once uncovered";
    heard.clear();

    // The fader was hidden by the first uncovering, so Change has to activate it again before its
    // clip can play.
    changer->Change("L2");
    EXPECT_TRUE(changer->Object().ActiveSelf());
    EXPECT_TRUE(changer->anim->IsPlaying("FadeIn"));
    // Eleven frames: "FadeIn" ends after ten and the new scene is active by the next, with its own
    // "FadeOut" still running.
    t.StepSeconds(0.55f, kFrame);
    ASSERT_EQ(Active(), "L2");
    // Instance now refers to the fader of "L2". The old changer belongs to the scene that was left
    // and must not be used from here on.
    SceneChanger& arrived = SceneChanger::Instance.Get();
    EXPECT_EQ(arrived.Scene().Name(), "L2");
    EXPECT_TRUE(arrived.anim->IsPlaying("FadeOut"));
    t.StepSeconds(0.6f, kFrame);
    EXPECT_THAT(heard, ElementsAre("Load", "Uncovered"));
    EXPECT_FALSE(arrived.Object().ActiveSelf());
}

TEST_F(SceneChangerTest, SecondEnablingDoesNotReplayFadeOut) {
    // Lets the first uncovering run out, which hides the fader. With isFirst cleared, enabling it
    // again must start no clip, since Change also enables it and plays "FadeIn" itself.
    t.StepSeconds(0.6f, kFrame);
    ASSERT_FALSE(changer->isFirst);
    changer->Object().SetActive(true);
    EXPECT_FALSE(changer->anim->IsPlaying());
}

TEST_F(SceneChangerTest, GameWithoutLevelScenesFailsBeforeTheClip) {
    levels.list.clear();
    // Waits until the opening "FadeOut" is over, so an idle player afterwards shows that Change
    // failed before starting a clip.
    t.StepSeconds(0.6f, kFrame);
    EXPECT_THROW(changer->Change("Game"), std::out_of_range);
    EXPECT_FALSE(changer->anim->IsPlaying());
    // With no manager registered, the error is the engine's missing reference and not the range
    // error of an empty list.
    LevelManager::Instance.Reset();
    EXPECT_THROW(changer->Change("Game"), Engine::MissingReferenceError);
}

TEST_F(SceneChangerTest, WrappedNegativeLevelStillPicksASceneOfTheList) {
    // In C++ -1 % 3 is -1, which is no index. The expected "L3" is index 2, the same as -1 + 3.
    manager->level = -1;
    changer->Change("Game");
    EXPECT_EQ(changer->nextScene, "L3");
}

TEST_F(SceneChangerTest, CallerHandsItsFlagOverAtOnceAndChangesAfterItsDelay) {
    SceneChangerCaller& caller = t.Create("Button").AddComponent<SceneChangerCaller>();
    changer->increaseLevel = true;
    caller.Change("L2");
    EXPECT_FALSE(changer->increaseLevel) << "cleared at the request";
    EXPECT_EQ(caller.nextScene, "L2");
    // After three frames the request is still waiting; after two more, 0.25 s in all, it has been
    // made.
    t.StepSeconds(0.15f, kFrame);
    EXPECT_EQ(changer->nextScene, "");
    t.StepSeconds(0.1f, kFrame);
    EXPECT_EQ(changer->nextScene, "L2");
    // The flag was cleared when the request was made, so the delayed Change did not count the
    // level up from 0.
    EXPECT_EQ(manager->level, 0);
}

TEST_F(SceneChangerTest, CallerDoesNothingWithoutAChanger) {
    SceneChangerCaller& caller = t.Create("Button").AddComponent<SceneChangerCaller>();
    // Without a changer the caller returns before noting the name, and no later call is made, so
    // the starting scene "Test" stays active.
    SceneChanger::Instance.Reset();
    caller.Change("L2");
    EXPECT_EQ(caller.nextScene, "");
    t.StepSeconds(1.0f, kFrame);
    EXPECT_EQ(Active(), "Test");
}

TEST_F(SceneChangerTest, CallerDestroyedDuringItsDelayNeverCalls) {
    SceneChangerCaller& caller = t.Create("Button").AddComponent<SceneChangerCaller>();
    caller.Change("L2");
    // The waiting call must end with its caller. One second is well past the delay, and the log
    // check shows that it was dropped without an error.
    t.World().Destroy(caller.Object());
    t.StepSeconds(1.0f, kFrame);
    EXPECT_EQ(changer->nextScene, "");
    EXPECT_EQ(t.log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
