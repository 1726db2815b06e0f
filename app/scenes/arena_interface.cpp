/*
 * Builds the arena's interface as scene objects on one canvas and runs the small components that
 * keep it current. AddArenaInterface makes everything in drawing order and returns references to
 * the parts that others need; PointToTheExit and ShowEnemiesLeft then hand over the exit label,
 * the pause button and the spawner, which are made later. Until those calls the exit sign stays
 * hidden and the enemies' bar keeps its plain caption. Each frame the exit sign measures the bars,
 * the tucked banner and the stick hint to find the clear band, so showing, hiding or moving one of
 * them also moves the sign. Several lookups go by child order, so the order in which the builders
 * add children matters.
 */
#include "app/scenes/arena_interface.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/scenes/arena_feedback.h"
#include "app/scenes/scene_parts.h"
#include "app/scenes/ui_parts.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/camera/camera.h"
#include "engine/core/ease.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/joystick.h"
#include "engine/render/world_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick_view.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "game/indicators/label_ammo.h"
#include "game/indicators/label_energy_change.h"
#include "game/indicators/label_score.h"
#include "game/indicators/level_progress_bar.h"
#include "game/levels/level_settings.h"
#include "game/spawning/enemy_progress_bar.h"
#include "game/spawning/enemy_spawner.h"
#include "game/stats/player_stats.h"

