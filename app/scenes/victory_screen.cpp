/*
 * Builds the loop label and the victory window, then ties them to a Game::LoopTracker. The tracker
 * receives the play record, the level and player assets, the spawner and the transition events on
 * one side, and the panel and texts it works on from the other. Pressing the next button calls its
 * ContinueLoop, and its onVictory event plays the victory sound. The parts are made from back to
 * front, because later siblings draw over earlier ones.
 */
#include "app/scenes/victory_screen.h"

#include "app/scenes/confetti.h"
#include "app/scenes/ui_parts.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_rect.h"
#include "game/flow/transition_events.h"
#include "game/grid/item_names.h"
#include "game/levels/level_settings.h"
#include "game/spawning/enemy_spawner.h"
#include "game/stats/player_stats.h"

namespace App {
namespace {

constexpr glm::vec4 kGold{1.0f, 0.84f, 0.3f, 1.0f};

// The loop's number on a backing of its own, in the same object, so that it reads over any floor
// and shows and hides with the label (the first loop has none); under the pause button, clear of
// it and of the window's edge.
Engine::UiText& AddLoopLabel(Engine::Scene& scene, Engine::SceneObject& canvas) {
    // This box is transparent and only fixes the place; the backing that shows belongs to the
    // child below.
    Engine::UiImage& box =
        Ui::AddImage(scene, canvas, "Loop Label",
                     {{0.0f, 1.0f}, {120.0f, -350.0f}, {150.0f, 60.0f}}, glm::vec4(0.0f));
    box.raycastTarget = false;
    Engine::SceneObject& object = scene.CreateObject("Loop Label Text", &box.GetTransform());
    // Negative insets push the edges outwards, by 20 units at the sides and 12 above and below, so
    // the 150 x 60 box gets a backing of 190 x 84.
    object.AddComponent<Engine::UiRect>().SetStretch({0.0f, 0.0f}, {1.0f, 1.0f}, {-20.0f, -12.0f},
                                                     {-20.0f, -12.0f});
    auto& back = object.AddComponent<Engine::UiImage>();
    back.color = Ui::kBacking;
    back.raycastTarget = false;
    auto& text = object.AddComponent<Engine::UiText>();
    text.text = "Loop 1";
    text.fontSize = 40.0f;
    text.color = kGold;
    return text;
}

}  // namespace

VictoryScreen AddVictoryScreen(Engine::SceneObject& canvas, Content& content, Managers& managers,
                               Game::EnemySpawner& spawner, Game::TransitionEvents& cycle) {
    Engine::Scene& scene = canvas.Scene();
    Engine::UiText& loop = AddLoopLabel(scene, canvas);
    Engine::SceneObject& panel = Ui::AddCover(scene, canvas, "Victory", Ui::kShade).Object();
    // Behind the window, so that no bit of it ever covers the summary.
    AddConfetti(panel);
    Engine::SceneObject& window =
        Ui::AddImage(scene, panel, "Victory Window",
                     {{0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 1100.0f}}, Ui::kPanel)
            .Object();
    // A label always fills its parent, so the title and the summary each get a transparent holder
    // that gives them their place and size.
    Engine::SceneObject& title =
        Ui::AddImage(scene, window, "Victory Title",
                     {{0.5f, 1.0f}, {0.0f, -150.0f}, {820.0f, 180.0f}}, glm::vec4(0.0f))
            .Object();
    Ui::AddLabel(scene, title, "Victory Title Text", "Victory!", 120.0f).color = kGold;
    Engine::SceneObject& body =
        Ui::AddImage(scene, window, "Victory Body", {{0.5f, 0.5f}, {0.0f, 30.0f}, {820.0f, 460.0f}},
                     glm::vec4(0.0f))
            .Object();
    Engine::UiText& summary = Ui::AddLabel(scene, body, "Victory Summary", "", 60.0f);
    Engine::Button& next =
        Ui::AddButton(scene, window, "Victory Next", "Play loop 2",
                      {{0.5f, 0.0f}, {0.0f, 150.0f}, {640.0f, 170.0f}}, Ui::kAccept, 64.0f);

    // The tracker has an object of its own outside the panel, so it does not depend on whether the
    // panel is shown.
    auto& tracker = scene.CreateObject("Loop").AddComponent<Game::LoopTracker>();
    tracker.record = Engine::Ref(managers.record);
    tracker.keepsakes = Engine::Ref(managers.keepsakes);
    // The names, levels and stats are held as plain pointers, so the assets in content must
    // outlive the tracker.
    tracker.names = &content.assets.Get<Game::ItemNames>("ItemNames");
    tracker.saveSystem = Engine::Ref(managers.saveSystem);
    tracker.levels = &content.assets.Get<Game::LevelSettings>("LevelSettings");
    tracker.stats = &content.assets.Get<Game::PlayerStats>("PlayerStats");
    tracker.spawner = Engine::Ref(spawner);
    tracker.cycle = Engine::Ref(cycle);
    tracker.victory = Engine::Ref(panel);
    tracker.summary = Engine::Ref(summary);
    // AddButton returns only the button, so its caption is found by the name it builds, "Victory
    // Next" + " Label". Renaming the button or emptying its caption breaks this line, as the
    // result is not checked.
    tracker.continueCaption =
        Engine::Ref(*scene.Find("Victory Next Label")->GetComponent<Engine::UiText>());
    tracker.loopLabel = Engine::Ref(loop);
    const Engine::Ref<Game::LoopTracker> ref(tracker);
    next.onClick.AddPersistentListener(ref, [ref] { ref->ContinueLoop(); });
    // content is captured by reference and must live as long as this listener can be called.
    tracker.onVictory.AddPersistentListener(ref, [&content] { PlayEffect(content, "SfxVictory"); });
    // The struct is filled by position, so this order must follow its fields.
    return {panel, summary, next, loop, tracker};
}

}  // namespace App
