#include "app/scenes/phase_cycle.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/scenes/arena_feedback.h"
#include "app/scenes/scene_parts.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/keyframe_track.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_rig.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "game/characters/characters.h"
#include "game/flow/transition_events.h"
#include "game/flow/trigger_zone.h"
#include "game/indicators/direction_indicator.h"
#include "game/shooting/gun_system.h"
#include "game/shooting/targeting_system.h"
#include "game/spawning/enemy_spawner.h"
#include "game/stats/player_stats.h"

namespace App {
namespace {

using Engine::TrackProperty;
using State = Game::TransitionEvents::State;

constexpr float kMoveSeconds = 1.5f;
constexpr glm::vec3 kGridSunk{0.0f, -2.5f, 0.0f};
constexpr glm::vec3 kTransitionHigh{0.0f, 24.0f, -44.0f};
constexpr glm::vec3 kTransitionLow{0.0f, 18.0f, -36.0f};
// The arena camera looks ahead of the chef from high behind him, so that he stands in the lower
// middle of the picture and the ground as far as the farthest spawn in front of him lies below
// the top bars in every window shape.
constexpr glm::vec3 kLookAhead{0.0f, 0.0f, 4.0f};
constexpr glm::vec3 kBehind{0.0f, 16.0f, -11.0f};
// A portrait window's pose, farther back, lower and looking behind the chef: six units below
// him the ground still lies above the lowest third of a 9:16 or 9:21 window, where the thumb
// holds the stick, and the spawns ahead of him, near and far, stay below the top bars.
constexpr glm::vec3 kFartherBehind{0.0f, 11.0f, -17.0f};
constexpr glm::vec3 kLookBehind{0.0f, 0.0f, -3.0f};

struct Cameras {
    Engine::CameraRig& rig;
    CameraShake& shake;
    Engine::VirtualCamera& grid;
    Engine::VirtualCamera& player;
    Engine::VirtualCamera& transition;
};

Engine::VirtualCamera& AddView(Engine::SceneObject& parent, const std::string& name, glm::vec3 eye,
                               glm::vec3 target, float fieldOfView) {
    Engine::SceneObject& object = parent.Scene().CreateObject(name, &parent.GetTransform());
    object.GetTransform().Position(eye);
    object.GetTransform().LookAt(target);
    auto& view = object.AddComponent<Engine::VirtualCamera>();
    view.fieldOfView = fieldOfView;
    return view;
}

Cameras AddCameras(Engine::SceneObject& presentation, Engine::Transform& player) {
    Engine::SceneObject& eye = presentation.Scene().CreateObject("Main Camera");
    eye.Tag("MainCamera");
    auto& camera = eye.AddComponent<Engine::Camera>();
    camera.FieldOfView(50.0f);
    // Phones taller than 9:16 see more above and below, never less of the board's sides.
    camera.narrowestAspect = 9.0f / 16.0f;
    auto& rig = eye.AddComponent<Engine::CameraRig>();
    rig.blendTime = 1.2f;
    // After the rig, so that its offset lies over the rig's pose.
    CameraShake& shake = eye.AddComponent<CameraShake>();
    const glm::vec3 board = kGridPosition + glm::vec3(1.5f, 0.0f, 1.5f);
    Engine::VirtualCamera& grid =
        AddView(presentation, "GridCam", board + glm::vec3(0, 8.4f, -5.8f),
                board + glm::vec3(0, 0.6f, -0.3f), 50.0f);
    auto& shaped = grid.Object().AddComponent<ShapedFieldOfView>();
    shaped.view = Engine::Ref(grid);
    Engine::VirtualCamera& follow = AddView(presentation, "PlayerCam", kBehind, kLookAhead, 60.0f);
    follow.follow = Engine::Ref(player);
    follow.followOffset = kBehind;
    auto& shapedFollow = follow.Object().AddComponent<ShapedFollow>();
    shapedFollow.portrait = {kFartherBehind, kLookBehind};
    shapedFollow.landscape = {kBehind, kLookAhead};
    shapedFollow.view = Engine::Ref(follow);
    Engine::VirtualCamera& transition =
        AddView(presentation, "TransitionCam", kTransitionHigh, {0, 0, -16}, 55.0f);
    return {rig, shake, grid, follow, transition};
}

// A key of the grid's move: its size (1 whole, kPacked put away) and where it stands (home, or
// sunk under the kitchen floor).
struct GridPose {
    float time;
    float scale;
    glm::vec3 offset;
};

// The grid shrinks about the middle of its table's foot, so that every part of it (frame,
// tiles, items and bin) stays above the floor and leaves or arrives at the same moment.
constexpr glm::vec3 kBoardMiddle{1.5f, 0.0f, 1.5f};
constexpr float kPacked = 0.001f;

void AddGridTracks(Engine::AnimationClip& clip, std::initializer_list<GridPose> poses) {
    // One track filled before the next is added: adding may move the tracks already made.
    Engine::KeyframeTrack& position = clip.AddTrack({"Grid", TrackProperty::LOCAL_POSITION, ""});
    for (const GridPose& pose : poses)
        position.Add(pose.time, kGridPosition + pose.offset + (1.0f - pose.scale) * kBoardMiddle);
    Engine::KeyframeTrack& scale = clip.AddTrack({"Grid", TrackProperty::LOCAL_SCALE, ""});
    for (const GridPose& pose : poses)
        scale.Add(pose.time, glm::vec3(pose.scale));
}

std::shared_ptr<Engine::AnimationClip> PhaseClip(const std::string& name, bool moving,
                                                 float mergeUi, float arenaUi,
                                                 std::initializer_list<GridPose> grid) {
    auto clip = std::make_shared<Engine::AnimationClip>(name, !moving);
    clip->Length(moving ? kMoveSeconds : 1.0f);
    clip->AddTrack(CustomKey("mergeUi")).Add(0.0f, mergeUi);
    clip->AddTrack(CustomKey("arenaUi")).Add(0.0f, arenaUi);
    AddGridTracks(*clip, grid);
    if (moving) {
        clip->AddTrack({"TransitionCam", TrackProperty::LOCAL_POSITION, ""})
            .Add(0.0f, kTransitionHigh)
            .Add(kMoveSeconds, kTransitionLow);
    }
    return clip;
}

// Into the arena the grid swells a little and shrinks away whole while the camera is still
// near, then goes under the floor; on the way back it comes up put away and grows to its size
// as the camera turns to it.
std::shared_ptr<const Engine::AnimatorController> PhaseController() {
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>("Phases");
        const glm::vec3 home{0.0f};
        made->AddState("grid", PhaseClip("grid", false, 1, 0, {{0.0f, 1.0f, home}}));
        made->AddState("grid_out", PhaseClip("grid_out", true, 0, 0,
                                             {{0.0f, 1.0f, home},
                                              {0.15f, 1.06f, home},
                                              {0.55f, kPacked, home},
                                              {kMoveSeconds, kPacked, kGridSunk}}));
        made->AddState("shoot", PhaseClip("shoot", false, 0, 1, {{0.0f, kPacked, kGridSunk}}));
        made->AddState("shoot_out", PhaseClip("shoot_out", true, 0, 0,
                                              {{0.0f, kPacked, kGridSunk},
                                               {0.8f, kPacked, home},
                                               {1.3f, 1.05f, home},
                                               {kMoveSeconds, 1.0f, home}}));
        return made;
    }();
    return controller;
}

ShowOnArrival& AddArrival(const Cameras& cameras, Engine::VirtualCamera& view,
                          std::initializer_list<Engine::SceneObject*> shown) {
    // On the camera's object after its rig, so that it reads the rig's pose of the same frame.
    auto& arrival = cameras.rig.Object().AddComponent<ShowOnArrival>();
    for (Engine::SceneObject* object : shown)
        arrival.shown.emplace_back(*object);
    arrival.rig = Engine::Ref(cameras.rig);
    arrival.view = Engine::Ref(view);
    return arrival;
}

Engine::Animator& AddPresentationAnimator(Engine::SceneObject& presentation,
                                          const PhaseParts& parts, const Cameras& cameras) {
    auto& animator = presentation.AddComponent<Engine::Animator>(PhaseController());
    ShowOnArrival& merge = AddArrival(cameras, cameras.grid, {&parts.merge.root});
    // The enemy bar stands on the canvas beside the arena's interface but comes and goes with it.
    ShowOnArrival& arena =
        AddArrival(cameras, cameras.player, {&parts.arena.root, &parts.arena.enemyBar});
    animator.BindProperty("", "mergeUi", [&merge](float on) { merge.Want(on > 0.5f); });
    animator.BindProperty("", "arenaUi", [&arena](float on) { arena.Want(on > 0.5f); });
    return animator;
}

std::vector<const Engine::AudioClip*> Tracks(const std::vector<const Engine::AudioClip*>& from) {
    // Content made without its sounds (a test's) leaves the lists empty, but a phase still needs
    // a track to draw: silence.
    return from.empty() ? std::vector<const Engine::AudioClip*>{nullptr} : from;
}

// The arena's own parts run only in the arena.
void ArmPlayer(const PlayerCharacter& player, bool armed) {
    player.character.SetEnabled(armed);
    player.targeting.SetEnabled(armed);
    player.gun.SetEnabled(armed);
}

// The listeners keep copies of the parts' references: the part lists die with the build.
void WireArenaOpening(Game::TransitionEvents& cycle, const PhaseParts& parts) {
    // The arena's interface, the enemy bar with it, comes once the camera is there.
    cycle.onShootingStart.AddPersistentListener([fight = parts.fight] {
        ArmPlayer(fight.player, true);
        fight.spawner.ActivateEnemies();
        fight.player.targeting.ActivatePlayer();
    });
    cycle.onShootingOut.AddPersistentListener([fight = parts.fight, hud = parts.arena, &cycle] {
        fight.spawner.DisableEnemies();
        fight.player.targeting.DisablePlayer();
        ArmPlayer(fight.player, false);
        cycle.ResetPlayerPosition();
        fight.finish.Object().SetActive(false);
        hud.enemyBar.SetActive(false);
        hud.clearedBanner.SetActive(false);
        hud.lostBanner.SetActive(false);
    });
    cycle.onGridStart.AddPersistentListener(
        [player = parts.fight.player] { ArmPlayer(player, false); });
}

void WireArenaEnds(Game::TransitionEvents& cycle, Content& content, const PhaseParts& parts) {
    Arena& fight = parts.fight;
    fight.spawner.onLevelCleared.AddPersistentListener([fight, hud = parts.arena] {
        fight.finish.Object().SetActive(true);
        hud.clearedBanner.SetActive(true);
    });
    fight.finish.onEnter.AddPersistentListener(Engine::Ref(cycle),
                                               [&cycle] { cycle.PlayerEntered(); });
    fight.player.gun.onAmmoEmpty.AddPersistentListener([hud = parts.arena, &content] {
        hud.lostBanner.SetActive(true);
        PlayEffect(content, "SfxLost");
    });
    fight.player.gun.onTransition.AddPersistentListener(Engine::Ref(cycle),
                                                        [&cycle] { cycle.ShootOut(); });
    parts.merge.action.onClick.AddPersistentListener(Engine::Ref(cycle), [&cycle] {
        if (cycle.state == State::GRID)
            cycle.GridOut();
    });
}

}  // namespace

