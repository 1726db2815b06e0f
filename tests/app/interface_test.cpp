/*
 * Checks the interface of both phases as the player sees it: where its parts lie in windows of
 * many shapes, when they come and go between the phases, and how they answer purchases, merges,
 * hits and money. The layout tests take interface rectangles from a fresh layout and project mesh
 * bounds through the main camera, so that both can be compared in window pixels. The feedback
 * tests raise an event or change a value, then step time past the effect's length to see it end.
 * Most set-up goes through GameStart and EnterArena, and a rectangle once read does not follow
 * later movement.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/arena.h"
#include "app/scenes/arena_feedback.h"
#include "app/scenes/arena_interface.h"
#include "app/scenes/boss_bar.h"
#include "app/scenes/effect_templates.h"
#include "app/scenes/merge_feedback.h"
#include "app/scenes/new_item_card.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/input/joystick.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/characters/characters.h"
#include "game/enemies/input_ai.h"
#include "game/flow/transition_events.h"
#include "game/grid/grid_spacer.h"
#include "game/grid/slot_detector.h"
#include "game/grid/slot_item.h"
#include "game/indicators/direction_indicator.h"
#include "game/levels/enemy_preset.h"
#include "game/levels/level_settings.h"
#include "game/pickups/pickup_money.h"
#include "game/spawning/enemy_spawner.h"
#include "game/stats/player_stats.h"
#include "integration_start.h"
#include "toolkit/audio/sound_so.h"

namespace {

using AppTest::GameStart;

// From the merge phase into a settled arena: the camera's blend in (1.2 s), by which its
// interface has come, and a moment of play.
void EnterArena(GameStart& start, App::GameScene& game) {
    // A frame in the merge phase comes first, so that the change of state meets a scene that has
    // already run.
    start.Step();
    // Sets the arena state directly; the tests that watch the way into the arena frame by frame
    // call GridOut() instead.
    game.cycle.SetState(Game::TransitionEvents::State::SHOOT);
    start.Step(100);
}

// A window size to test. `name` ends up in the name of the parameterised test, so it has to be
// unique and made of letters, digits or underscores.
struct Shape {
    const char* name;
    glm::ivec2 pixels;
};

// Portrait phones from 9:16 to 9:21 and landscape windows from 16:9 to 4:3.
const Shape kShapes[] = {{"Phone9x16", {540, 960}},  {"Phone9x19", {540, 1140}},
                         {"Phone9x20", {540, 1200}}, {"Phone9x21", {450, 1050}},
                         {"Wide16x9", {960, 540}},   {"Wide16x9Large", {1280, 720}},
                         {"Wide4x3", {960, 720}}};

// A named snapshot of a rectangle in window pixels. The name is there for the failure messages,
// and the rectangle stays as it was when the object moves on.
struct Placed {
    std::string name;
    Engine::PixelRect rect;
};

// The window rectangles of those objects that are shown, from a fresh layout.
std::vector<Placed> Shown(GameStart& start, const std::vector<Engine::SceneObject*>& objects) {
    start.ui.RaycastAll(glm::vec2(0.0f));
    std::vector<Placed> shown;
    for (Engine::SceneObject* object : objects) {
        // Hidden objects are left out without a word, so a caller that needs them all has to
        // compare the count. A shown object must carry a UiRect.
        if (object->ActiveInHierarchy())
            shown.push_back({object->Name(), object->GetComponent<Engine::UiRect>()->WorldRect()});
    }
    return shown;
}

// Calls `visit` with every corner, in world space, of the bounds of the meshes on `object` and
// its children.
template <class Visit>
void ForEachCorner(Engine::SceneObject& object, Visit&& visit) {
    // A stack in place of recursion. The order of the visits is of no matter to the callers here,
    // which only gather minima and maxima.
    std::vector<Engine::SceneObject*> pending = {&object};
    while (!pending.empty()) {
        Engine::SceneObject& at = *pending.back();
        pending.pop_back();
        // Children are queued before the object itself is judged, so a parent without a mesh still
        // leads to the meshes below it.
        for (Engine::Transform* child : at.GetTransform().Children())
            pending.push_back(&child->Object());
        const auto* renderer = at.GetComponent<Engine::MeshRenderer>();
        if (renderer == nullptr || !renderer->Mesh() || !at.ActiveInHierarchy())
            continue;
        const Engine::Bounds bounds = renderer->Mesh()->ComputeBounds();
        const glm::mat4 toWorld = at.GetTransform().LocalToWorld();
        // The three low bits of `corner` choose between min and max on x, y and z. Corner 5,
        // binary 101, takes max.x, min.y and max.z.
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local{corner & 1 ? bounds.max.x : bounds.min.x,
                                  corner & 2 ? bounds.max.y : bounds.min.y,
                                  corner & 4 ? bounds.max.z : bounds.min.z};
            // The corners are moved one by one, with w = 1 so that the translation applies. A
            // turned object is thus measured by its turned box, which can reach further than the
            // mesh.
            visit(glm::vec3(toWorld * glm::vec4(local, 1)));
        }
    }
}

// The window rectangle around what the main camera sees of the meshes on `object` and its
// children.
Engine::PixelRect Projected(Engine::SceneObject& object) {
    const Engine::Ref<Engine::Camera> camera = Engine::Camera::Main();
    // Starts inside out, so that the first corner sets both ends. If no mesh is shown it stays so,
    // and its size is negative: Overlap then finds it clear of everything.
    Engine::PixelRect rect{glm::vec2(1e9f), glm::vec2(-1e9f)};
    ForEachCorner(object, [&](const glm::vec3& world) {
        // The depth is dropped here, so the result has a meaning only for objects in front of the
        // camera.
        const glm::vec2 pixel(camera->WorldToScreen(world));
        rect.min = glm::min(rect.min, pixel);
        rect.max = glm::max(rect.max, pixel);
    });
    return rect;
}

// The highest point of the meshes on `object` and its children.
float Top(Engine::SceneObject& object) {
    // Stays at this low value when no mesh is shown, which puts a hidden object below any floor it
    // is compared with.
    float top = -1e9f;
    ForEachCorner(object, [&](const glm::vec3& world) { top = std::max(top, world.y); });
    return top;
}

// Shared edges count as inside, and no slack is given. A caller that wants some widens `outer`
// itself.
bool Inside(const Engine::PixelRect& inner, const Engine::PixelRect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

// Half a pixel of tolerance, so that rounding does not turn parts that merely touch into an
// overlap or push one out of the window.
constexpr float kSlack = 0.5f;

// Measures the area the two share; a gap makes its width or height negative. Both have to exceed
// the slack: spans of 0 to 100 and 99.7 to 200 share 0.3 pixels and count as apart.
bool Overlap(const Engine::PixelRect& a, const Engine::PixelRect& b) {
    const float wide = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
    const float high = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    return wide > kSlack && high > kSlack;
}

// `least` keeps the check from passing because parts were hidden: the callers give the number of
// parts they asked for. In a window 540 wide a right edge may reach 540.5.
void ExpectApartAndInside(const std::vector<Placed>& shown, glm::ivec2 window, std::size_t least) {
    EXPECT_GE(shown.size(), least);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Engine::PixelRect& a = shown[i].rect;
        EXPECT_TRUE(a.min.x >= -kSlack && a.min.y >= -kSlack &&
                    a.max.x <= static_cast<float>(window.x) + kSlack &&
                    a.max.y <= static_cast<float>(window.y) + kSlack)
            << shown[i].name << " leaves the window";
        // Starts after `i`, so a pair is compared once and no part with itself.
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(Overlap(a, shown[j].rect))
                << shown[i].name << " overlaps " << shown[j].name;
    }
}

// Compares one rectangle with the others but not with the window, for things that may reach the
// window's sides.
void ExpectApart(const Placed& one, const std::vector<Placed>& others) {
    for (const Placed& other : others)
        EXPECT_FALSE(Overlap(one.rect, other.rect)) << one.name << " overlaps " << other.name;
}

// Only carries the parameter. The tests build their own GameStart, because the window's size has
// to be known when it is constructed.
class WindowShapeTest : public ::testing::TestWithParam<Shape> {};

TEST_P(WindowShapeTest, TheMergePhaseKeepsItsPartsApartAndInTheWindow) {
    GameStart start(true, false, GetParam().pixels);
    App::GameScene& game = start.Game();
    start.Step();
    // Two purchases move the tutorial on to its merge hint; then a refused one shows its line.
    start.Tap(game.buyFood.Object().Name());
    start.Tap(game.buyFood.Object().Name());
    // An empty purse makes the next purchase fail, which brings up the refusal line that is
    // measured below.
    game.grid.stats->score = 0;
    start.Tap(game.buyDrink.Object().Name());
    game.action.Object().SetActive(true);  // as the tutorial's last step shows it
    start.Step();
    const std::vector<Engine::SceneObject*> parts = {
        &start.Find("Power"),        &start.Find("LevelBar"),         &start.Find("Money"),
        &start.Find("MergeHint"),    &start.Find("Settings Backing"), &game.buyFood.Object(),
        &game.buyDrink.Object(),     &game.action.Object(),           &start.Find("Refusal"),
        &start.Find("Pause Button"), &start.Find("Sell Slot")};
    const std::vector<Placed> shown = Shown(start, parts);
    // The least is the full number of parts, so one that failed to appear fails the test instead
    // of going unmeasured.
    ExpectApartAndInside(shown, GetParam().pixels, parts.size());
    // The board as the grid camera shows it (a phone's may touch the window's sides) is clear of
    // every part, and the sell bin stands within its slot.
    ExpectApart({"Board", Projected(start.Find("Board"))}, shown);
    const Engine::PixelRect slot =
        start.Find("Sell Slot").GetComponent<Engine::UiRect>()->WorldRect();
    EXPECT_TRUE(Inside(Projected(game.bin.bin.Object()), slot)) << "the bin leaves its slot";
}

// A landscape window's board spans most of its height, a 4:3 screen's as a wide one's, so that
// its items are large enough to pick out and drag.
TEST(LandscapeBoard, SpansMostOfTheWindowsHeight) {
    for (const glm::ivec2 window : {glm::ivec2(960, 540), glm::ivec2(1024, 768)}) {
        GameStart start(true, false, window);
        start.Step(5);
        const Engine::PixelRect board = Projected(start.Find("Board"));
        // The board's width is held against the window's height: more than 324 pixels at 960 x
        // 540, and more than 460.8 at 1024 x 768.
        EXPECT_GT(board.max.x - board.min.x, 0.6f * static_cast<float>(window.y))
            << window.x << " x " << window.y;
    }
}

TEST_P(WindowShapeTest, TheArenaKeepsItsPartsApartAndInTheWindow) {
    GameStart start(true, false, GetParam().pixels);
    App::GameScene& game = start.Game();
    EnterArena(start, game);
    Engine::SceneObject& cleared = start.Find("Cleared");
    // Shown by hand, so that the banner can be measured without a level being won first.
    cleared.SetActive(true);
    // Gives the banner time to tuck under the top bars. Its resting place is what has to be clear
    // of the other parts, not its first position.
    start.test.StepSeconds(2.0f);
    const std::vector<Engine::SceneObject*> parts = {&start.Find("ENERGY"),
                                                     &start.Find("MONEY"),
                                                     &start.Find("LevelBar"),
                                                     &start.Find("EnemyBar"),
                                                     &start.Find("EnergyChange"),
                                                     &start.Find("StickHint"),
                                                     &cleared,
                                                     &start.Find("Arena Pause Button")};
    ExpectApartAndInside(Shown(start, parts), GetParam().pixels, parts.size());
}

// Through the arena camera: the ground and an enemy's height at every spawn distance around the
// chef, and the exit once the chef is that far from it, lie off the window or clear of every
// interface rectangle.
TEST_P(WindowShapeTest, TheArenaHudHidesNoSpawnPointEnemyInReachOrTheExit) {
    const glm::ivec2 window = GetParam().pixels;
    GameStart start(true, false, window);
    App::GameScene& game = start.Game();
    start.Step();
    game.cycle.SetState(Game::TransitionEvents::State::SHOOT);
    start.test.StepSeconds(3.0f);
    // The run hint over the stick is left out: it goes at the first touch.
    const std::vector<Engine::SceneObject*> parts = {
        &start.Find("ENERGY"),   &start.Find("MONEY"),        &start.Find("LevelBar"),
        &start.Find("EnemyBar"), &start.Find("EnergyChange"), &start.Find("Arena Pause Button")};
    const std::vector<Placed> hud = Shown(start, parts);
    ASSERT_FALSE(hud.empty());
    // Fails only for a point that the camera shows and a part covers. A point off the window
    // passes, since the interface is not what hides it.
    auto expectSeen = [&](const glm::vec3& world, const std::string& what) {
        // A z of zero or less means the point is not in front of the camera, and its x and y are
        // then of no use.
        const glm::vec3 screen = Engine::Camera::Main()->WorldToScreen(world);
        if (screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f ||
            screen.x > static_cast<float>(window.x) || screen.y > static_cast<float>(window.y))
            return;
        for (const Placed& part : hud) {
            EXPECT_FALSE(screen.x > part.rect.min.x && screen.x < part.rect.max.x &&
                         screen.y > part.rect.min.y && screen.y < part.rect.max.y)
                << part.name << " hides " << what;
        }
    };
    const glm::vec3 chef = game.player.GetTransform().Position();
    // Only the two ends of the range of spawn distances are walked, each as a full ring around the
    // chef.
    for (const float reach : {App::kSpawnNearest, App::kSpawnFarthest}) {
        for (int step = 0; step < 36; ++step) {
            const float angle = glm::radians(10.0f * static_cast<float>(step));
            // The ring lies flat on the ground with y up. Step 9 is 90 degrees, which puts the
            // point `reach` away along z.
            const glm::vec3 around = chef + reach * glm::vec3(std::cos(angle), 0, std::sin(angle));
            expectSeen(around, "the ground at " + std::to_string(step * 10) + " degrees");
            expectSeen(around + glm::vec3(0, 1.8f, 0), "an enemy at " + std::to_string(step * 10));
        }
    }
    // The chef that far in front of the exit, straight and aslant.
    for (const float side : {-6.0f, 0.0f, 6.0f}) {
        // A side of 6 puts the chef 6 units lower in x as well as the spawn distance lower in z,
        // so the aslant views are slightly further from the exit than the straight one.
        game.player.GetTransform().Position(App::kFinishPosition -
                                            glm::vec3(side, 0.0f, App::kSpawnFarthest));
        // The camera gets two frames to follow the chef before the exit is projected through it.
        start.Step(2);
        expectSeen(App::kFinishPosition, "the exit");
    }
}

// With the level cleared, from anywhere in the arena (as far from the exit as the walls let the
// chef go), the exit's label lies in the window clear of the top bars, or the sign that stands
// in for it does; and the arrow by the chef that points the way is in sight as well.
TEST_P(WindowShapeTest, TheOpenExitOrItsSignStaysClearOfTheTopBarsFromAnywhereInTheArena) {
    const glm::ivec2 window = GetParam().pixels;
    GameStart start(true, false, window);
    App::GameScene& game = start.Game();
    EnterArena(start, game);
    // Clears the arena of opponents, so that nothing interferes while the chef is put from place
    // to place.
    game.spawner.DisableEnemies();
    // Stands in for winning the level. The flag is set before the event is raised, so that a
    // listener that looks at it finds the level completed.
    game.spawner.levelCompleted = true;
    game.spawner.onLevelCleared.Invoke();
    start.test.StepSeconds(2.0f);  // long enough for the banner to tuck under the bars
    // The run hint too: a chef put in place has not touched the stick yet.
    const std::vector<Engine::SceneObject*> bars = {
        &start.Find("ENERGY"),   &start.Find("MONEY"),   &start.Find("LevelBar"),
        &start.Find("EnemyBar"), &start.Find("Cleared"), &start.Find("Arena Pause Button"),
        &start.Find("StickHint")};
    const std::vector<Placed> hud = Shown(start, bars);
    // A bar that was not shown could not cover anything, and the checks below would pass too
    // easily.
    ASSERT_EQ(hud.size(), bars.size());
    // The whole rectangle has to lie in the window, widened by the slack on each side, and must
    // not overlap a bar.
    auto inSight = [&](const Engine::PixelRect& rect) {
        if (!Inside(rect, {glm::vec2(-kSlack), glm::vec2(window) + kSlack}))
            return false;
        for (const Placed& bar : hud) {
            if (Overlap(rect, bar.rect))
                return false;
        }
        return true;
    };
    // Looked up on the scene itself, which gives null for a missing name where GameStart::Find
    // throws. With no sign the label alone has to be seen.
    Engine::SceneObject* sign = start.test.World().ActiveScene().Find("Exit Sign");
    Engine::SceneObject& label = start.Find("Finish Text");
    Engine::SceneObject& arrow = start.Find("Arrow");
    // Nearer to the exit than this the test expects nothing of the arrow.
    const float arrowShowsFrom =
        start.Find("Indicator").GetComponent<Game::DirectionIndicator>()->distTreshold;
    // Stays one unit short of the arena's half size, about as far as the walls let the chef go.
    const float edge = App::kArenaHalf - 1.0f;
    // Samples the floor every 8 units from the negative edge. The last row may stop short of the
    // positive edge, depending on the arena's size.
    for (float x = -edge; x <= edge; x += 8.0f) {
        for (float z = -edge; z <= edge; z += 8.0f) {
            const glm::vec3 at(x, 0.0f, z);
            const float distance = glm::distance(at, App::kFinishPosition);
            if (distance < 5.0f)
                continue;  // he would be walking into it
            game.player.GetTransform().Position(at);
            // The chef was moved outside the frame loop, so the camera, the sign and the arrow
            // need frames to catch up before they are measured.
            start.Step(2);
            start.ui.RaycastAll(glm::vec2(0.0f));  // lays the sign out where it now stands
            const std::string where = "from (" + std::to_string(x) + ", " + std::to_string(z) + ")";
            const glm::vec3 point =
                Engine::Camera::Main()->WorldToScreen(label.GetTransform().Position());
            const bool labelSeen = point.z > 0.0f && inSight({glm::vec2(point), glm::vec2(point)});
            const bool signSeen = sign != nullptr && sign->ActiveInHierarchy() &&
                                  inSight(sign->GetComponent<Engine::UiRect>()->WorldRect());
            EXPECT_TRUE(labelSeen || signSeen) << where << " the exit is out of sight";
            // The arrow is measured by its projected mesh bounds, as it stands in the world, while
            // the sign is measured by its interface rectangle.
            if (distance > arrowShowsFrom) {
                EXPECT_TRUE(arrow.ActiveInHierarchy()) << where;
                EXPECT_TRUE(inSight(Projected(arrow))) << where << " the arrow is hidden";
            }
        }
    }
}

// Runs the tests of WindowShapeTest once for each shape. The lambda puts the shape's name in place
// of an index, so a failure reads as .../Phone9x19.
INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapeTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArenaInterface, TheJoystickFollowsAResizedWindow) {
    GameStart start;
    App::GameScene& game = start.Game();
    start.Step();
    start.Resize({1280, 720});
    // Resize() changes only the stored size and the interface's; the joystick takes the new one
    // over in the next frame.
    start.Step();
    EXPECT_EQ(game.joystick.screenSize, glm::vec2(1280.0f, 720.0f));
    // The radius is a share of the new width, 1280, so it has to change along with the screen
    // size.
    EXPECT_FLOAT_EQ(game.joystick.radius, 1280.0f * App::JoystickFit::kRadiusShare);
}

// Back from the arena the shop, FIGHT! and the rest of the merge interface come only once the
// board stands where the grid camera shows it, and then they do.
TEST(PhaseTransition, TheMergeInterfaceArrivesWithTheBoard) {
    GameStart start;
    App::GameScene& game = start.Game();
    EnterArena(start, game);
    game.cycle.ShootOut();
    Engine::SceneObject& merge = start.Find("MergeUI");
    Engine::SceneObject& board = start.Find("Board");
    // One entry for each frame: whether the interface was up, and where the board stood. The
    // resting place is known only at the end, so the frames are kept and judged afterwards.
    std::vector<std::pair<bool, Engine::PixelRect>> frames;
    for (int frame = 0; frame < 240; ++frame) {
        start.Step();
        frames.emplace_back(merge.ActiveInHierarchy(), Projected(board));
    }
    ASSERT_EQ(game.cycle.state, Game::TransitionEvents::State::GRID);
    // Without this the loop below could pass for having no frame to check.
    ASSERT_TRUE(frames.back().first) << "the merge interface never came back";
    const Engine::PixelRect settled = frames.back().second;
    for (std::size_t frame = 0; frame < frames.size(); ++frame) {
        const Engine::PixelRect& at = frames[frame].second;
        if (frames[frame].first) {
            // Adds up how far two opposite corners are from their final places, so a change of
            // size counts as well as a shift. Offsets of 0.8 and 1.0 pixels make 1.8 and pass.
            EXPECT_LT(glm::distance(at.min, settled.min) + glm::distance(at.max, settled.max), 2.0f)
                << "frame " << frame << ": the interface is up while the board is on its way";
        }
    }
}

// Into the arena, while a tile or an item of the grid can be seen (above the kitchen floor,
// which hides what goes under it, and bigger than a pixel), so can the board's frame.
TEST(PhaseTransition, TheBoardsFrameLeavesWithItsTilesAndItems) {
    GameStart start;
    App::GameScene& game = start.Game();
    start.Step();
    start.Tap(game.buyFood.Object().Name());
    start.Tap(game.buyDrink.Object().Name());
    const float floor = start.Find("Kitchen").GetTransform().Position().y;
    // Needs both a part above the floor and a size over a pixel each way. An object with no mesh
    // shown fails both, through the starting values of Top and Projected.
    auto seen = [floor](Engine::SceneObject& object) {
        const glm::vec2 size = Projected(object).Size();
        return Top(object) > floor && size.x > 1.0f && size.y > 1.0f;
    };
    Engine::SceneObject& board = start.Find("Board");
    std::vector<Engine::SceneObject*> slots;
    // The grid's slots are named Slot 0 to Slot 15. Find throws if one is missing, so a renamed
    // slot cannot drop out of the test unseen.
    for (int i = 0; i < 16; ++i)
        slots.push_back(&start.Find("Slot " + std::to_string(i)));
    game.cycle.GridOut();
    int framesWithTiles = 0;
    for (int frame = 0; frame < 120; ++frame) {
        start.Step();
        // Taken once before the slots are looked at, so all slots of a frame are held against the
        // same view of the board.
        const bool frameSeen = seen(board);
        bool tilesSeen = false;
        for (Engine::SceneObject* slot : slots) {
            if (!seen(*slot))
                continue;
            tilesSeen = true;
            EXPECT_TRUE(frameSeen)
                << "frame " << frame << ": " << slot->Name() << " floats with no board under it";
        }
        // Counts frames, not slots, to prove below that the loop really had tiles in sight to
        // check.
        framesWithTiles += tilesSeen ? 1 : 0;
    }
    EXPECT_GT(framesWithTiles, 0);
}

// Into the arena the energy and money panels, the enemy bar, the stick and the pause button come
// together, and only once the camera has reached the chef; on the way out they go at once.
TEST(PhaseTransition, TheArenaInterfaceArrivesWithTheArenaCamera) {
    GameStart start;
    App::GameScene& game = start.Game();
    start.Step();
    game.cycle.GridOut();
    Engine::SceneObject& hud = start.Find("ArenaUI");
    Engine::SceneObject& enemyBar = start.Find("EnemyBar");
    std::vector<std::pair<bool, glm::vec2>> frames;
    for (int frame = 0; frame < 200; ++frame) {
        start.Step();
        // Holds in each frame, hidden or shown, so the enemy bar has to come in the very frame in
        // which the rest does.
        EXPECT_EQ(enemyBar.ActiveInHierarchy(), hud.ActiveInHierarchy()) << "frame " << frame;
        const glm::vec3 chef = game.player.GetTransform().Position();
        // With no input the chef is not steered, so his place on the screen tells whether the
        // camera has settled.
        frames.emplace_back(hud.ActiveInHierarchy(),
                            glm::vec2(Engine::Camera::Main()->WorldToScreen(chef)));
    }
    ASSERT_EQ(game.cycle.state, Game::TransitionEvents::State::SHOOT);
    ASSERT_TRUE(frames.back().first) << "the arena's interface never came";
    const glm::vec2 settled = frames.back().second;
    for (std::size_t frame = 0; frame < frames.size(); ++frame) {
        if (frames[frame].first) {
            // Frames with the interface hidden are not judged; those with it up must have the chef
            // within a pixel of his last place.
            EXPECT_LT(glm::distance(frames[frame].second, settled), 1.0f)
                << "frame " << frame << ": the interface is up while the camera is on its way";
        }
    }
    game.cycle.ShootOut();
    // One frame is all the interface gets to go, unlike its arrival, which waits for the camera.
    start.Step();
    EXPECT_FALSE(hud.ActiveInHierarchy());
    EXPECT_FALSE(enemyBar.ActiveInHierarchy());
}

// A finger put down on the lower half while the camera is still on its way is the stick's once
// the stick has come, without being lifted: the stick stands where the finger rests, and a drag
// from there runs the chef.
TEST(PhaseTransition, AFingerDownBeforeTheStickComesTakesItOnArrival) {
    GameStart start;
    App::GameScene& game = start.Game();
    start.Step();
    game.cycle.SetState(Game::TransitionEvents::State::SHOOT);
    // Has to end before the camera's blend does; the assertion below checks that it did.
    start.Step(10);
    Engine::SceneObject& hud = start.Find("ArenaUI");
    ASSERT_FALSE(hud.ActiveInHierarchy()) << "the camera is still on its way";
    Engine::InputState state;
    // The middle of the 540 pixel width and, with y pointing up, well within the lower half.
    state.pointer.position = {270.0f, 200.0f};
    state.pointer.buttons[0].Press();
    // Fed once with no release after it, so the finger stays down through all the frames that
    // follow.
    start.input.Feed(state);
    // Stops in the first frame that shows the interface, or after 120. The assertion after it
    // tells the two endings apart.
    for (int frame = 0; frame < 120 && !hud.ActiveInHierarchy(); ++frame)
        start.Step();
    ASSERT_TRUE(hud.ActiveInHierarchy());
    // One more frame lets the stick, now active, find the finger that is already down.
    start.Step();
    ASSERT_TRUE(game.joystick.IsHeld());
    EXPECT_EQ(game.joystick.Centre(), state.pointer.position);
    const glm::vec3 from = game.player.GetTransform().Position();
    // The same state is carried on with no release, so the drag belongs to the finger that took
    // the stick.
    state.NextFrame();
    // A full radius to the right is the whole travel of the stick, so a direction of more than 0.8
    // along x can be asked for.
    state.pointer.position.x += game.joystick.radius;
    start.input.Feed(state);
    start.Step(30);
    EXPECT_GT(game.joystick.Direction().x, 0.8f);
    EXPECT_GT(glm::distance(game.player.GetTransform().Position(), from), 1.0f);
}

TEST(ArenaInterface, TheRunHintLeavesOnceThePlayerHoldsTheStick) {
    GameStart start;
    App::GameScene& game = start.Game();
    EnterArena(start, game);
    Engine::SceneObject& hint = start.Find("StickHint");
    ASSERT_TRUE(hint.ActiveInHierarchy());
    Engine::InputState state;
    state.pointer.position = {270.0f, 200.0f};
    state.pointer.buttons[0].Press();
    start.input.Feed(state);
    start.Step(2);
    // Asks for the hint's own switch: hiding its parent would not do, as the rest of the arena's
    // interface has to stay.
    EXPECT_FALSE(hint.ActiveSelf());
}

TEST(ArenaInterface, TheEnemyBarCountsTheEnemiesLeft) {
    GameStart start;
    App::GameScene& game = start.Game();
    EnterArena(start, game);
    ASSERT_TRUE(game.spawner.level.has_value());
    // The level's preset list has one entry for each enemy to come, so with none beaten yet its
    // length is the number on the bar.
    const auto presets = game.spawner.level->presetList.size();
    const auto& label = *start.Find("EnemyBar Text").GetComponent<Engine::UiText>();
    EXPECT_EQ(label.text, "ENEMIES LEFT " + std::to_string(presets));
}

TEST(ArenaInterface, TheClearedBannerTucksUnderTheTopBarsAfterAMoment) {
    GameStart start;
    App::GameScene& game = start.Game();
    EnterArena(start, game);
    Engine::SceneObject& cleared = start.Find("Cleared");
    cleared.SetActive(true);
    // A single frame, so that the banner is caught before it tucks.
    start.Step();
    auto& banner = *cleared.GetComponent<App::TuckingBanner>();
    EXPECT_FALSE(banner.Tucked());
    start.test.StepSeconds(2.0f);
    EXPECT_TRUE(banner.Tucked());
    EXPECT_EQ(banner.label->text, "Run to the EXIT");
    start.ui.RaycastAll(glm::vec2(0.0f));
    const Engine::PixelRect rect = cleared.GetComponent<Engine::UiRect>()->WorldRect();
    // The lower edge is tested, with y pointing up: on the 960 pixel screen the whole banner has
    // to lie above 768.
    EXPECT_GT(rect.min.y, 0.8f * static_cast<float>(start.screen.y)) << "near the top";
}

// Gives each test a fresh game that is already settled in the arena.
class ArenaFeedbackTest : public ::testing::Test {
protected:
    ArenaFeedbackTest() : game(start.Game()) { EnterArena(start, game); }

    // Must stay declared before `game`: members are initialised in this order, and `game` refers
    // to the scene that `start` holds.
    GameStart start;
    App::GameScene& game;
};

TEST_F(ArenaFeedbackTest, LosingEnergyShakesTheCameraForAMoment) {
    auto& shake = *Engine::Camera::Main()->Object().GetComponent<App::CameraShake>();
    Game::PlayerStats& stats = *game.grid.stats;
    ASSERT_FALSE(shake.Shaking());
    // A rise of 4 followed by a loss of 3 still leaves more energy than at the beginning. The
    // shake thus has to answer the latest change, not the balance against the opening value.
    stats.SetValue(stats.value + 4);
    start.Step();
    EXPECT_FALSE(shake.Shaking()) << "a gain is no damage";
    stats.SetValue(stats.value - 3);
    // Checked without a step in between, so the change of value itself has to start the shake.
    EXPECT_TRUE(shake.Shaking());
    start.test.StepSeconds(App::CameraShake::kSeconds + 0.1f);
    EXPECT_FALSE(shake.Shaking());
}

TEST_F(ArenaFeedbackTest, AHitLightsTheEnemyUpForAMoment) {
    // Waits past the calm at the opening, so that there is an enemy to light up.
    start.test.StepSeconds(App::kOpeningCalm + 1.0f);
    const auto& enemies = Game::InputAI::GetAiList();
    ASSERT_FALSE(enemies.empty());
    auto& flash = *enemies.front()->Object().GetComponent<App::HitFlash>();
    // A copy of the colour, kept to check that the flash gives back exactly what it found.
    const glm::vec4 before = flash.skin->GetMaterial().Color();
    // Started directly in place of a real hit, which keeps damage and its other effects out of the
    // test.
    flash.Flash();
    EXPECT_TRUE(flash.Flashing());
    EXPECT_NE(flash.skin->GetMaterial().Color(), before);
    start.test.StepSeconds(App::HitFlash::kSeconds + 0.05f);
    EXPECT_FALSE(flash.Flashing());
    EXPECT_EQ(flash.skin->GetMaterial().Color(), before);
}

TEST_F(ArenaFeedbackTest, MoneyComingInPopsTheMoneyLabel) {
    auto& label = *start.Find("MONEY Value Text").GetComponent<Engine::UiText>();
    auto& pop = *label.Object().GetComponent<App::PopOnRise>();
    // The pop works through the font size, so that is what is noted here and compared during and
    // after it.
    const float size = label.fontSize;
    // Goes through SetScore, not straight to the field as the tests that only need a certain sum
    // do, because here the change itself has to be noticed.
    game.grid.stats->SetScore(game.grid.stats->score + 10);
    start.Step(3);
    EXPECT_TRUE(pop.Popping());
    EXPECT_GT(label.fontSize, size);
    start.test.StepSeconds(App::PopOnRise::kSeconds + 0.05f);
    EXPECT_FALSE(pop.Popping());
    EXPECT_FLOAT_EQ(label.fontSize, size);
}

TEST_F(ArenaFeedbackTest, ACollectedCoinFliesToTheMoneyLabelOnce) {
    auto& flights = *start.Find("Coin Flights").GetComponent<App::CoinFlights>();
    Engine::SceneObject& coin =
        start.test.World().ActiveScene().Clone(start.content.templates.Get(App::kMoneyTemplate));
    // Out of the chef's reach, so that only the collection below raises a flight.
    coin.GetTransform().Position(game.player.GetTransform().Position() + glm::vec3(10, 0, 0));
    // The pickup sits on a child of the coin, not on the clone's root, so the direct children are
    // searched for it.
    Game::PickupMoney* pickup = nullptr;
    for (Engine::Transform* child : coin.GetTransform().Children()) {
        if (auto* found = child->Object().GetComponent<Game::PickupMoney>())
            pickup = found;
    }
    ASSERT_NE(pickup, nullptr);
    ASSERT_EQ(flights.Flying(), 0);
    // Raises the collection by hand; the flight has to have begun when the call returns.
    pickup->onCollect.Invoke();
    EXPECT_EQ(flights.Flying(), 1);
    start.Step();
    const Engine::PixelRect label =
        start.Find("MONEY Value Text").GetComponent<Engine::UiRect>()->WorldRect();
    // Stops at nine tenths, where the coin is close to the label but still on its way.
    start.test.StepSeconds(App::CoinFlights::kSeconds * 0.9f);
    ASSERT_EQ(flights.Flying(), 1);
    const Engine::PixelRect near = flights.coins[0]->WorldRect();
    // The distance left has to be less than a fifth of the whole path. That path is measured in
    // window pixels from the collected coin's projected place to the label's centre.
    EXPECT_LT(
        glm::distance(near.Center(), label.Center()),
        0.2f * glm::distance(
                   glm::vec2(Engine::Camera::Main()->WorldToScreen(coin.GetTransform().Position())),
                   label.Center()))
        << "near the label at the end";
    start.test.StepSeconds(App::CoinFlights::kSeconds);
    EXPECT_EQ(flights.Flying(), 0);
    // The flying image is switched off and kept, so it can still be read through `coins` after the
    // flight.
    EXPECT_FALSE(flights.coins[0]->Object().ActiveSelf());
}

// A fresh game in the merge phase, with the grid's feedback component at hand.
class GridFeedbackTest : public ::testing::Test {
protected:
    GridFeedbackTest()
        : game(start.Game()), feedback(*game.grid.Object().GetComponent<App::GridFeedback>()) {
        start.Step();
    }
    // Buys through the shop button, as the player does. The tap includes a frame, so the item's
    // pop has already been stepped once.
    void Buy() { start.Tap(game.buyFood.Object().Name()); }
    // The slot must hold an item: only the slot number is checked, by at(), and the item is
    // followed unchecked.
    Engine::Transform& ItemIn(std::size_t slot) {
        return game.grid.detectorList.at(slot)->item->GetTransform();
    }

    // The order of these three matters: `game` is taken from `start`, and `feedback` from `game`.
    GameStart start;
    App::GameScene& game;
    App::GridFeedback& feedback;
};

TEST_F(GridFeedbackTest, APurchasePopsTheNewItemInOnce) {
    Buy();
    EXPECT_EQ(feedback.Running(App::GridFeedback::Move::POP), 1);
    // The item starts below its full size and grows, ending at exactly 1, so that no leftover
    // scale stays on it.
    EXPECT_LT(ItemIn(0).LocalScale().x, 1.0f);
    start.test.StepSeconds(App::GridFeedback::kPopSeconds + 0.1f);
    EXPECT_EQ(feedback.Running(App::GridFeedback::Move::POP), 0);
    EXPECT_EQ(ItemIn(0).LocalScale(), glm::vec3(1.0f));
}

TEST_F(GridFeedbackTest, AMergePlaysTheLevelUpMomentOnceInTheKindsColour) {
    Buy();
    Buy();
    // Lets the two purchases' own pops run first, so that they do not mix with the moves counted
    // after the merge.
    start.test.StepSeconds(0.5f);
    // Declared before the subscription, whose listener writes into it: locals are destroyed in
    // reverse order, so the list outlives the listener's hold on it.
    std::vector<std::int32_t> levelsUp;
    const Engine::Subscription heard = feedback.onLevelUp.AddListener(
        [&levelsUp](std::int32_t level) { levelsUp.push_back(level); });
    Game::SlotDetector& target = *game.grid.detectorList.at(1);
    // Drops the item from slot 0 on slot 1, which holds one of the same kind and level. The two
    // merge into one item of level 1 in the target slot.
    target.SetSlotItem(game.grid.detectorList.at(0)->GetSlotItem());
    ASSERT_EQ(target.item->level, 1);
    // Comparing the whole list shows both that the event came once and that it carried the new
    // level.
    EXPECT_EQ(levelsUp, std::vector<std::int32_t>{1});
    EXPECT_EQ(feedback.Running(App::GridFeedback::Move::LEVEL_UP), 1);
    EXPECT_EQ(feedback.Running(App::GridFeedback::Move::PULSE), 1);
    const Engine::ParticleSystem& burst = *feedback.bursts.at(1);
    EXPECT_TRUE(burst.Object().ActiveSelf());
    EXPECT_GT(burst.startColor.r, burst.startColor.b) << "food bursts in its warm colour";
    EXPECT_FALSE(feedback.bursts.at(0)->Object().ActiveSelf());
    start.test.StepSeconds(0.15f);
    EXPECT_GT(target.item->GetTransform().LocalScale().x, 1.3f) << "the new item pops larger";
    // The full length on top of the 0.15 seconds already run, so the move is surely over.
    start.test.StepSeconds(App::GridFeedback::kLevelUpSeconds);
    EXPECT_EQ(feedback.Running(App::GridFeedback::Move::LEVEL_UP), 0);
    EXPECT_EQ(target.item->GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(GridFeedbackTest, TheTonePlaysHigherForAHigherLevel) {
    auto& merge = start.content.assets.Get<Veltro::Audio::Sound_SO>("SfxMerge");
    // Starts at zero and takes over the last pitch, so the tone has to rise strictly from level 1
    // to 4 and from 4 to 9. A pitch that stopped rising before level 9 would fail.
    float lastPitch = 0.0f;
    for (const std::int32_t level : {1, 4, 9}) {
        feedback.onLevelUp.Invoke(level);
        EXPECT_GT(merge.pitch, lastPitch) << level;
        lastPitch = merge.pitch;
    }
    EXPECT_LE(lastPitch, Engine::AudioSource::kMaxPitch) << "the top level stays in reach";
}

// The first food ever bought and the first merge of each level show their names once.
TEST_F(GridFeedbackTest, TheFirstOfEachKindAndLevelShowsItsCardOnce) {
    // The component sits on MergeUI, while the card it shows is an object of its own, looked up
    // below.
    auto& card = *game.buyFood.Object().Scene().Find("MergeUI")->GetComponent<App::NewItemCard>();
    Engine::SceneObject& back = *start.test.World().ActiveScene().Find("New Item Card");
    Buy();
    EXPECT_TRUE(card.Showing());
    EXPECT_TRUE(back.ActiveSelf());
    EXPECT_EQ(card.label->text, "New: Egg!");
    start.test.StepSeconds(App::NewItemCard::kShowSeconds + 0.1f);
    EXPECT_FALSE(back.ActiveSelf()) << "gone after a moment";
    Buy();
    EXPECT_FALSE(card.Showing()) << "an egg was made before";
    Game::SlotDetector& target = *game.grid.detectorList.at(1);
    // Both slots hold an egg by now, so this merge makes the first food of level 1 and brings its
    // card.
    target.SetSlotItem(game.grid.detectorList.at(0)->GetSlotItem());
    EXPECT_EQ(card.label->text, "New: Buttered Toast!");
    // The keepsakes are kept by kind and level, so the egg noted earlier does not stand for the
    // toast.
    EXPECT_TRUE(game.managers.keepsakes.Made(Game::FoodType::SOLID, 1));
    start.test.StepSeconds(App::NewItemCard::kShowSeconds + 0.1f);
    Buy();
    Buy();
    game.grid.detectorList.at(1)->SetSlotItem(game.grid.detectorList.at(0)->GetSlotItem());
    EXPECT_FALSE(card.Showing()) << "toast was made before";
}

// One way for a purchase to fail. `name` becomes part of the test's name, and `reason` is the
// exact text the player has to be shown.
struct Refusal {
    const char* name;
    int money;
    bool fillGrid;
    const char* reason;
};

class RefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusalTest, ARefusedPurchaseShakesTheButtonAndSaysWhyForAMoment) {
    GameStart start;
    App::GameScene& game = start.Game();
    start.Step();
    if (GetParam().fillGrid) {
        // Puts a drink into each slot directly, past the shop, so the grid is full whatever the
        // items would have cost.
        for (const auto& slot : game.grid.detectorList)
            slot->SetSlotItem(game.grid.SpawnItem(Game::FoodType::DRINK, 0));
    }
    // Each case leaves a single reason to refuse: 100 is too little with room on the grid, and
    // 1000 is enough with no room left.
    game.grid.stats->score = GetParam().money;
    auto& notice = *start.Find("MergeUI").GetComponent<App::RefusalNotice>();
    Engine::SceneObject& line = start.Find("Refusal");
    ASSERT_FALSE(line.ActiveSelf());
    auto& rect = *game.buyFood.Object().GetComponent<Engine::UiRect>();
    // A copy taken before the tap, so that the end of the shake can be compared with the exact
    // starting place.
    const glm::vec2 home = rect.anchoredPosition;

    start.Tap(game.buyFood.Object().Name());
    EXPECT_TRUE(line.ActiveSelf());
    EXPECT_EQ(notice.label->text, GetParam().reason);
    EXPECT_TRUE(notice.Shaking());
    start.test.StepSeconds(App::RefusalNotice::kShakeSeconds + 0.05f);
    EXPECT_EQ(rect.anchoredPosition, home) << "the button is back in its place";
    // Comes on top of the shake's time already run, so the line has been up for longer than its
    // showing time.
    start.test.StepSeconds(App::RefusalNotice::kShowSeconds);
    EXPECT_FALSE(line.ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Reasons, RefusalTest,
                         ::testing::Values(Refusal{"NoMoney", 100, false, "Not enough money"},
                                           Refusal{"FullGrid", 1000, true, "The grid is full"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ogre's level: the bar names it, stands full until it comes out, follows its hit points and
// goes when it falls.
TEST(BossBarTest, TheBossBarFollowsTheBossesHealthUntilItFalls) {
    GameStart start;
    App::GameScene& game = start.Game();
    auto& levels = start.content.assets.Get<Game::LevelSettings>("LevelSettings");
    // Three steps up from level 0 reach level 3, the ogre's. This is done before the first frame,
    // so the level is in place when the scene first runs.
    for (int i = 0; i < 3; ++i)
        levels.NextLevel();
    start.Step();
    game.cycle.GridOut();
    start.Step(180);
    Engine::SceneObject& bar = start.Find("BossBar");
    auto& fill = *start.Find("BossBar Fill").GetComponent<Engine::UiImage>();
    ASSERT_TRUE(bar.ActiveInHierarchy());
    EXPECT_EQ(start.Find("BossBar Name Text").GetComponent<Engine::UiText>()->text,
              "Gorm the Ogre");
    Game::InputAI* boss = nullptr;
    // Looks for the ogre frame by frame, for 600 frames at most, and stops as soon as it is found.
    // The boss is recognised by its preset's name.
    for (int frame = 0; frame < 600 && boss == nullptr; ++frame) {
        for (const auto& ref : game.spawner.aiList) {
            if (ref->myPreset != nullptr && ref->myPreset->name == "EnemyOgre")
                boss = &*ref;
        }
        if (boss == nullptr) {
            // Checked in each frame without the boss, so the bar may not dip while only other
            // enemies are out.
            EXPECT_FLOAT_EQ(fill.fillAmount, 1.0f) << "full before it comes out";
            start.Step();
        }
    }
    ASSERT_NE(boss, nullptr) << "the ogre came out";
    // Sets the hit points directly, with no attack needed. The tolerance of 0.02 leaves room for a
    // maximum that does not divide evenly by four.
    boss->hp = boss->maxHp / 4;
    start.Step();
    EXPECT_NEAR(fill.fillAmount, 0.25f, 0.02f);
    boss->hp = 0;
    start.Step();
    // The bar's own switch has to be off, so hiding the interface around it would not be enough.
    EXPECT_FALSE(bar.ActiveSelf()) << "gone once it has fallen";
}

}  // namespace
