/*
 * Drives the cycle between the merge grid and the shooting arena and checks what each phase change
 * does to cameras, animation, music, events and the save file. The fixture wires a
 * TransitionEvents component while its object is inactive, then activates it and steps one frame,
 * so tests begin in the grid phase. Its listeners note whether a save existed when they ran, which
 * makes the order of event and save visible in the event names. A separate test at the end covers
 * the trigger zone.
 */
#include "game/flow/transition_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../characters/character_rig.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "game/flow/trigger_zone.h"
#include "game/stats/player_stats.h"
#include "toolkit/keyed_saves/save_object.h"
#include "toolkit/music/music_manager.h"
#include "toolkit/save/atomic_file.h"

namespace Game {
namespace {

using State = TransitionEvents::State;

// Silence is enough, since the tests tell clips apart by address and do not look at their sound.
Engine::AudioClip Track() {
    Engine::AudioClip clip;
    clip.SetSamples(1000, 1, std::vector<std::int16_t>(5000));
    return clip;
}

// The phase cycle with its cameras, animator, music manager and player, as the game scene has
// them, and a log of what its bound events saw.
class TransitionEventsTest : public ::testing::Test {
protected:
    TransitionEventsTest() {
        // The name selects the save file that Saved and ForgetSave look at.
        stats.name = "FlowStats";
        // Away from the origin, so that putting the player back cannot be confused with resetting
        // it to zero.
        player = rig.Build({.position = {2.0f, 0.0f, -3.0f}});
        Engine::SceneObject& musicObject = rig.world.Create("Music");
        auto& source = musicObject.AddComponent<Engine::AudioSource>();
        music = &musicObject.AddComponent<MusicManager>();
        music->audioSource = Engine::Ref(source);
        // This order is the one Priorities reports in: player, grid, transition.
        for (const char* name : {"player", "grid", "transition"}) {
            cams.push_back(&rig.world.Create(std::string(name) + " cam")
                                .AddComponent<Engine::VirtualCamera>());
        }
        auto presentation = std::make_shared<Engine::AnimatorController>("Presentation");
        // States without clips suffice, because tests read just the name of the current state.
        for (const char* s : {"idle", "grid", "grid_out", "shoot", "shoot_out"}) {
            presentation->AddState(s, nullptr);
        }
        Engine::SceneObject& flowObject = rig.world.Create("Flow");
        // Inactive until the wiring is complete, so the component does not start with missing
        // cameras, music or stats.
        flowObject.SetActive(false);
        animator = &flowObject.AddComponent<Engine::Animator>(presentation);
        flow = &flowObject.AddComponent<TransitionEvents>();
        flow->playerCam = Engine::Ref(*cams[0]);
        flow->gridCam = Engine::Ref(*cams[1]);
        flow->TransitionCam = Engine::Ref(*cams[2]);
        flow->animator = Engine::Ref(*animator);
        // Two grid tracks leave the choice open, so tests ask whether it is one of them; the arena
        // has one and can be compared directly.
        flow->gridMusic = {&gridTracks[0], &gridTracks[1]};
        flow->shootMusic = {&shootTrack};
        flow->stats = &stats;
        for (auto [event, name] : {std::pair{&flow->onGridStart, "onGridStart"},
                                   {&flow->onGridOut, "onGridOut"},
                                   {&flow->onShootingStart, "onShootingStart"},
                                   {&flow->onShootingOut, "onShootingOut"}}) {
            // The save is looked up when the event fires, not when the test checks, so " (saved)"
            // means the file was there before the listener ran.
            subs.push_back(event->AddListener([this, name = std::string(name)] {
                events.push_back(name + (Saved() ? " (saved)" : ""));
            }));
        }
        flowObject.SetActive(true);
        // Runs the first frame, in which the component enters the grid phase.
        rig.world.Step();
    }

    bool Saved() const { return SaveObject::SaveExists(stats.name); }
    // Removing a file that does not exist is no error, so this can be called whether or not a save
    // was made.
    void ForgetSave() { std::filesystem::remove(SaveObject::FilePath(stats.name)); }
    std::vector<int> Priorities() const {
        return {cams[0]->Priority(), cams[1]->Priority(), cams[2]->Priority()};
    }
    bool IsGridTrack(const Engine::AudioClip* clip) const {
        return clip == &gridTracks[0] || clip == &gridTracks[1];
    }

