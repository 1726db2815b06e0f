/*
 * Plays through starts of an application whose first scene asks for consent, and checks what the
 * dialog shows, what is saved and which scene follows. The fixture registers both scenes, loads
 * the consent scene and ticks one frame; tests then press the buttons or call the control
 * directly. A later start is simulated by ending the first world and running a second one over the
 * same data folder, so only the saved file carries over. Scene changes show up only after a
 * further tick, which is why tests step before they read the active scene's name.
 */
#include "toolkit/gui/gdpr_control.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "support/test_data.h"
#include "support/test_world.h"
#include "toolkit/keyed_saves/save_object.h"
#include "toolkit/save/atomic_file.h"

namespace Veltro::GUI {
namespace {

using Engine::Button;
using Engine::Scene;
using Engine::SceneObject;
using Engine::UiImage;
using TestSupport::TestWorld;

// The two looks are empty images, because sprites are compared by pointer and only their identity
// matters.
const auto kAcceptedLook = std::make_shared<const Engine::Image>();
const auto kNotAcceptedLook = std::make_shared<const Engine::Image>();

// The consent scene (build index 0): a dialog root holding the control, a toggle button with
// its image and the OK button, wired as the scene would wire them.
void BuildConsentScene(Scene& scene) {
    SceneObject& dialog = scene.CreateObject("Dialog");
    SceneObject& toggle = scene.CreateObject("Toggle", &dialog.GetTransform());
    auto& image = toggle.AddComponent<UiImage>();
    image.sprite = kNotAcceptedLook;
    auto& toggleButton = toggle.AddComponent<Button>();
    auto& ok = scene.CreateObject("Ok", &dialog.GetTransform()).AddComponent<Button>();
    // Matches a choice not yet accepted; pressing the toggle is what enables this button.
    ok.interactable = false;
    auto& control = dialog.AddComponent<GdprControl>();
    control.acceptedSprite = kAcceptedLook;
    control.notAcceptedSprite = kNotAcceptedLook;
    control.acceptImage = image;
    control.okButton = ok;
    control.parent = dialog;
    // The listeners outlive this function, so they capture this Ref by value and not the local
    // names.
    const Engine::Ref<GdprControl> ref(control);
    toggleButton.onClick.AddPersistentListener(ref, [ref] { ref->ButtonAcceptPressed(); });
    ok.onClick.AddPersistentListener(ref, [ref] { ref->ButtonOkPressed(); });
}

void BuildGameScene(Scene& scene) {
    scene.CreateObject("Grid");
}

void AddScenes(Engine::World& world) {
    // The order of registration gives the build indices: Consent becomes 0, which Start() loads,
    // and Game becomes 1.
    world.AddSceneToBuild("Consent", BuildConsentScene);
    world.AddSceneToBuild("Game", BuildGameScene);
}

// One start of the application: the consent scene first, as the application does.
class GdprControlTest : public ::testing::Test {
protected:
    GdprControlTest() { Start(t.World()); }

    // Static and given the world, so that tests can start a second world in the same way as the
    // fixture's own.
    static void Start(Engine::World& world) {
        AddScenes(world);
        world.LoadScene(0);
        world.Tick(TestWorld::kFrame);
    }
    // These accessors look the object up on each call and dereference without a null check, so
    // they work only while the consent scene is active.
    SceneObject& Dialog() { return *t.World().ActiveScene().Find("Dialog"); }
    GdprControl& Control() { return *Dialog().GetComponent<GdprControl>(); }
    Button& Toggle() { return *t.World().ActiveScene().Find("Toggle")->GetComponent<Button>(); }
    Button& Ok() { return *t.World().ActiveScene().Find("Ok")->GetComponent<Button>(); }
    static bool Saved() { return SaveObject::SaveExists(GdprControl::kSaveKey); }