namespace App {
namespace {

using Ui::AddBackedText;
using Ui::AddPanel;
using Ui::AddText;

// Top middle of the parent; y grows upwards, so offsets from here are negative to go down.
constexpr glm::vec2 kTop{0.5f, 1.0f};
// How far down the window a big banner's centre sits, as a share of the window's height.
constexpr float kBigDepth = 0.38f;
// From the root's top left. The energy panel is centred at -80 and 130 high, so it ends at -145;
// this 80 high panel starts at -165, which leaves 20 units between them.
constexpr glm::vec2 kChangeHome{125.0f, -205.0f};
// Negative is down: a change that starts at -205 ends its drift at -255.
constexpr float kChangeDrift = -50.0f;
constexpr glm::vec4 kCaption{0.86f, 0.88f, 0.94f, 1.0f};
constexpr glm::vec4 kEnergyInk{0.5f, 0.9f, 1.0f, 1.0f};
constexpr glm::vec4 kMoneyInk{1.0f, 0.86f, 0.3f, 1.0f};
constexpr glm::vec4 kBossInk{1.0f, 0.62f, 0.48f, 1.0f};
// The exit's own green, as its ring and label have it.
constexpr glm::vec4 kExitInk{0.3f, 1.0f, 0.5f, 1.0f};
// Used twice: to build the sign, and in ExitSign::OnAfterUpdate to keep all of it inside the band.
// Both must see the same size.
constexpr glm::vec2 kExitSignSize{240.0f, 88.0f};

// AddFillBar hands back the fill, and the bar's back is the fill's parent; showing, hiding or
// measuring the whole bar has to go through that parent.
Engine::SceneObject& BackOf(Engine::UiImage& fill) {
    return fill.GetTransform().Parent()->Object();
}

// The backing panel of a value that AddCaptioned made.
Engine::SceneObject& PanelOf(Engine::UiText& value) {
    // Two steps up: from the text to its \"Value\" panel, then to the captioned panel. Another
    // level of nesting in AddCaptioned would have to be followed here.
    return value.GetTransform().Parent()->Parent()->Object();
}

// A corner panel: the caption above the value, both on one dark backing.
Engine::UiText& AddCaptioned(Engine::SceneObject& root, const std::string& name, glm::vec2 anchor,
                             glm::vec2 position, glm::vec4 colour) {
    Engine::SceneObject& panel =
        AddPanel(root, name, anchor, position, {300.0f, 130.0f}, Ui::kBacking);
    Engine::SceneObject& caption =
        AddPanel(panel, name + " Caption", kTop, {0.0f, -36.0f}, {300.0f, 44.0f});
    AddText(caption, name + " Caption Text", 34.0f, name, kCaption);
    Engine::SceneObject& value =
        AddPanel(panel, name + " Value", {0.5f, 0.0f}, {0.0f, 38.0f}, {300.0f, 76.0f});
    // Far enough under the caption that the narrowest phone still shows backing between them.
    return AddText(value, name + " Value Text", 60.0f, "0", colour);
}

// The level's texts above its bar, all on one backing in the middle of the top row.
Engine::SceneObject& AddLevelBar(Engine::SceneObject& canvas, Game::LevelSettings& levels) {
    // The return value is this back, not the fill, because the exit sign measures the whole panel
    // as one of its top bars.
    Engine::SceneObject& back =
        AddPanel(canvas, "LevelBar", kTop, {0.0f, -72.0f}, {400.0f, 124.0f}, Ui::kBacking);
    Engine::UiImage& fill = Ui::AddFillBar(back, "LevelBar Track", {0.5f, 0.0f}, {0.0f, 30.0f},
                                           {360.0f, 36.0f}, {1.0f, 0.8f, 0.2f, 1.0f});
    Engine::SceneObject& now =
        AddPanel(back, "Current", {0.0f, 1.0f}, {100.0f, -34.0f}, {180.0f, 56.0f});
    Engine::SceneObject& boss =
        AddPanel(back, "Boss", {1.0f, 1.0f}, {-100.0f, -34.0f}, {180.0f, 56.0f});
    // The component sits on the back and is only wired here; the texts \"LVL1\" and \"LVL4\" below
    // are what the labels hold at creation.
    auto& progress = back.AddComponent<Game::LevelProgressBar>();
    progress.levelSettings = &levels;
    progress.image = Engine::Ref(fill);
    progress.currentLevel = Engine::Ref(AddText(now, "Current Text", 42.0f, "LVL1", Ui::kText));
    progress.bossLevel = Engine::Ref(AddText(boss, "Boss Text", 42.0f, "LVL4", kBossInk));
    return back;
}

Engine::SceneObject& AddEnemyBar(Engine::SceneObject& canvas) {
    Engine::UiImage& fill = Ui::AddFillBar(canvas, "EnemyBar", kTop, {0.0f, -182.0f},
                                           {560.0f, 64.0f}, {0.66f, 0.14f, 0.16f, 1.0f});
    Engine::SceneObject& bar = BackOf(fill);
    // ShowEnemiesLeft finds this text as child 1 of the bar, after the fill. Adding another child
    // before it would break that lookup.
    AddText(bar, "EnemyBar Text", 36.0f, "ENEMIES LEFT", Ui::kText);
    // The spawner fills the bar from the moment the arena opens, while the bar, never shown yet,
    // still waits for the camera with the rest of the arena's interface; so the filler (which
    // hides its own object at creation) stands on an empty object of its own, live from the
    // scene's start.
    Engine::SceneObject& feed =
        canvas.Scene().CreateObject("EnemyBar Feed", &canvas.GetTransform());
    feed.AddComponent<Game::EnemyProgressBar>().image = Engine::Ref(fill);
    return bar;
}

// "get_ammo" and "lose_ammo" drift the change down out of the energy panel and fade it.
std::shared_ptr<Engine::AnimationClip> ChangeClip(const std::string& name, float seconds) {
    auto clip = std::make_shared<Engine::AnimationClip>(name, false);
    clip->AddTrack(CustomKey("rise")).Add(0.0f, 0.0f).Add(seconds, kChangeDrift);
    // Alpha holds at 1 for the first 60% and reaches 0 at the end: with a length of 1 second, the
    // text is fully visible until 0.6 s and gone at 1.0 s.
    clip->AddTrack(CustomKey("alpha")).Add(0.0f, 1.0f).Add(seconds * 0.6f, 1.0f).Add(seconds, 0.0f);
    return clip;
}

std::shared_ptr<const Engine::AnimatorController> ChangeController() {
    // Built on the first call and shared by later ones; callers get it as const, since a change
    // would reach every animator using it.
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>("EnergyChange");
        auto still = std::make_shared<Engine::AnimationClip>("still", true);
        // This state has no \"rise\" track, only an alpha of 0, which makes both the text and its
        // backing invisible through the binding in AddEnergyChange.
        still->AddTrack(CustomKey("alpha")).Add(0.0f, 0.0f);
        made->AddState("still", still);
        made->AddState("get_ammo", ChangeClip("get_ammo", 1.0f));
        made->AddState("lose_ammo", ChangeClip("lose_ammo", 1.0f));
        return made;
    }();
    return controller;
}

// LabelEnergyChange gets the stats, the text and the animator; the animator's clips only produce
// two numbers, \"rise\" and \"alpha\", and the bindings here turn them into position and colour.
// The names must match the track keys in ChangeClip and ChangeController.
void AddEnergyChange(Engine::SceneObject& root, Game::PlayerStats& stats) {
    Engine::SceneObject& panel =
        AddPanel(root, "EnergyChange", {0.0f, 1.0f}, kChangeHome, {200, 80}, Ui::kBacking);
    Engine::UiText& text = AddText(panel, "EnergyChange Text", 56.0f);
    auto& back = *panel.GetComponent<Engine::UiImage>();
    auto& rect = *panel.GetComponent<Engine::UiRect>();
    auto& animator = panel.AddComponent<Engine::Animator>(ChangeController());
    // The bindings keep plain references to the rectangle, the text and the image, so those
    // components have to live as long as the animator does.
    animator.BindProperty("", "rise", [&rect](float rise) {
        rect.anchoredPosition = kChangeHome + glm::vec2(0.0f, rise);
    });
    animator.BindProperty("", "alpha", [&text, &back](float alpha) {
        // The sign is read from the text itself: a leading '+' gives green, while anything else,
        // an empty text included, gives red.
        const bool gain = !text.text.empty() && text.text.front() == '+';
        text.color =
            gain ? glm::vec4(0.45f, 1.0f, 0.45f, alpha) : glm::vec4(1.0f, 0.45f, 0.4f, alpha);
        // Scaled from the backing's own alpha, so that at full alpha the panel looks like the
        // other panels instead of turning opaque.
        back.color.a = Ui::kBacking.a * alpha;
    });
    auto& change = panel.AddComponent<Game::LabelEnergyChange>();
    change.stats = &stats;
    change.label = Engine::Ref(text);
    change.anim = Engine::Ref(animator);
}

// The text is the banner's first child, which AddArenaInterface relies on when it wires the
// tucking label. The banner starts inactive, so that switching it on is what shows it.
Engine::SceneObject& AddBanner(Engine::SceneObject& root, const std::string& name,
                               const std::string& text, glm::vec4 colour) {
    Engine::SceneObject& banner =
        AddPanel(root, name, {0.5f, 0.62f}, {0.0f, 0.0f}, {940.0f, 260.0f}, Ui::kBacking);
    AddText(banner, name + " Text", 72.0f, text, colour);
    banner.SetActive(false);
    return banner;
}

// The ExitSign component sits on a holder that stays active while the sign below it is switched
// off; on the sign itself it could not bring the sign back. The sign is anchored at the bottom
// left, so its position can be set straight from window coordinates.
ExitSign& AddExitSign(Engine::SceneObject& root) {
    Engine::SceneObject& holder = root.Scene().CreateObject("Exit Marker", &root.GetTransform());
    holder.AddComponent<Engine::UiRect>().SetStretch();
    Engine::SceneObject& sign =
        AddPanel(holder, "Exit Sign", {0.0f, 0.0f}, {0.0f, 0.0f}, kExitSignSize, Ui::kBacking);
    // In the 240 wide sign the arrow covers 18 to 70 from the left and the words 76 to 236, which
    // leaves 6 units between them.
    Engine::SceneObject& arrow =
        AddPanel(sign, "Exit Sign Arrow", {0.0f, 0.5f}, {44.0f, 0.0f}, {52.0f, 52.0f}, kExitInk);
    Engine::SceneObject& words =
        AddPanel(sign, "Exit Sign Words", {1.0f, 0.5f}, {-84.0f, 0.0f}, {160.0f, 88.0f});
    AddText(words, "Exit Sign Text", 50.0f, "EXIT", kExitInk);
    sign.SetActive(false);
    auto& marker = holder.AddComponent<ExitSign>();
    marker.sign = Engine::Ref(*sign.GetComponent<Engine::UiRect>());
    marker.arrow = Engine::Ref(*arrow.GetComponent<Engine::UiImage>());
    return marker;
}

Engine::Joystick& AddJoystick(Engine::SceneObject& root, glm::vec2 screen) {
    // No rectangle of its own: the view then covers the window, as the joystick's pixels do.
    Engine::SceneObject& object = root.Scene().CreateObject("Joystick", &root.GetTransform());
    auto& joystick = object.AddComponent<Engine::Joystick>();
    joystick.screenSize = screen;
    // In pixels, like screenSize: on a 1080 by 1920 window the radius is 1920 * 0.09 = 172.8.
    // JoystickFit repeats this sum after a resize, so the two must stay alike.
    joystick.radius = std::max(screen.x, screen.y) * JoystickFit::kRadiusShare;
    object.AddComponent<Engine::JoystickView>().joystick = Engine::Ref(joystick);
    return joystick;
}

Engine::SceneObject& AddStickHint(Engine::SceneObject& root, Engine::Joystick& joystick) {
    Engine::UiText& text =
        AddBackedText(root, "StickHint", {0.5f, 0.0f}, {0.0f, 110.0f}, {760.0f, 84.0f}, 44.0f,
                      "Touch here and drag to run", {1.0f, 0.95f, 0.7f, 1.0f});
    // AddBackedText returns the text; its parent is the backed strip. Hiding the strip removes
    // both, and its rectangle is what the exit sign measures.
    Engine::SceneObject& hint = text.GetTransform().Parent()->Object();
    hint.AddComponent<HideOnceHeld>().joystick = Engine::Ref(joystick);
    return hint;
}

}  // namespace

