#include "app/scenes/consent_scene.h"

#include "app/scenes/button_sounds.h"
#include "app/scenes/managers.h"
#include "app/scenes/shaker.h"
#include "app/scenes/ui_parts.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "toolkit/gui/gdpr_control.h"

namespace App {
namespace {

using Veltro::GUI::GdprControl;

constexpr glm::vec4 kBackdrop{0.08f, 0.09f, 0.13f, 1.0f};
constexpr glm::vec4 kRow{1.0f, 1.0f, 1.0f, 0.06f};

// A caption this faint says "not yet" at a glance; disabled controls need not read at 4.5:1.
constexpr float kDimmedCaption = 0.4f;

// Keeps OK plainly off until the box is ticked (grey, half seen, a faint caption, and no press
// look, which the button only shows when it takes presses), and answers a tap on it then with a
// short shake of the box and the refusal's buzz, so the tap is not taken for a missed one.
class ConsentOkGuard : public Engine::Component, public Engine::PointerClickHandler {
public:
    Engine::Ref<Engine::Button> ok;
    Engine::Ref<Engine::UiText> caption;
    Engine::Ref<Engine::UiRect> box;
    const Content* content = nullptr;

    void OnPointerClick(Engine::PointerEventData& data) override {
        (void)data;
        if (!ok || ok->interactable || !box)
            return;
        shaker_.Start(*box);
        if (content)
            PlayEffect(*content, "SfxNoMoney");
    }
    void OnUpdate() override { shaker_.Step(World().Time().UnscaledDeltaTime()); }
    void OnAfterUpdate() override {
        if (!ok)
            return;
        if (auto* image = ok->Object().GetComponent<Engine::UiImage>())
            image->color = ok->interactable ? Ui::kAccept : Ui::kNeutral;
        if (caption)
            caption->color.a = ok->interactable ? 1.0f : kDimmedCaption;
    }

private:
    Shaker shaker_;
};

constexpr const char* kBody =
    "Munchfire keeps your progress, your grid and your settings in save files on this device "
    "only. It shows no adverts, collects nothing about you or how you play, and sends nothing "
    "anywhere.\n\nTap the box to accept, then press OK.";

void AddTexts(Engine::Scene& scene, Engine::SceneObject& panel) {
    // A fully transparent image that only gives the title its place; it takes no taps.
    Engine::UiImage& titleBox =
        Ui::AddImage(scene, panel, "Consent Title",
                     {{0.5f, 1.0f}, {0.0f, -120.0f}, {860.0f, 150.0f}}, glm::vec4(0.0f));
    titleBox.raycastTarget = false;
    Ui::AddLabel(scene, titleBox.Object(), "Consent Title Text", "Before you play", 84.0f);
    // The first placement is for a tall window and repeats the one given at creation, the second
    // is for a wide one. A change to the tall layout has to be made in both places.
    Ui::PlaceByShape(titleBox.Object(), {{0.5f, 1.0f}, {0.0f, -120.0f}, {860.0f, 150.0f}},
                     {{0.5f, 1.0f}, {0.0f, -95.0f}, {1300.0f, 130.0f}});

    // Covers 230 to 830 units below the panel's top. The toggle row starts at 850, so a longer
    // text has 20 units to spare before it runs into the row.
    Engine::UiImage& bodyBox =
        Ui::AddImage(scene, panel, "Consent Body",
                     {{0.5f, 1.0f}, {0.0f, -530.0f}, {840.0f, 600.0f}}, glm::vec4(0.0f));
    bodyBox.raycastTarget = false;
    Ui::AddLabel(scene, bodyBox.Object(), "Consent Body Text", kBody, 48.0f);
    // A wide window is only 1080 units high: the text on the left, the choice on the right.
    Ui::PlaceByShape(bodyBox.Object(), {{0.5f, 1.0f}, {0.0f, -530.0f}, {840.0f, 600.0f}},
                     {{0.0f, 1.0f}, {370.0f, -500.0f}, {660.0f, 760.0f}});
}

// The whole row is the toggle, so that a tap on its text accepts too; the box inside it is the
// image that shows the choice.
Engine::Button& AddToggle(Engine::Scene& scene, Engine::SceneObject& panel, GdprControl& control) {
    // The button's own caption stays empty, because the text has to stand to the right of the box
    // and is added separately below.
    Engine::Button& row = Ui::AddButton(scene, panel, "Consent Toggle", "",
                                        {{0.5f, 0.0f}, {0.0f, 450.0f}, {860.0f, 200.0f}}, kRow);
    Engine::UiImage& box =
        Ui::AddImage(scene, row.Object(), "Consent Box",
                     {{0.0f, 0.5f}, {110.0f, 0.0f}, {140.0f, 140.0f}}, Ui::kText);
    box.sprite = Ui::UncheckedBoxSprite();
    // Lets a tap on the box through to the row behind it, which is the actual button.
    box.raycastTarget = false;
    Engine::UiText& text = Ui::AddLabel(scene, row.Object(), "Consent Toggle Text",
                                        "I understand how my saves are kept", 46.0f, 0.0f);
    text.horizontalAlignment = Engine::HorizontalAlignment::Left;
    // The box covers 40 to 180 units from the row's left edge, so an inset of 210 starts the text
    // 30 units beyond it.
    text.Object().GetComponent<Engine::UiRect>()->SetStretch({0.0f, 0.0f}, {1.0f, 1.0f},
                                                             {210.0f, 10.0f}, {30.0f, 10.0f});
    Ui::PlaceByShape(row.Object(), {{0.5f, 0.0f}, {0.0f, 450.0f}, {860.0f, 200.0f}},
                     {{1.0f, 0.5f}, {-340.0f, 80.0f}, {620.0f, 220.0f}});
    control.acceptImage = box;
    // The same sprite the box starts with, so that the picture is right before the first tap as
    // well.
    control.notAcceptedSprite = Ui::UncheckedBoxSprite();
    control.acceptedSprite = Ui::CheckedBoxSprite();
    return row;
}

Engine::Button& AddOk(Engine::Scene& scene, Engine::SceneObject& panel, GdprControl& control) {
    Engine::Button& ok =
        Ui::AddButton(scene, panel, "Consent OK", "OK",
                      {{0.5f, 0.0f}, {0.0f, 180.0f}, {520.0f, 190.0f}}, Ui::kAccept, 76.0f);
    Ui::PlaceByShape(ok.Object(), {{0.5f, 0.0f}, {0.0f, 180.0f}, {520.0f, 190.0f}},
                     {{1.0f, 0.0f}, {-340.0f, 170.0f}, {520.0f, 190.0f}});
    // Greyed out until the box is ticked: the control only takes over after the first tap.
    ok.interactable = false;
    ok.disabledColor = {1.0f, 1.0f, 1.0f, 0.5f};
    control.okButton = ok;
    return ok;
}

void GuardOk(Engine::Button& ok, Engine::SceneObject& panel, const Content& content) {
    auto& guard = ok.Object().AddComponent<ConsentOkGuard>();
    guard.ok = Engine::Ref(ok);
    guard.content = &content;
    if (Engine::SceneObject* caption = panel.Scene().Find("Consent OK Label"))
        guard.caption = Engine::Ref(*caption->GetComponent<Engine::UiText>());
    if (Engine::SceneObject* box = panel.Scene().Find("Consent Box"))
        guard.box = Engine::Ref(*box->GetComponent<Engine::UiRect>());
}

void Wire(GdprControl& control, Engine::Button& toggle, Engine::Button& ok) {
    // Copied into both handlers, since this local is gone when the function returns.
    const Engine::Ref<GdprControl> ref(control);
    toggle.onClick.AddPersistentListener(ref, [ref] { ref->ButtonAcceptPressed(); });
    ok.onClick.AddPersistentListener(ref, [ref] { ref->ButtonOkPressed(); });
}

}  // namespace

void BuildConsentScene(Engine::Scene& scene, Content& content) {
    // Made here, the first scene, so that the player's settings hold from the first frame on.
    AddPersistentManagers(scene, SetupFrom(content));
    Engine::SceneObject& canvas = Ui::AddCanvas(scene, "Consent Canvas");
    Engine::SceneObject& dialog = Ui::AddCover(scene, canvas, "Consent Dialog", kBackdrop).Object();
    Engine::SceneObject& panel =
        Ui::AddImage(scene, dialog, "Consent Panel",
                     {{0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 1400.0f}}, Ui::kPanel)
            .Object();
    Ui::PlaceByShape(panel, {{0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 1400.0f}},
                     {{0.5f, 0.5f}, {0.0f, 0.0f}, {1400.0f, 1000.0f}});
    AddTexts(scene, panel);
    auto& control = dialog.AddComponent<GdprControl>();
    control.parent = dialog;
    Engine::Button& toggle = AddToggle(scene, panel, control);
    Engine::Button& ok = AddOk(scene, panel, control);
    GuardOk(ok, panel, content);
    Wire(control, toggle, ok);
    AddButtonSounds(scene, content);
}

}  // namespace App