    CharacterTests::CharacterRig rig;
    CharacterTests::CharacterParts player;
    PlayerStats stats;
    Engine::AudioClip gridTracks[2] = {Track(), Track()};
    Engine::AudioClip shootTrack = Track();
    MusicManager* music = nullptr;
    std::vector<Engine::VirtualCamera*> cams;
    Engine::Animator* animator = nullptr;
    TransitionEvents* flow = nullptr;
    std::vector<std::string> events;
    // Declared last and so destroyed first, which releases the listeners before the event list
    // they write into.
    std::vector<Engine::Subscription> subs;
};

TEST_F(TransitionEventsTest, TheFirstFrameEntersTheMergePhase) {
    EXPECT_EQ(flow->state, State::GRID);
    EXPECT_EQ(Priorities(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(animator->GetCurrentStateName(), "grid");
    EXPECT_EQ(events, std::vector<std::string>{"onGridStart"});
    EXPECT_TRUE(IsGridTrack(music->NextClip()));
    EXPECT_EQ(player.Transform().Position(), glm::vec3(2.0f, 0.0f, -3.0f));
    // Entering the grid does not save; saving belongs to leaving it.
    EXPECT_FALSE(Saved());
}

TEST_F(TransitionEventsTest, LeavingTheGridSavesAfterItsListenersAndRequestsAnArenaTrack) {
    flow->GridOut();
    // The bare name carries the proof: had the save come first, the entry would read "onGridOut
    // (saved)".
    EXPECT_EQ(events.back(), "onGridOut") << "the listeners run before the save";
    EXPECT_TRUE(Saved());
    EXPECT_EQ(Priorities(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(animator->GetCurrentStateName(), "grid_out");
    EXPECT_EQ(music->NextClip(), &shootTrack);

    flow->SetState(State::SHOOT);
    EXPECT_EQ(Priorities(), (std::vector<int>{1, 0, 0}));
    // By now the save from leaving the grid exists, so the same listener adds the suffix.
    EXPECT_EQ(events.back(), "onShootingStart (saved)");
}

TEST_F(TransitionEventsTest, PlayerEnteredLeavesOnlyTheArena) {
    for (State s : {State::GRID, State::GRID_OUT, State::SHOOT_OUT}) {
        flow->SetState(s);
        // Must follow SetState, which may itself have saved on the way into the phase.
        ForgetSave();
        const auto before = events.size();
        flow->PlayerEntered();
        EXPECT_EQ(flow->state, s);
        EXPECT_FALSE(Saved());
        EXPECT_EQ(events.size(), before);
    }
    flow->SetState(State::SHOOT);
    ForgetSave();
    // Plants the arena track as the next clip, so that finding a grid track afterwards shows a
    // fresh request and not one left from before.
    music->NextClip(&shootTrack);
    flow->PlayerEntered();
    EXPECT_EQ(flow->state, State::SHOOT_OUT);
    EXPECT_TRUE(Saved());
    EXPECT_TRUE(IsGridTrack(music->NextClip()));
}

TEST_F(TransitionEventsTest, LeavingTheArenaTwiceSavesTwiceAndKeepsTheTransitionCamera) {
    flow->ShootOut();
    // Clears the traces of the first call, so the save and the track seen next can come only from
    // the second.
    ForgetSave();
    music->NextClip(&shootTrack);
    flow->ShootOut();
    EXPECT_TRUE(Saved());
    EXPECT_TRUE(IsGridTrack(music->NextClip()));
    EXPECT_EQ(Priorities(), (std::vector<int>{0, 0, 1}));
    // Counts exact names, so both entries must lack the suffix; a save made before its event would
    // lower the count.
    EXPECT_EQ(std::count(events.begin(), events.end(), "onShootingOut"), 2)
        << "each call raises its event before its own save";
}

TEST_F(TransitionEventsTest, APauseSavesOnlyInTheMergePhase) {
    flow->SetState(State::SHOOT);
    ForgetSave();
    rig.world.World().Pause(true);
    EXPECT_FALSE(Saved());
    // Resumed before the phase changes, so the next pause is a real change from running to paused.
    rig.world.World().Pause(false);
    flow->SetState(State::GRID);
    ForgetSave();
    rig.world.World().Pause(true);
    EXPECT_TRUE(Saved());
    // Removes the save the pause made; otherwise the check after resuming would pass on the old
    // file.
    ForgetSave();
    rig.world.World().Pause(false);
    EXPECT_TRUE(Saved()) << "resuming saves too";
}

// A disk that fills up during the save (the temporary file cannot be written) costs that save only:
// the phase still changes its music and cameras, and the last good save stays readable.
TEST_F(TransitionEventsTest, AFullDiskDuringThePhaseChangeLeavesThePhaseWhole) {
    // This score reaches the disk, while 777 stays in memory. Had the failing save replaced the
    // file, the bytes compared at the end would differ.
    stats.score = 1234;
    stats.Save();
    const std::string before = Veltro::SaveSystem::ReadWholeFile(SaveObject::FilePath(stats.name));
    stats.score = 777;
    Engine::LogCapture log;
    {
        // The fault lasts for this inner block, so the phase change alone runs into it and later
        // file access works again.
        Veltro::SaveSystem::ScopedWriteFault full([](std::size_t) {
            throw Veltro::SaveSystem::SaveFileError("no space left on device");
        });
        flow->GridOut();
    }
    EXPECT_EQ(flow->state, State::GRID_OUT);
    EXPECT_EQ(Priorities(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(music->NextClip(), &shootTrack);
    // The failed write is reported through the log, and GridOut returns normally to its caller.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no space left on device"));
    EXPECT_EQ(Veltro::SaveSystem::ReadWholeFile(SaveObject::FilePath(stats.name)), before);
}

TEST_F(TransitionEventsTest, WithoutStatsALeavingPhaseIsANamedError) {
    flow->stats = nullptr;
    // Caught by hand so that the message can be checked as well as the type. Unlike a failed
    // write, missing stats do reach the caller.
    try {
        flow->GridOut();
        ADD_FAILURE() << "no error";
    } catch (const Engine::MissingReferenceError& error) {
        EXPECT_NE(std::string(error.what()).find("no PlayerStats"), std::string::npos);
    }
}

TEST_F(TransitionEventsTest, ResetPlayerPositionPutsThePlayerBack) {
    // The expected place is where the player stood when the flow started, as built by the fixture.
    player.Transform().Position({9.0f, 0.0f, 9.0f});
    flow->ResetPlayerPosition();
    EXPECT_EQ(player.Transform().Position(), glm::vec3(2.0f, 0.0f, -3.0f));
}

TEST(TriggerZone, ReactsOnlyToItsTagAndScales) {
    CharacterTests::CharacterRig rig;
    Engine::SceneObject& zoneObject = rig.world.Create("Finish");
    zoneObject.AddComponent<Engine::Collider>().isTrigger = true;
    auto& zone = zoneObject.AddComponent<TriggerZone>();
    // The zone compares this with the tag of whatever overlaps it.
    zone.targetTag = "Player";
    int entered = 0, left = 0;
    Engine::Subscription a = zone.onEnter.AddListener([&] { ++entered; });
    Engine::Subscription b = zone.onExit.AddListener([&] { ++left; });

    Engine::SceneObject& stranger = rig.world.Create("Stranger");
    stranger.Tag("Enemy");
    stranger.GetTransform().Position({10.0f, 0.0f, 0.0f});
    stranger.AddComponent<Engine::Collider>().SetSphere(0.4f);
    // One step with the stranger outside, so that moving it in afterwards is a real entry.
    rig.StepPhysics(1);
    stranger.GetTransform().Position({0.0f, 0.0f, 0.0f});
    rig.StepPhysics(2);
    stranger.GetTransform().Position({10.0f, 0.0f, 0.0f});
    rig.StepPhysics(2);
    // The counters can only grow, so a sum of 0 means both are 0.
    EXPECT_EQ(entered + left, 0) << "another tag passes without any event";

    // Same object and same path as before; with just the tag changed, the tag must be what lets
    // the events through.
    stranger.Tag("Player");
    stranger.GetTransform().Position({0.0f, 0.0f, 0.0f});
    rig.StepPhysics(2);
    stranger.GetTransform().Position({10.0f, 0.0f, 0.0f});
    rig.StepPhysics(2);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);

    // Both calls set a fixed size on all three axes and do not multiply: 3 after leaving, then 1
    // after entering.
    zone.ExitScale();
    EXPECT_EQ(zoneObject.GetTransform().LocalScale(), glm::vec3(3.0f));
    zone.EnterScale();
    EXPECT_EQ(zoneObject.GetTransform().LocalScale(), glm::vec3(1.0f));
}

}  // namespace
}  // namespace Game