// Follows the window by comparing its size with the one the joystick holds, so the radius is
// worked out again only after a change.
void JoystickFit::OnUpdate() {
    const auto* ui = World().GetSystem<Engine::UiSystem>();
    if (!ui || !joystick)
        return;
    const glm::vec2 screen(ui->ScreenSize());
    // A window without width or height is ignored, which keeps the last usable size and radius
    // instead of a radius of 0.
    if (!(screen.x > 0.0f) || !(screen.y > 0.0f) || screen == joystick->screenSize)
        return;
    joystick->screenSize = screen;
    joystick->radius = std::max(screen.x, screen.y) * kRadiusShare;
}

// Kills are taken from the number of presets and held at 0 or above: 12 presets and 5 kills give
// 7, and 13 kills would still give 0.
std::int32_t EnemiesLeftLabel::Left() const {
    if (!spawner || !spawner->level)
        return 0;
    const auto presets = static_cast<std::int32_t>(spawner->level->presetList.size());
    return std::max(0, presets - spawner->killCount);
}

void EnemiesLeftLabel::OnUpdate() {
    const std::int32_t left = Left();
    // Left() is never negative, so the initial -1 in shown_ makes the first update write. shown_
    // is left alone while there is no label, so a label set later still gets the current count.
    if (left == shown_ || !label)
        return;
    shown_ = left;
    label->text = "ENEMIES LEFT " + std::to_string(left);
}

