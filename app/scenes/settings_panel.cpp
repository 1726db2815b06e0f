/*
 * Builds the settings window, hidden until its gear button is pressed, with one page of switches
 * and volumes and one about the game. The rows keep no copy of a setting: they read and write the
 * persistent settings through small functions, and redraw from what they read back. Layout is by
 * fixed canvas units, with a second set of places for wide windows, so sizes and offsets in
 * different functions depend on one another. The tabs, the pages they swap and the focus list are
 * joined last, once all their objects exist.
 */
#include "app/scenes/settings_panel.h"

#include <string>

#include "app/save_transfer.h"
#include "app/scenes/setting_slider.h"
#include "app/scenes/ui_parts.h"
#include "app/version.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_rect.h"
#include "toolkit/ui/tab_button.h"

namespace App {
namespace {

// One literal: GCC 12 sees a false overflow in a chain of string additions here.
constexpr const char* kAboutText = "Munchfire\nVersion " MUNCHFIRE_VERSION
                                   "\n\nBuy food and drinks, merge equal ones into stronger items, "
                                   "then carry their energy into the arena.";

// Also the colour of the Export and Import buttons, so a change made for switched-off rows shows
// there too.
constexpr glm::vec4 kOff{0.36f, 0.37f, 0.44f, 1.0f};
// The colour a tab is made with, and the one its group is given for idle tabs; the two must agree
// or a tab would change colour at its first update.
constexpr glm::vec4 kTabIdle{0.30f, 0.31f, 0.40f, 1.0f};
constexpr glm::vec4 kTabHover{0.40f, 0.42f, 0.54f, 1.0f};
// A burnt orange: white on it reads at 4.5:1, as on the other buttons.
constexpr glm::vec4 kTabActive{0.66f, 0.31f, 0.06f, 1.0f};
// With a pitch of 110 these rows stand 10 units apart. Six of them reach 5 + 6 * 100 + 5 * 10 =
// 655 units down a page 760 high, so a seventh, ending at 765, would overrun it.
constexpr glm::vec2 kRowSize{840.0f, 100.0f};
constexpr float kRowPitch = 110.0f;
// Where the save's row (browser only) keeps the bottom of the About page, Collection stands
// above it, and the about text above both is set smaller to leave them room.
constexpr float kAboutTextOverButtons = 42.0f;

using PanelSettings = Engine::Ref<PersistentSettings>;

// A transparent area that lays out its children and takes no pointer events.
Engine::SceneObject& AddArea(Engine::Scene& scene, Engine::SceneObject& parent,
                             const std::string& name, const Ui::Place& place) {
    Engine::UiImage& area = Ui::AddImage(scene, parent, name, place, glm::vec4(0.0f));
    area.raycastTarget = false;
    return area.Object();
}

// A row's name and its state both stretch over the same area and are kept apart by alignment
// alone, so a long name could run into the state. The left inset of 150 clears the tick box, which
// ends at 80 + 38 = 118.
Engine::UiText& AddRowText(Engine::Scene& scene, Engine::SceneObject& row, const std::string& name,
                           const std::string& text, Engine::HorizontalAlignment alignment) {
    Engine::UiText& label = Ui::AddLabel(scene, row, name, text, 52.0f);
    label.horizontalAlignment = alignment;
    label.Object().GetComponent<Engine::UiRect>()->SetStretch({0.0f, 0.0f}, {1.0f, 1.0f},
                                                              {150.0f, 0.0f}, {40.0f, 0.0f});
    return label;
}

// The place of the settings page's row `row`, counted from the top.
Ui::Place RowPlace(int row) {
    // The offset is to the row's middle, down from the page's top: row 0 lies at -55, row 3 at -55
    // - 330 = -385.
    return {{0.5f, 1.0f}, {0.0f, -55.0f - kRowPitch * static_cast<float>(row)}, kRowSize};
}

// Makes the row's looks and its click, but leaves `isOn` and `turn` empty. The caller must assign
// both before the row is clicked or refreshed, since calling an empty std::function throws.
SettingToggle& AddToggleRow(Engine::Scene& scene, Engine::SceneObject& page,
                            const std::string& label, int row) {
    const Ui::Place place = RowPlace(row);
    Engine::Button& button = Ui::AddButton(scene, page, label + " Toggle", "", place, kOff);
    Engine::SceneObject& object = button.Object();
    auto& toggle = object.AddComponent<SettingToggle>();
    toggle.background = *object.GetComponent<Engine::UiImage>();
    Engine::UiImage& box = Ui::AddImage(scene, object, label + " Box",
                                        {{0.0f, 0.5f}, {80.0f, 0.0f}, {76.0f, 76.0f}}, Ui::kText);
    // The box lies over the button, so it must let the pointer through for a tap on it to switch
    // the row.
    box.raycastTarget = false;
    toggle.box = box;
    AddRowText(scene, object, label + " Label", label, Engine::HorizontalAlignment::Left);
    toggle.state =
        AddRowText(scene, object, label + " State", "", Engine::HorizontalAlignment::Right);
    const Engine::Ref<SettingToggle> ref(toggle);
    button.onClick.AddPersistentListener(ref, [ref] { ref->Toggle(); });
    return toggle;
}

// Finds the button because AddToggleRow puts the toggle on the button's own object; the focus list
// needs the button.
Engine::Button* RowButton(SettingToggle& toggle) {
    return toggle.Object().GetComponent<Engine::Button>();
}

// Filled by position in AddToggles. Several members share a type, so a swapped pair would compile
// and hand out the wrong row.
struct Toggles {
    SettingToggle& sound;
    SettingSlider& effectsVolume;
    SettingToggle& music;
    SettingSlider& musicVolume;
    SettingToggle& vibration;
    SettingToggle& reducedMotion;
};

// Each on/off stays beside its volume: switching sound off keeps the level for when it comes on.
SettingSlider& AddVolumeRow(Engine::Scene& scene, Engine::SceneObject& page,
                            const std::string& name, int row, std::function<float()> get,
                            std::function<void(float, bool)> set) {
    // The row is made first and given its functions after, so nothing may refresh it in between.
    SettingSlider& slider = AddSliderRow(scene, page, name, RowPlace(row));
    slider.get = std::move(get);
    slider.set = std::move(set);
    return slider;
}

// Each function captures `settings` by value. The caller passes a temporary, gone once this call
// returns, so a capture by reference would dangle at the first click. The number given to each row
// is its place from the top; two rows with the same number would overlap.
Toggles AddToggles(Engine::Scene& scene, Engine::SceneObject& page, const PanelSettings& settings) {
    SettingToggle& sound = AddToggleRow(scene, page, "Sound", 0);
    sound.isOn = [settings] { return settings->SoundsOn(); };
    sound.turn = [settings](bool on) { settings->SoundsOn(on); };
    // The flag goes straight through to the settings: false while the slider is moving, true when
    // the change is to be saved.
    SettingSlider& effects = AddVolumeRow(
        scene, page, "Effects volume", 1, [settings] { return settings->EffectsVolume(); },
        [settings](float v, bool save) { settings->EffectsVolume(v, save); });
    SettingToggle& music = AddToggleRow(scene, page, "Music", 2);
    music.isOn = [settings] { return settings->MusicOn(); };
    music.turn = [settings](bool on) { settings->MusicOn(on); };
    SettingSlider& musicVolume = AddVolumeRow(
        scene, page, "Music volume", 3, [settings] { return settings->MusicVolume(); },
        [settings](float v, bool save) { settings->MusicVolume(v, save); });
    SettingToggle& vibration = AddToggleRow(scene, page, "Vibration", 4);
    vibration.isOn = [settings] { return settings->VibrationOn(); };
    vibration.turn = [settings](bool on) { settings->VibrationOn(on); };
    SettingToggle& motion = AddToggleRow(scene, page, "Reduced motion", 5);
    // On means less movement here, so this switch reads the opposite way to the others: turning it
    // on takes something away.
    motion.isOn = [settings] { return settings->ReducedMotion(); };
    motion.turn = [settings](bool on) { settings->ReducedMotion(on); };
    return {sound, effects, music, musicVolume, vibration, motion};
}

// `x` is a share of the strip's width. On a strip of 840, 0.25 puts the middle at 210 and the tab
// from 10 to 410; 0.75 gives 430 to 830, which leaves 20 units between the two.
Veltro::UI::TabButton& AddTab(Engine::Scene& scene, Engine::SceneObject& strip,
                              const std::string& name, float x) {
    Engine::UiImage& tab = Ui::AddImage(scene, strip, name + " Tab",
                                        {{x, 0.5f}, {0.0f, 0.0f}, {400.0f, 120.0f}}, kTabIdle);
    Ui::AddLabel(scene, tab.Object(), name + " Tab Label", name, 56.0f);
    return tab.Object().AddComponent<Veltro::UI::TabButton>();
}

struct Tabs {
    Veltro::UI::TabGroup& group;
    Veltro::UI::TabButton& settings;
    Veltro::UI::TabButton& about;
};

// Makes the strip and its two tabs but not the pages they show. The caller must fill the group's
// `objectsToSwap`, in the same order as the tabs.
Tabs AddTabs(Engine::Scene& scene, Engine::SceneObject& window) {
    Engine::SceneObject& strip =
        AddArea(scene, window, "Settings Tabs", {{0.5f, 1.0f}, {0.0f, -100.0f}, {840.0f, 130.0f}});
    auto& tabs = strip.AddComponent<Veltro::UI::TabGroup>();
    tabs.tabIdleColor = kTabIdle;
    tabs.tabHoverColor = kTabHover;
    tabs.tabActiveColor = kTabActive;
    // Sibling order picks the page: the first tab shows the first page.
    Veltro::UI::TabButton& settings = AddTab(scene, strip, "Settings", 0.25f);
    Veltro::UI::TabButton& about = AddTab(scene, strip, "About", 0.75f);
    return {tabs, settings, about};
}

// Where the browser may clear a page's storage, the player keeps the save as a file: two
// buttons under the About text, only in the browser build.
void AddSaveTransferRow(Engine::Scene& scene, Engine::SceneObject& page, Engine::UiText& text) {
    text.fontSize = kAboutTextOverButtons;
    // The bottom inset of 350 keeps the text above the Collection button, whose top is at 275 + 70
    // = 345 when the save row is there. Moving either button means changing this too.
    text.Object().GetComponent<Engine::UiRect>()->SetStretch({0.0f, 0.0f}, {1.0f, 1.0f},
                                                             {30.0f, 350.0f}, {30.0f, 30.0f});
    Engine::Button& exportButton =
        Ui::AddButton(scene, page, "Export Save", "Export save",
                      {{0.25f, 0.0f}, {0.0f, 100.0f}, {390.0f, 160.0f}}, kOff, 56.0f);
    // The callback needs no object of its own, so the listener is tied to the button itself.
    exportButton.onClick.AddPersistentListener(Engine::Ref(exportButton),
                                               [] { SaveTransfer::Export(); });
    Engine::Button& importButton =
        Ui::AddButton(scene, page, "Import Save", "Import save",
                      {{0.75f, 0.0f}, {0.0f, 100.0f}, {390.0f, 160.0f}}, kOff, 56.0f);
    importButton.onClick.AddPersistentListener(Engine::Ref(importButton),
                                               [] { SaveTransfer::ChooseImport(); });
}

Engine::SceneObject& AddAboutPage(Engine::Scene& scene, Engine::SceneObject& window,
                                  const Ui::Place& place) {
    Engine::SceneObject& page = AddArea(scene, window, "About Page", place);
    Engine::UiText& text = Ui::AddLabel(scene, page, "About Text", kAboutText, 56.0f, 30.0f);
    // AddCollectionButton asks the same question to choose its place; the two must agree, or
    // Collection would lie over the save buttons.
    if (SaveTransfer::Available())
        AddSaveTransferRow(scene, page, text);
    // Starts hidden so that the settings page is the one seen first.
    page.SetActive(false);
    return page;
}

// Under the about text: the collection belongs to this game and this save.
Engine::Button& AddCollectionButton(Engine::Scene& scene, Engine::SceneObject& aboutPage) {
    const Ui::Place alone{{0.5f, 0.0f}, {0.0f, 100.0f}, {600.0f, 150.0f}};
    // Spans 205 to 345 from the page's bottom, between the save buttons, which end at 180, and the
    // text, which starts at 350.
    const Ui::Place overSaveRow{{0.5f, 0.0f}, {0.0f, 275.0f}, {600.0f, 140.0f}};
    return Ui::AddButton(scene, aboutPage, "Settings Collection", "Collection",
                         SaveTransfer::Available() ? overSaveRow : alone, Ui::kNeutral, 60.0f);
}

// Made before the panel, so that the open panel draws over it and takes its taps.
Engine::Button& AddOpenButton(Engine::Scene& scene, Engine::SceneObject& canvas) {
    // Under the money, on a dark disc of its own so that the white wheel shows on any palette.
    const Ui::Place place{{1.0f, 1.0f}, {-90.0f, -230.0f}, {120.0f, 120.0f}};
    // Made before the button, so that the disc is drawn under the wheel.
    Ui::AddPanel(canvas, "Settings Backing", place.anchor, place.position, place.size,
                 Ui::kBacking);
    Engine::Button& open = Ui::AddButton(scene, canvas, "Settings Button", "", place, Ui::kText);
    open.Object().GetComponent<Engine::UiImage>()->sprite = Ui::GearSprite();
    return open;
}

Engine::Button& AddCloseButton(Engine::Scene& scene, Engine::SceneObject& window,
                               Engine::SceneObject& panel) {
    Engine::Button& close =
        Ui::AddButton(scene, window, "Settings Close", "Close",
                      {{0.5f, 0.0f}, {0.0f, 130.0f}, {480.0f, 160.0f}}, kTabActive, 64.0f);
    const Engine::Ref<Engine::SceneObject> target(panel);
    // Closing only hides the panel, so the same objects are shown again at the next opening.
    close.onClick.AddPersistentListener(target, [target] { target->SetActive(false); });
    return close;
}

}  // namespace

void SettingToggle::Toggle() {
    turn(!isOn());
    // Reads the setting back instead of assuming the switch took effect, so the row shows what is
    // really stored.
    Refresh();
}

void SettingToggle::Refresh() {
    // Read once, so that colour, box and word cannot disagree.
    const bool on = isOn();
    background->color = on ? Ui::kAccept : kOff;
    box->sprite = on ? Ui::CheckedBoxSprite() : Ui::UncheckedBoxSprite();
    state->text = on ? "On" : "Off";
}

SettingsPanel AddSettingsPanel(Engine::Scene& scene, Engine::SceneObject& canvas,
                               Managers& managers) {
    Engine::Button& open = AddOpenButton(scene, canvas);
    Engine::SceneObject& panel = Ui::AddCover(scene, canvas, "Settings Panel", Ui::kShade).Object();
    // A wide window is only 1080 units high: the pages stand left of the Close button there.
    const Ui::Place windowPortrait{{0.5f, 0.5f}, {0.0f, 0.0f}, {920.0f, 1180.0f}};
    Engine::SceneObject& window =
        Ui::AddImage(scene, panel, "Settings Window", windowPortrait, Ui::kPanel).Object();
    // The wide window is 1400 by 1000, which fits the 1080 units of height that the upright one,
    // at 1180, would exceed.
    Ui::PlaceByShape(window, windowPortrait, {{0.5f, 0.5f}, {0.0f, 0.0f}, {1400.0f, 1000.0f}});
    const Tabs tabs = AddTabs(scene, window);
    // In the upright window this spans 230 to 990 units from the bottom: above the Close button,
    // which ends at 210, and below the tabs, which start at 1015.
    const Ui::Place pageArea{{0.5f, 0.5f}, {0.0f, 20.0f}, {840.0f, 760.0f}};
    Engine::SceneObject& settingsPage = AddArea(scene, window, "Settings Page", pageArea);
    const Toggles toggles = AddToggles(scene, settingsPage, PanelSettings(managers.settings));
    Engine::SceneObject& aboutPage = AddAboutPage(scene, window, pageArea);
    Engine::Button& collection = AddCollectionButton(scene, aboutPage);
    // In the wide window the page spans -670 to 170 from the middle, and the Close button starts
    // at 700 - 290 - 220 = 190. The shift of -60 puts the page's top 180 units down, under the
    // tabs, which end at 165.
    const Ui::Place pageLandscape{{0.5f, 0.5f}, {-250.0f, -60.0f}, {840.0f, 760.0f}};
    Ui::PlaceByShape(settingsPage, pageArea, pageLandscape);
    Ui::PlaceByShape(aboutPage, pageArea, pageLandscape);
    // Same order as the tabs were made: settings, then about. Swapped, each tab would show the
    // other's page.
    tabs.group.objectsToSwap = {Engine::Ref(settingsPage), Engine::Ref(aboutPage)};
    Engine::Button& close = AddCloseButton(scene, window, panel);
    // The upright place repeats the one in AddCloseButton; change both together.
    Ui::PlaceByShape(close.Object(), {{0.5f, 0.0f}, {0.0f, 130.0f}, {480.0f, 160.0f}},
                     {{1.0f, 0.0f}, {-290.0f, 140.0f}, {440.0f, 160.0f}});
    // The list follows the window from top to bottom. A new row does not join it by itself and
    // must be added here by hand.
    Engine::FocusGroup& focus =
        Ui::AddFocus(panel,
                     {&tabs.settings, &tabs.about, RowButton(toggles.sound),
                      toggles.effectsVolume.slider.TryGet(), RowButton(toggles.music),
                      toggles.musicVolume.slider.TryGet(), RowButton(toggles.vibration),
                      RowButton(toggles.reducedMotion), &collection, &close},
                     &close);
    // The browser's save buttons on the About page, when it has them.
    for (const char* name : {"Export Save", "Import Save"}) {
        // Looked up by the object names given in AddSaveTransferRow, so renaming a button there
        // would silently leave it out of the focus group. Outside the browser build neither is
        // made and nothing is added.
        if (Engine::SceneObject* row = scene.Find(name))
            focus.Add(*row->GetComponent<Engine::Button>(), &collection);
    }
    panel.SetActive(false);
    const Engine::Ref<Engine::SceneObject> target(panel);
    // Holds the panel by Ref, as the Close button does; the two listeners are a pair, one showing
    // the panel and the other hiding it.
    open.onClick.AddPersistentListener(target, [target] { target->SetActive(true); });
    return {open,
            panel,
            tabs.group,
            toggles.sound,
            toggles.effectsVolume,
            toggles.music,
            toggles.musicVolume,
            toggles.vibration,
            toggles.reducedMotion,
            close,
            collection,
            focus};
}

}  // namespace App