    TestWorld t;
};

TEST_F(GdprControlTest, FirstStartShowsTheDialogAndTheToggleFlipsTheLook) {
    ASSERT_EQ(t.World().ActiveScene().Name(), "Consent");
    EXPECT_TRUE(Dialog().ActiveSelf());
    int clicks = 0;
    Control().onClick.AddPersistentListener([&] { ++clicks; });

    Toggle().Click();
    EXPECT_TRUE(Control().accepted);
    EXPECT_TRUE(Ok().interactable);
    EXPECT_EQ(Toggle().Object().GetComponent<UiImage>()->sprite, kAcceptedLook);
    Toggle().Click();
    EXPECT_FALSE(Control().accepted);
    EXPECT_FALSE(Ok().interactable);
    EXPECT_EQ(Toggle().Object().GetComponent<UiImage>()->sprite, kNotAcceptedLook);
    // One click for each press of the toggle, whichever way it flips; neither press writes a save.
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(Saved());
}

TEST_F(GdprControlTest, OkIgnoredWhileNotAccepted) {
    int clicks = 0;
    Control().onClick.AddPersistentListener([&] { ++clicks; });
    // Calls the control directly, past the button that is not interactable, so that the control's
    // own check of the choice is tested.
    Control().ButtonOkPressed();
    t.Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(Saved());
    EXPECT_TRUE(Dialog().ActiveSelf());
    EXPECT_EQ(t.World().ActiveScene().Name(), "Consent");
}

TEST_F(GdprControlTest, ConfirmingLandsInTheGameSceneAndTheNextStartSkipsTheDialog) {
    int clicks = 0;
    Control().onClick.AddPersistentListener([&] { ++clicks; });
    Toggle().Click();
    Ok().Click();
    // One click from the toggle and one from OK.
    EXPECT_EQ(clicks, 2);
    // Hiding the dialog and writing the save happen within the click itself; only the scene change
    // waits for the next step.
    EXPECT_FALSE(Dialog().ActiveSelf());
    ASSERT_TRUE(Saved());
    EXPECT_TRUE(SaveObject::Load<GdprControl::GdprSettings>(GdprControl::kSaveKey).accepted);
    t.Step();
    EXPECT_EQ(t.World().ActiveScene().Name(), "Game");
    EXPECT_EQ(t.World().ActiveScene().BuildIndex(), 1);

    t.EndWorld();  // the player quits; the data folder stays
    Engine::World second;
    Start(second);
    // The consent scene is still active after the first tick of a start, even with consent saved,
    // so the dialog can be inspected before the next tick moves on to the game.
    const SceneObject* dialog = second.ActiveScene().Find("Dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->ActiveSelf()) << "hidden at creation, never shown";
    EXPECT_TRUE(dialog->GetComponent<GdprControl>()->accepted);
    second.Tick(TestWorld::kFrame);
    EXPECT_EQ(second.ActiveScene().Name(), "Game");
}

// A disk that refuses the file must not hold the player at the dialog: the game scene loads,
// and the confirmation holds for the rest of the run.
TEST_F(GdprControlTest, AFullDiskAtTheConfirmationStillLoadsTheGameScene) {
    {
        // While this object lives, a write throws the error given here. The inner block limits it
        // to the two clicks, and the clicks return normally because the failure is logged and not
        // passed on.
        Veltro::SaveSystem::ScopedWriteFault full([](std::size_t) {
            throw Veltro::SaveSystem::SaveFileError("no space left on device");
        });
        Toggle().Click();
        Ok().Click();
    }
    EXPECT_FALSE(Saved());
    EXPECT_TRUE(t.log.Contains(Engine::LogLevel::Error, "no space left on device"));
    t.Step();
    EXPECT_EQ(t.World().ActiveScene().Name(), "Game");

    // Loading the consent scene again builds a new control. With no file on disk, its acceptance
    // can only come from memory kept during this run.
    t.World().LoadScene(0);
    // The first step brings up the consent scene and the second moves on to the game, the same two
    // ticks as in a start with saved consent.
    t.Step();
    t.Step();
    EXPECT_EQ(t.World().ActiveScene().Name(), "Game") << "the dialog does not ask again";
}

TEST_F(GdprControlTest, AcceptingWithoutConfirmingSavesNothing) {
    Toggle().Click();
    t.EndWorld();
    EXPECT_FALSE(Saved());
    Engine::World second;
    Start(second);
    // This is the tick at which saved consent would have led to the game scene, so staying in
    // Consent shows that nothing was remembered.
    second.Tick(TestWorld::kFrame);
    ASSERT_EQ(second.ActiveScene().Name(), "Consent");
    EXPECT_TRUE(second.ActiveScene().Find("Dialog")->ActiveSelf());
    EXPECT_FALSE(second.ActiveScene().Find("Dialog")->GetComponent<GdprControl>()->accepted);
}

TEST_F(GdprControlTest, ChoiceWrittenByTheShippedFormatIsHonoured) {
    // The fixture has already started a world without a save, so that one is ended and the file
    // put in place before the start under test.
    t.EndWorld();
    // Nothing has been saved yet, so the folder may not exist, and copy_file does not create it.
    std::filesystem::create_directories(SaveObject::FolderPath());
    std::filesystem::copy_file(TestData::File("nrbf/gdpr.bin"),
                               SaveObject::FilePath(GdprControl::kSaveKey));
    Engine::World second;
    Start(second);
    second.Tick(TestWorld::kFrame);
    EXPECT_EQ(second.ActiveScene().Name(), "Game");
}

TEST_F(GdprControlTest, DamagedFileKeepsTheDialogShownAndConfirmingOverwritesIt) {
    t.EndWorld();
    {
        std::filesystem::create_directories(SaveObject::FolderPath());
        // The stream lives in its own block so that the file is flushed and closed before the
        // second world reads it.
        std::ofstream damaged(SaveObject::FilePath(GdprControl::kSaveKey), std::ios::binary);
        damaged << "not a save file";
    }
    Engine::World second;
    Start(second);
    // The failed load surfaces as a logged error naming OnCreate, while Start() itself returns
    // normally and the control stays at not accepted.
    EXPECT_TRUE(t.log.Contains(Engine::LogLevel::Error, "OnCreate"));
    Scene& consent = second.ActiveScene();
    auto& control = *consent.Find("Dialog")->GetComponent<GdprControl>();
    EXPECT_FALSE(control.accepted);
    EXPECT_TRUE(consent.Find("Dialog")->ActiveSelf());

    control.ButtonAcceptPressed();
    control.ButtonOkPressed();
    // Loading succeeds now, which shows that confirming replaced the damaged file.
    EXPECT_TRUE(SaveObject::Load<GdprControl::GdprSettings>(GdprControl::kSaveKey).accepted);
    second.Tick(TestWorld::kFrame);
    EXPECT_EQ(second.ActiveScene().Name(), "Game");
}

}  // namespace
}  // namespace Veltro::GUI