// Starting the clock again here makes each showing begin big, even if the banner had tucked itself
// the last time. The pose is set at once, so no small strip is seen first.
void TuckingBanner::OnEnabled() {
    elapsed_ = 0.0f;
    Pose(0.0f);
}

void TuckingBanner::OnUpdate() {
    if (Tucked())
        return;
    elapsed_ += World().Time().DeltaTime();
    // Negative while the banner is still big, hence the clamp: with the default times, 1.0 s gives
    // 0, 1.375 s gives 0.5 and 1.55 s or later gives 1. The check above looks at the time before
    // this step, so the step that passes the end still sets the final pose.
    Pose(std::clamp((elapsed_ - bigSeconds) / tuckSeconds, 0.0f, 1.0f));
}

// Sets place, size, font and text for one point of the move: t = 0 is big, t = 1 is tucked.
void TuckingBanner::Pose(float t) {
    auto* rect = Object().GetComponent<Engine::UiRect>();
    if (!rect)
        return;
    // Anchored at the top, so that it slides there from a little above the middle: the big
    // place is measured down from the top in the canvas's design units.
    const auto* ui = World().GetSystem<Engine::UiSystem>();
    const glm::vec2 screen = ui ? glm::vec2(ui->ScreenSize()) : glm::vec2(1080.0f, 1920.0f);
    // Turns pixels into design units, the measure the rectangle uses. At a scale of 1 a 1920 high
    // window puts the big centre at -0.38 * 1920 = -729.6.
    const float designHeight = screen.y / Engine::Canvas::ShorterSideScale(screen);
    const float eased = Engine::EaseValue(Engine::Ease::OutCubic, t);
    const glm::vec2 big(0.0f, -kBigDepth * designHeight);
    rect->SetRect({0.5f, 1.0f}, glm::mix(big, smallPosition, eased),
                  glm::mix(bigSize, smallSize, eased));
    if (label) {
        // The ease moves fast first: at t = 0.5 it is already 0.875, so the font has gone from 72
        // to 47.5.
        label->fontSize = bigFont + (smallFont - bigFont) * eased;
        // The long text stays through the whole move and changes only at its end.
        const std::string& wanted = t >= 1.0f ? smallText : bigText;
        if (label->text != wanted)
            label->text = wanted;
    }
}

