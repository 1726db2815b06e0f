#include "app/scenes/arena_interface.h"

#include <memory>
#include <string>

#include "app/scenes/interface_parts.h"
#include "app/scenes/scene_parts.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/transform.h"
#include "engine/input/joystick.h"
#include "engine/ui/joystick_view.h"
#include "engine/ui/ui_rect.h"
#include "game/indicators/label_ammo.h"
#include "game/indicators/label_energy_change.h"
#include "game/indicators/label_score.h"
#include "game/indicators/level_progress_bar.h"
#include "game/levels/level_settings.h"
#include "game/spawning/enemy_progress_bar.h"
#include "game/stats/player_stats.h"

namespace App {
namespace {

using Engine::TrackProperty;

constexpr glm::vec4 kPanel{0.1f, 0.1f, 0.15f, 0.55f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr float kChangeRise = 140.0f;

Engine::SceneObject& BackOf(Engine::UiImage& fill) {
    return fill.GetTransform().Parent()->Object();
}

Engine::UiText& AddCaptioned(Engine::SceneObject& root, const std::string& name, glm::vec2 anchor,
                             glm::vec2 position, glm::vec4 colour) {
    Engine::SceneObject& panel = AddPanel(root, name, anchor, position, {340.0f, 170.0f}, kPanel);
    Engine::SceneObject& caption =
        AddPanel(panel, name + " Caption", kTop, {0.0f, -32.0f}, {340.0f, 60.0f});
    AddText(caption, name + " Caption Text", 40.0f, name, {0.9f, 0.9f, 0.9f, 1.0f});
    Engine::SceneObject& value =
        AddPanel(panel, name + " Value", {0.5f, 0.0f}, {0.0f, 55.0f}, {340.0f, 100.0f});
    return AddText(value, name + " Value Text", 80.0f, "0", colour);
}

void AddLevelBar(Engine::SceneObject& canvas, Game::LevelSettings& levels) {
    Engine::UiImage& fill = AddFillBar(canvas, "LevelBar", kTop, {0.0f, -262.0f}, {420.0f, 46.0f},
                                       {1.0f, 0.8f, 0.2f, 1.0f});
    Engine::SceneObject& bar = BackOf(fill);
    Engine::SceneObject& now = AddPanel(bar, "Current", {0.0f, 0.5f}, {-90.0f, 0.0f}, {170, 60});
    Engine::SceneObject& boss = AddPanel(bar, "Boss", {1.0f, 0.5f}, {90.0f, 0.0f}, {170, 60});
    auto& progress = bar.AddComponent<Game::LevelProgressBar>();
    progress.levelSettings = &levels;
    progress.image = Engine::Ref(fill);
    progress.currentLevel = Engine::Ref(AddText(now, "Current Text", 44.0f, "LVL1"));
    progress.bossLevel =
        Engine::Ref(AddText(boss, "Boss Text", 44.0f, "LVL4", {1.0f, 0.5f, 0.4f, 1.0f}));
}

Engine::SceneObject& AddEnemyBar(Engine::SceneObject& canvas) {
    Engine::UiImage& fill = AddFillBar(canvas, "EnemyBar", kTop, {0.0f, -340.0f}, {600.0f, 44.0f},
                                       {0.9f, 0.25f, 0.25f, 1.0f});
    Engine::SceneObject& bar = BackOf(fill);
    AddText(bar, "EnemyBar Text", 34.0f, "ENEMIES LEFT");
    bar.AddComponent<Game::EnemyProgressBar>().image = Engine::Ref(fill);
    return bar;
}

// "get_ammo" and "lose_ammo" float the change up out of the energy panel and fade it.
std::shared_ptr<Engine::AnimationClip> ChangeClip(const std::string& name, float seconds) {
    auto clip = std::make_shared<Engine::AnimationClip>(name, false);
    clip->AddTrack(CustomKey("rise")).Add(0.0f, 0.0f).Add(seconds, kChangeRise);
    clip->AddTrack(CustomKey("alpha")).Add(0.0f, 1.0f).Add(seconds * 0.6f, 1.0f).Add(seconds, 0.0f);
    return clip;
}

std::shared_ptr<const Engine::AnimatorController> ChangeController() {
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>("EnergyChange");
        auto still = std::make_shared<Engine::AnimationClip>("still", true);
        still->AddTrack(CustomKey("alpha")).Add(0.0f, 0.0f);
        made->AddState("still", still);
        made->AddState("get_ammo", ChangeClip("get_ammo", 1.0f));
        made->AddState("lose_ammo", ChangeClip("lose_ammo", 1.0f));
        return made;
    }();
    return controller;
}

void AddEnergyChange(Engine::SceneObject& root, Game::PlayerStats& stats) {
    const glm::vec2 home{210.0f, -330.0f};
    Engine::SceneObject& panel = AddPanel(root, "EnergyChange", {0.0f, 1.0f}, home, {340, 90});
    Engine::UiText& text = AddText(panel, "EnergyChange Text", 70.0f);
    auto& rect = *panel.GetComponent<Engine::UiRect>();
    auto& animator = panel.AddComponent<Engine::Animator>(ChangeController());
    animator.BindProperty("", "rise", [&rect, home](float rise) {
        rect.anchoredPosition = home + glm::vec2(0.0f, rise);
    });
    animator.BindProperty("", "alpha", [&text](float alpha) {
        const bool gain = !text.text.empty() && text.text.front() == '+';
        text.color =
            gain ? glm::vec4(0.45f, 1.0f, 0.45f, alpha) : glm::vec4(1.0f, 0.35f, 0.3f, alpha);
    });
    auto& change = panel.AddComponent<Game::LabelEnergyChange>();
    change.stats = &stats;
    change.label = Engine::Ref(text);
    change.anim = Engine::Ref(animator);
}

Engine::SceneObject& AddBanner(Engine::SceneObject& root, const std::string& name,
                               const std::string& text, glm::vec4 colour) {
    Engine::SceneObject& banner =
        AddPanel(root, name, {0.5f, 0.62f}, {0.0f, 0.0f}, {940.0f, 260.0f}, kPanel);
    AddText(banner, name + " Text", 72.0f, text, colour);
    banner.SetActive(false);
    return banner;
}

Engine::Joystick& AddJoystick(Engine::SceneObject& root, glm::vec2 screen) {
    AddText(AddPanel(root, "StickHint", {0.5f, 0.0f}, {0.0f, 120.0f}, {1000.0f, 90.0f}),
            "StickHint Text", 44.0f, "Touch here and drag to run", {0.3f, 0.2f, 0.12f, 0.85f});
    // No rectangle of its own: the view then covers the window, as the joystick's pixels do.
    Engine::SceneObject& object = root.Scene().CreateObject("Joystick", &root.GetTransform());
    auto& joystick = object.AddComponent<Engine::Joystick>();
    joystick.screenSize = screen;
    joystick.radius = screen.y * 0.09f;
    object.AddComponent<Engine::JoystickView>().joystick = Engine::Ref(joystick);
    return joystick;
}

}  // namespace

ArenaInterface AddArenaInterface(Engine::SceneObject& canvas, Content& content, glm::vec2 screen) {
    auto& stats = content.assets.Get<Game::PlayerStats>("PlayerStats");
    AddLevelBar(canvas, content.assets.Get<Game::LevelSettings>("LevelSettings"));
    Engine::SceneObject& enemyBar = AddEnemyBar(canvas);
    Engine::SceneObject& root = canvas.Scene().CreateObject("ArenaUI", &canvas.GetTransform());
    root.AddComponent<Engine::UiRect>().SetStretch();
    auto& ammo = root.AddComponent<Game::LabelAmmo>();
    ammo.stats = &stats;
    ammo.label = Engine::Ref(
        AddCaptioned(root, "ENERGY", {0.0f, 1.0f}, {210.0f, -130.0f}, {0.5f, 0.9f, 1.0f, 1.0f}));
    auto& score = root.AddComponent<Game::LabelScore>();
    score.stats = &stats;
    score.label = Engine::Ref(
        AddCaptioned(root, "MONEY", {1.0f, 1.0f}, {-210.0f, -130.0f}, {1.0f, 0.86f, 0.3f, 1.0f}));
    AddEnergyChange(root, stats);
    Engine::Joystick& joystick = AddJoystick(root, screen);
    Engine::SceneObject& cleared =
        AddBanner(root, "Cleared", "LEVEL CLEARED!\nRun to the EXIT", {0.45f, 1.0f, 0.5f, 1.0f});
    Engine::SceneObject& lost =
        AddBanner(root, "Lost", "OUT OF ENERGY!\nMerge more food", {1.0f, 0.4f, 0.35f, 1.0f});
    return {root, joystick, enemyBar, cleared, lost};
}

}  // namespace App
