#include "app/scenes/merge_interface.h"

#include <memory>
#include <string>

#include "app/scenes/interface_parts.h"
#include "app/scenes/scene_parts.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_rect.h"
#include "game/grid/grid_spacer.h"
#include "game/grid/tutorial_grid.h"
#include "game/stats/player_stats.h"

namespace App {
namespace {

using Engine::TrackProperty;

constexpr const char* kHints[] = {"BuyHint", "MergeHint", "ActionHint"};

void AddMoney(Engine::SceneObject& root, Game::PlayerStats& stats) {
    Engine::SceneObject& panel = AddPanel(root, "Money", {0.5f, 1.0f}, {0.0f, -130.0f},
                                          {560.0f, 150.0f}, {0.1f, 0.1f, 0.15f, 0.55f});
    Engine::UiText& money = AddText(panel, "Money Text", 84.0f, {}, {1.0f, 0.86f, 0.3f, 1.0f});
    auto showMoney = [&money, &stats] { money.text = "$ " + std::to_string(stats.score); };
    showMoney();
    stats.onScoreUpdate.AddPersistentListener(Engine::Ref(money), showMoney);
}

// One clip per hint: that hint shown and pulsing, the others hidden.
std::shared_ptr<Engine::AnimationClip> HintClip(const std::string& name, int shown) {
    auto clip = SwingClip(name, 1.0f, CustomKey("glow"), 1.0f, 0.45f);
    for (int i = 0; i < 3; ++i)
        clip->AddTrack({kHints[i], TrackProperty::ACTIVE, ""}).Add(0.0f, i == shown);
    return clip;
}

std::shared_ptr<const Engine::AnimatorController> TutorialController() {
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>("Tutorial");
        made->AddState("none", HintClip("none", -1));
        made->AddState("buy", HintClip("buy", 0));
        made->AddState("merge", HintClip("merge", 1));
        made->AddState("action", HintClip("action", 2));
        return made;
    }();
    return controller;
}

Engine::UiImage& AddHint(Engine::SceneObject& tutorial, int index, float y,
                         const std::string& text) {
    Engine::SceneObject& hint = AddPanel(tutorial, kHints[index], {0.5f, 0.0f}, {0.0f, y},
                                         {940.0f, 110.0f}, {0.1f, 0.1f, 0.15f, 0.75f});
    AddText(hint, "Hint Text", 50.0f, text, {1.0f, 0.95f, 0.7f, 1.0f});
    return *hint.GetComponent<Engine::UiImage>();
}

void AddTutorial(Engine::SceneObject& root, Game::PlayerStats& stats, Engine::Button& action) {
    Engine::SceneObject& tutorial = root.Scene().CreateObject("Tutorial", &root.GetTransform());
    tutorial.AddComponent<Engine::UiRect>().SetStretch();
    Engine::UiImage* hints[] = {
        &AddHint(tutorial, 0, 420.0f, "Tap BUY twice to cook two items"),
        &AddHint(tutorial, 1, 420.0f, "Drag an item onto its twin to merge"),
        &AddHint(tutorial, 2, 600.0f, "Tap FIGHT! to enter the arena")};
    auto& animator = tutorial.AddComponent<Engine::Animator>(TutorialController());
    animator.BindProperty("", "glow", [hints](float alpha) {
        for (Engine::UiImage* hint : hints)
            hint->color.a = 0.75f * alpha;
    });
    auto& guide = tutorial.AddComponent<Game::TutorialGrid>();
    guide.stats = &stats;
    guide.anim = Engine::Ref(animator);
    guide.actionButton = Engine::Ref(action);
}

void WireShop(Content& content, Game::GridSpacer& grid, Engine::Button& food,
              Engine::Button& drink) {
    food.onClick.AddPersistentListener(Engine::Ref(grid), [&grid] { grid.BuyFood(); });
    drink.onClick.AddPersistentListener(Engine::Ref(grid), [&grid] { grid.BuyDrink(); });
    grid.onPurchase.AddPersistentListener([&content] { PlayEffect(content, "SfxBuy"); });
    grid.onNoMoney.AddPersistentListener([&content] { PlayEffect(content, "SfxNoMoney"); });
    grid.onNoSpace.AddPersistentListener([&content] { PlayEffect(content, "SfxNoMoney"); });
}

}  // namespace

MergeInterface AddMergeInterface(Engine::SceneObject& canvas, Content& content,
                                 Game::GridSpacer& grid) {
    auto& stats = content.assets.Get<Game::PlayerStats>("PlayerStats");
    Engine::SceneObject& root = canvas.Scene().CreateObject("MergeUI", &canvas.GetTransform());
    root.AddComponent<Engine::UiRect>().SetStretch();
    AddMoney(root, stats);
    const std::string price = "\n" + std::to_string(grid.price);
    Engine::Button& food = AddButton(root, "Buy food" + price, {0.28f, 0.0f}, {0.0f, 190.0f},
                                     {440.0f, 220.0f}, {0.95f, 0.5f, 0.3f, 1.0f});
    Engine::Button& drink = AddButton(root, "Buy drink" + price, {0.72f, 0.0f}, {0.0f, 190.0f},
                                      {440.0f, 220.0f}, {0.3f, 0.6f, 0.95f, 1.0f});
    Engine::Button& action = AddButton(root, "FIGHT!", {0.5f, 0.0f}, {0.0f, 450.0f},
                                       {560.0f, 170.0f}, {0.85f, 0.2f, 0.25f, 1.0f}, 80.0f);
    WireShop(content, grid, food, drink);
    // The stats outlive the scene: the listener goes with the grid.
    stats.onMerge.AddPersistentListener(Engine::Ref(grid),
                                        [&content] { PlayEffect(content, "SfxMerge"); });
    AddTutorial(root, stats, action);
    return {root, food, drink, action};
}

}  // namespace App