// The lowest bottom edge among the shown bars, in window pixels with y upwards; with none shown it
// is the window's own top. Bars that are gone or inactive take no room.
float ExitSign::BandTop(float height) const {
    float top = height;
    for (const Engine::Ref<Engine::UiRect>& bar : topBars) {
        if (const Engine::UiRect* rect = bar.TryGet();
            rect != nullptr && rect->Object().ActiveInHierarchy())
            top = std::min(top, rect->WorldRect().min.y);
    }
    // While big, the banner reaches far down the window and would squeeze the band, so it counts
    // only after it has tucked.
    if (const TuckingBanner* tucked = banner.TryGet();
        tucked != nullptr && tucked->Object().ActiveInHierarchy() && tucked->Tucked()) {
        if (const auto* rect = tucked->Object().GetComponent<Engine::UiRect>())
            top = std::min(top, rect->WorldRect().min.y);
    }
    return top;
}

// The mirror of BandTop: the highest top edge among the shown bottom bars, or 0 when none is
// shown, as after the stick hint has gone.
float ExitSign::BandBottom() const {
    float bottom = 0.0f;
    for (const Engine::Ref<Engine::UiRect>& bar : bottomBars) {
        if (const Engine::UiRect* rect = bar.TryGet();
            rect != nullptr && rect->Object().ActiveInHierarchy())
            bottom = std::max(bottom, rect->WorldRect().max.y);
    }
    return bottom;
}

// Gives the world label back as it takes the sign away, so the exit is not left without both. Each
// is touched only when its state differs.
void ExitSign::Hide() {
    if (sign && sign->Object().ActiveSelf())
        sign->Object().SetActive(false);
    if (label && !label->Enabled())
        label->SetEnabled(true);
}

