#include "app/scenes/consent_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/scenes/content.h"
#include "app/scenes/ui_parts.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "support/test_world.h"
#include "toolkit/gui/gdpr_control.h"
#include "toolkit/keyed_saves/save_object.h"

namespace App {
namespace {

using Engine::SceneObject;
using TestSupport::TestWorld;
using Veltro::GUI::GdprControl;

// One start of the application on a screen of `screen` pixels: the consent scene at build
// index 0, a stand-in game scene at 1, with input and the interface as the game has them.
class Start {
public:
    explicit Start(glm::ivec2 screen)
        : input(world.AddSystem<Engine::Input>()), ui(world.AddSystem<Engine::UiSystem>()) {
        ui.ScreenSize(screen);
        world.AddSceneToBuild("Consent",
                              [this](Engine::Scene& scene) { BuildConsentScene(scene, content); });
        world.AddSceneToBuild("Game", [](Engine::Scene& scene) { scene.CreateObject("Grid"); });
        world.LoadScene(kConsentSceneIndex);
        Step();
    }

    void Step() { world.Tick(TestWorld::kFrame); }
    SceneObject& Find(const std::string& name) {
        SceneObject* object = world.ActiveScene().Find(name);
        if (!object)
            throw std::out_of_range("no object named " + name);
        return *object;
    }
    Engine::PixelRect RectOf(const std::string& name) {
        ui.RaycastAll(glm::vec2(0.0f));  // lays the interface out at the screen's size
        return Find(name).GetComponent<Engine::UiRect>()->WorldRect();
    }
    // A press and a release on the middle of the element, within one frame.
    void Tap(const std::string& name) {
        Engine::InputState state;
        state.pointer.position = RectOf(name).Center();
        state.pointer.buttons[0].Press();
        state.pointer.buttons[0].Release();
        input.Feed(state);
        Step();
    }