void ShowOnArrival::Want(bool on) {
    wanted_ = on;
    if (on)
        return;
    for (const Engine::Ref<Engine::SceneObject>& object : shown) {
        if (Engine::SceneObject* hidden = object.TryGet())
            hidden->SetActive(false);
    }
}

bool ShowOnArrival::Arrived() const {
    return rig && view && rig->ActiveCamera() == view && !rig->IsBlending();
}

void ShowOnArrival::OnAfterUpdate() {
    if (!wanted_ || !Arrived())
        return;
    for (const Engine::Ref<Engine::SceneObject>& object : shown) {
        if (Engine::SceneObject* shownNow = object.TryGet(); shownNow && !shownNow->ActiveSelf())
            shownNow->SetActive(true);
    }
}

void ShapedFieldOfView::OnUpdate() {
    const auto* ui = World().GetSystem<Engine::UiSystem>();
    if (!view || !ui)
        return;
    const glm::ivec2 screen = ui->ScreenSize();
    if (screen.x <= screen.y) {
        view->fieldOfView = portrait;
        return;
    }
    // Narrower than 16:9, the view widens so that the board shrinks into what the shop's and
    // FIGHT!'s columns (of a fixed width on the canvas) leave of the width, as a share of the
    // canvas's height: 1080 units, or more where the canvas keeps 1920 units of width.
    const float aspect = static_cast<float>(screen.x) / static_cast<float>(std::max(1, screen.y));
    const float height = std::max(1080.0f, 1920.0f / aspect);
    const float room = std::max(1.0f, aspect * height - kColumnUnits) / height;
    const float widen = std::max(1.0f, (kWidestShape * 1080.0f - kColumnUnits) / 1080.0f / room);
    view->fieldOfView =
        glm::degrees(2.0f * std::atan(std::tan(glm::radians(landscape) * 0.5f) * widen));
}