// Projects the exit into the window, clamps that point to the band and compares the two: no
// difference means the label is in the clear, any difference puts the sign at the clamped point.
// It runs after the updates, in which the tucking banner changes its rectangle.
void ExitSign::OnAfterUpdate() {
    const auto* ui = World().GetSystem<Engine::UiSystem>();
    const Engine::Camera* camera = Engine::Camera::Main().TryGet();
    if (!ui || !camera || !canvas || !sign || !exit || !exit->Object().ActiveInHierarchy()) {
        Hide();
        return;
    }
    const glm::ivec2 pixels = ui->ScreenSize();
    const glm::vec2 window(pixels);
    const float scale = canvas->ScaleFactor(pixels);
    // Half the sign plus the margin, so that clamping its centre keeps its edges inside: (120 +
    // 16, 44 + 16) = (136, 60) design units, times the scale for pixels.
    const glm::vec2 reach = (kExitSignSize * 0.5f + kMargin) * scale;
    const glm::vec2 low = reach + glm::vec2(0.0f, BandBottom());
    // The max keeps high from falling below low when the bars leave less room than the sign needs;
    // a clamp needs its bounds in order. The sign then stays at the low edge.
    const glm::vec2 high = glm::max(low, glm::vec2(window.x, BandTop(window.y)) - reach);
    glm::vec3 seen = camera->WorldToScreen(exit->Position());
    // Behind the camera the projection comes out mirrored: the exit lies below the picture.
    if (seen.z <= 0.0f)
        seen = {window.x - seen.x, -window.y, seen.z};
    const glm::vec2 at(seen);
    const glm::vec2 held = glm::clamp(at, low, high);
    const glm::vec2 beyond = at - held;
    // The exact comparison is sound, because a clamp returns a point inside its bounds unchanged.
    if (beyond == glm::vec2(0.0f)) {
        Hide();
        return;
    }
    if (!sign->Object().ActiveSelf())
        sign->Object().SetActive(true);
    if (label && label->Enabled())
        label->SetEnabled(false);
    // The clamped point is in pixels, but anchored positions are in design units.
    sign->anchoredPosition = held / scale;
    if (Engine::UiImage* pointer = arrow.TryGet()) {
        // Up or down where the exit lies more beyond the band's top or bottom, else sideways.
        const bool upright = std::abs(beyond.y) >= std::abs(beyond.x);
        pointer->sprite = upright ? Ui::UpArrowSprite() : Ui::RightArrowSprite();
        const bool flip = upright ? beyond.y < 0.0f : beyond.x < 0.0f;
        // Two sprites serve four directions: swapping the texture's ends along one axis turns up
        // into down or right into left. With beyond = (10, -300) the arrow is upright and flipped,
        // so uvMin is (0, 1) and uvMax (1, 0).
        pointer->uvMin = {upright || !flip ? 0.0f : 1.0f, !upright || !flip ? 0.0f : 1.0f};
        pointer->uvMax = glm::vec2(1.0f) - pointer->uvMin;
    }
}

// Switches off the object it sits on, which also takes the hint out of the exit sign's bottom
// bars, so the band then reaches down to the window's edge.
void HideOnceHeld::OnUpdate() {
    if (joystick && joystick->IsHeld())
        Object().SetActive(false);
}

namespace {

// Last on the arena's canvas, so that the coins fly over the panels they pass.
void AddCoinFlights(Engine::SceneObject& root, Content& content, Engine::UiRect& label) {
    Engine::SceneObject& pool = root.Scene().CreateObject("Coin Flights", &root.GetTransform());
    pool.AddComponent<Engine::UiRect>().SetStretch();
    auto& flights = pool.AddComponent<CoinFlights>();
    flights.target = Engine::Ref(label);
    for (int i = 0; i < CoinFlights::kPool; ++i) {
        Engine::SceneObject& coin = Ui::AddPanel(pool, "Flying Coin", {0.0f, 0.0f}, {0.0f, 0.0f},
                                                 {46.0f, 46.0f}, kMoneyInk);
        // Coins wait inactive in the pool until a flight uses them.
        coin.SetActive(false);
        flights.coins[static_cast<std::size_t>(i)] =
            Engine::Ref(*coin.GetComponent<Engine::UiRect>());
    }
    // The event belongs to the content, which outlives the world, while the flights belong to the
    // scene. The listener is therefore registered with a Ref to them beside the lambda's plain
    // reference.
    content.events.onCoin.AddPersistentListener(Engine::Ref(flights),
                                                [&flights](glm::vec3 at) { flights.Launch(at); });
}

}  // namespace