    Content content;
    Engine::World world;
    Engine::Input& input;
    Engine::UiSystem& ui;
};

bool Confirmed() {
    return SaveObject::SaveExists(GdprControl::kSaveKey) &&
           SaveObject::Load<GdprControl::GdprSettings>(GdprControl::kSaveKey).accepted;
}

class ConsentSceneTest : public ::testing::TestWithParam<glm::ivec2> {
protected:
    ConsentSceneTest() { t.EndWorld(); }
    TestWorld t;  // the data folder, the process state and the log
};

TEST_P(ConsentSceneTest, TickingTheBoxAndPressingOkSavesAndLoadsTheGameScene) {
    Start start(GetParam());
    ASSERT_EQ(start.world.ActiveScene().BuildIndex(), kConsentSceneIndex);
    auto& ok = *start.Find("Consent OK").GetComponent<Engine::Button>();
    auto& box = *start.Find("Consent Box").GetComponent<Engine::UiImage>();
    EXPECT_FALSE(ok.interactable);

    start.Tap("Consent OK");
    EXPECT_FALSE(Confirmed());
    EXPECT_EQ(start.world.ActiveScene().BuildIndex(), kConsentSceneIndex);

    start.Tap("Consent Toggle Text");  // the row's text accepts as well as its box
    EXPECT_TRUE(ok.interactable);
    EXPECT_EQ(box.sprite, Ui::CheckedBoxSprite());

    start.Tap("Consent OK");
    EXPECT_TRUE(Confirmed());
    start.Step();
    EXPECT_EQ(start.world.ActiveScene().BuildIndex(), 1);
}

TEST_P(ConsentSceneTest, UntickingTheBoxMakesOkUnusableAgain) {
    Start start(GetParam());
    start.Tap("Consent Box");
    start.Tap("Consent Box");
    EXPECT_FALSE(start.Find("Consent OK").GetComponent<Engine::Button>()->interactable);
    EXPECT_EQ(start.Find("Consent Box").GetComponent<Engine::UiImage>()->sprite,
              Ui::UncheckedBoxSprite());
    start.Tap("Consent OK");
    EXPECT_FALSE(Confirmed());
}

// Before the box is ticked OK is plainly off, grey with a faint caption, and a tap on it shakes
// the box for a moment; once ticked it is the green of every accept button, its caption whole.
TEST_P(ConsentSceneTest, OkLooksOffUntilTickedAndATapOnItThenShakesTheBox) {
    Start start(GetParam());
    auto& ok = *start.Find("Consent OK").GetComponent<Engine::UiImage>();
    auto& caption = *start.Find("Consent OK Label").GetComponent<Engine::UiText>();
    auto& box = *start.Find("Consent Box").GetComponent<Engine::UiRect>();
    const glm::vec2 home = box.anchoredPosition;
    start.Step();
    EXPECT_EQ(ok.color, Ui::kNeutral);
    EXPECT_LT(ok.DrawColor().a, 0.6f);
    EXPECT_LT(caption.DrawColor().a, 0.5f);

    start.Tap("Consent OK");
    float widest = 0.0f;
    for (int frame = 0; frame < 10; ++frame) {
        start.Step();
        widest = std::max(widest, std::abs(box.anchoredPosition.x - home.x));
    }
    EXPECT_GT(widest, 5.0f) << "the box shakes";
    for (int frame = 0; frame < 30; ++frame)
        start.Step();
    EXPECT_EQ(box.anchoredPosition, home) << "and comes back to rest";
    EXPECT_FALSE(Confirmed());

    start.Tap("Consent Box");
    start.Step();
    EXPECT_EQ(ok.color, Ui::kAccept);
    EXPECT_FLOAT_EQ(caption.DrawColor().a, 1.0f);
}

bool Overlap(const Engine::PixelRect& a, const Engine::PixelRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Every text of the dialog sits on the screen, apart from the others, fits its box without
// spilling and is drawn at a size a phone's player can read.
TEST_P(ConsentSceneTest, EveryTextFitsItsBoxOnTheScreen) {
    Start start(GetParam());
    const glm::ivec2 screen = GetParam();
    const float scale =
        start.Find("Consent Canvas").GetComponent<Engine::Canvas>()->ScaleFactor(screen);
    const Engine::PixelRect window{glm::vec2(0.0f), glm::vec2(screen)};
    std::vector<Engine::PixelRect> placed;
    for (const char* name :
         {"Consent Title Text", "Consent Body Text", "Consent Toggle Text", "Consent OK Label"}) {
        SCOPED_TRACE(name);
        const Engine::PixelRect rect = start.RectOf(name);
        EXPECT_TRUE(window.Contains(rect.min) && window.Contains(rect.max));
        for (const Engine::PixelRect& other : placed)
            EXPECT_FALSE(Overlap(rect, other));
        placed.push_back(rect);
        auto& text = *start.Find(name).GetComponent<Engine::UiText>();
        EXPECT_GE(text.fontSize * scale, 22.0f);
        const Engine::TextLayout layout = text.LayOut(rect, scale);
        EXPECT_LE(layout.size.x, rect.Size().x + 0.5f);
        EXPECT_LE(layout.size.y, rect.Size().y + 0.5f);
    }
}

// The game keeps its saves on the device and has no adverts or analytics: the dialog says so.
TEST_P(ConsentSceneTest, TheTextSaysTheSavesStayOnTheDeviceAndNothingIsSent) {
    Start start(GetParam());
    const std::string body = start.Find("Consent Body Text").GetComponent<Engine::UiText>()->text;
    EXPECT_NE(body.find("on this device"), std::string::npos) << body;
    EXPECT_NE(body.find("sends nothing"), std::string::npos) << body;
    const std::string toggle =
        start.Find("Consent Toggle Text").GetComponent<Engine::UiText>()->text;
    for (const char* claim : {"adverts", "analytics", "partners"})
        EXPECT_EQ(toggle.find(claim), std::string::npos) << toggle;
}

TEST_P(ConsentSceneTest, AConfirmedPlayerGoesStraightToTheGameScene) {
    {
        Start first(GetParam());
        first.Tap("Consent Box");
        first.Tap("Consent OK");
    }
    ASSERT_TRUE(Confirmed());
    Start second(GetParam());
    EXPECT_FALSE(second.Find("Consent Dialog").ActiveSelf()) << "never shown";
    second.Step();
    EXPECT_EQ(second.world.ActiveScene().BuildIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, ConsentSceneTest,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 1920)),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" +
                                    std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace App