void ShapedFollow::OnUpdate() {
    const auto* ui = World().GetSystem<Engine::UiSystem>();
    if (!view || !ui)
        return;
    const glm::ivec2 screen = ui->ScreenSize();
    const Pose& pose = screen.x < screen.y ? portrait : landscape;
    if (view->followOffset == pose.offset)
        return;
    view->followOffset = pose.offset;
    // The pose's own transform turns once, to face the point from where it now stands.
    Engine::Transform& transform = view->GetTransform();
    transform.Position(pose.offset);
    transform.LookAt(pose.lookAt);
}

Game::TransitionEvents& AddPhaseCycle(Engine::SceneObject& presentation, Content& content,
                                      const PhaseParts& parts) {
    const Cameras cameras = AddCameras(presentation, parts.fight.player.object.GetTransform());
    Engine::Animator& animator = AddPresentationAnimator(presentation, parts, cameras);
    auto& damage = cameras.shake.Object().AddComponent<ShakeOnDamage>();
    damage.stats = &content.assets.Get<Game::PlayerStats>("PlayerStats");
    damage.shake = Engine::Ref(cameras.shake);
    auto& cycle = presentation.AddComponent<Game::TransitionEvents>();
    cycle.gridCam = Engine::Ref(cameras.grid);
    cycle.playerCam = Engine::Ref(cameras.player);
    cycle.TransitionCam = Engine::Ref(cameras.transition);
    cycle.animator = Engine::Ref(animator);
    cycle.gridMusic = Tracks(content.gridTracks);
    cycle.shootMusic = Tracks(content.arenaTracks);
    cycle.stats = &content.assets.Get<Game::PlayerStats>("PlayerStats");
    animator.onStateEnded.AddPersistentListener(Engine::Ref(cycle),
                                                [&cycle](const std::string& ended) {
                                                    if (ended == "grid_out")
                                                        cycle.SetState(State::SHOOT);
                                                    else if (ended == "shoot_out")
                                                        cycle.SetState(State::GRID);
                                                });
    WireArenaOpening(cycle, parts);
    WireArenaEnds(cycle, content, parts);
    return cycle;
}

}  // namespace App