ArenaInterface AddArenaInterface(Engine::SceneObject& canvas, Content& content, glm::vec2 screen) {
    auto& stats = content.assets.Get<Game::PlayerStats>("PlayerStats");
    // The level bar and the enemies' bar hang on the canvas instead of under root, so switching
    // root off leaves them as they are.
    Engine::SceneObject& levelBar =
        AddLevelBar(canvas, content.assets.Get<Game::LevelSettings>("LevelSettings"));
    Engine::SceneObject& enemyBar = AddEnemyBar(canvas);
    Engine::SceneObject& root = canvas.Scene().CreateObject("ArenaUI", &canvas.GetTransform());
    root.AddComponent<Engine::UiRect>().SetStretch();
    auto& ammo = root.AddComponent<Game::LabelAmmo>();
    ammo.stats = &stats;
    ammo.label =
        Engine::Ref(AddCaptioned(root, "ENERGY", {0.0f, 1.0f}, {170.0f, -80.0f}, kEnergyInk));
    auto& score = root.AddComponent<Game::LabelScore>();
    score.stats = &stats;
    Engine::UiText& money = AddCaptioned(root, "MONEY", {1.0f, 1.0f}, {-170.0f, -80.0f}, kMoneyInk);
    score.label = Engine::Ref(money);
    auto& pop = money.Object().AddComponent<PopOnRise>();
    pop.label = Engine::Ref(money);
    // The value panel is 300 wide, so 280 leaves 10 units free on either side even while the text
    // is popped.
    pop.widest = 280.0f;
    AddEnergyChange(root, stats);
    Engine::Joystick& joystick = AddJoystick(root, screen);
    // On the canvas, which is always on: a resize in the merge phase reaches the stick too.
    canvas.AddComponent<JoystickFit>().joystick = Engine::Ref(joystick);
    Engine::SceneObject& stickHint = AddStickHint(root, joystick);
    // Under the banners, which may cross it for the moment they are big.
    ExitSign& exitSign = AddExitSign(root);
    exitSign.canvas = Engine::Ref(*canvas.GetComponent<Engine::Canvas>());
    // These are the panels that can cover the exit's label. Each needs a UiRect, since the result
    // of GetComponent is dereferenced unchecked; the pause button joins them in PointToTheExit.
    for (Engine::SceneObject* bar :
         {&levelBar, &enemyBar, &PanelOf(ammo.label.Get()), &PanelOf(money)})
        exitSign.topBars.emplace_back(*bar->GetComponent<Engine::UiRect>());
    exitSign.bottomBars.emplace_back(*stickHint.GetComponent<Engine::UiRect>());
    Engine::SceneObject& cleared =
        AddBanner(root, "Cleared", "LEVEL CLEARED!\nRun to the EXIT", {0.45f, 1.0f, 0.5f, 1.0f});
    auto& tuck = cleared.AddComponent<TuckingBanner>();
    tuck.label =
        Engine::Ref(*cleared.GetTransform().Child(0).Object().GetComponent<Engine::UiText>());
    // The same words the banner was built with; Pose writes them again at every showing, after
    // smallText has replaced them.
    tuck.bigText = "LEVEL CLEARED!\nRun to the EXIT";
    tuck.smallText = "Run to the EXIT";
    exitSign.banner = Engine::Ref(tuck);
    Engine::SceneObject& lost =
        AddBanner(root, "Lost", "OUT OF ENERGY!\nMerge more food", {1.0f, 0.56f, 0.5f, 1.0f});
    AddCoinFlights(root, content, *money.Object().GetComponent<Engine::UiRect>());
    // The order must follow the fields of ArenaInterface: most are references to the same type, so
    // two swapped entries would still compile.
    return {root, joystick, enemyBar, cleared, lost, stickHint, exitSign};
}

// Until exit is set here, ExitSign::OnAfterUpdate takes its early way out and keeps the sign
// hidden.
void PointToTheExit(ArenaInterface& hud, Engine::WorldText& exitLabel, Engine::UiRect& pause) {
    hud.exitSign.exit = Engine::Ref(exitLabel.GetTransform());
    hud.exitSign.label = Engine::Ref(exitLabel);
    hud.exitSign.topBars.emplace_back(pause);
}

void ShowEnemiesLeft(ArenaInterface& hud, Game::EnemySpawner& spawner) {
    auto& label = hud.enemyBar.AddComponent<EnemiesLeftLabel>();
    label.spawner = Engine::Ref(spawner);
    // Child 1 is the text that AddEnemyBar put after the fill.
    label.label =
        Engine::Ref(*hud.enemyBar.GetTransform().Child(1).Object().GetComponent<Engine::UiText>());
}

}  // namespace App
