/*
 * Builds the merge phase's interface under one stretched root object: the money line, two buy
 * buttons, FIGHT! and the tutorial's hints. AddMergeInterface makes the parts in order and joins
 * them by events: a click asks the grid to buy, and the grid's purchase, refusal and level-up
 * events then play the sounds. Money is shown from PlayerStats whenever the score changes. The
 * tutorial's clips and hint objects share one list of names, through which an animator shows one
 * hint at a time. The grid's object must already carry a GridFeedback when the interface is added.
 */
#include "app/scenes/merge_interface.h"

#include <cmath>
#include <memory>
#include <string>

#include "app/scenes/arena_feedback.h"
#include "app/scenes/merge_feedback.h"
#include "app/scenes/scene_parts.h"
#include "app/scenes/ui_parts.h"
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
using Ui::AddPanel;
using Ui::AddText;
using Ui::Place;

// These names serve twice: AddHint gives them to the hint objects and HintClip uses them as track
// paths, so a hint is found only while both use this list. The position in it is the index that
// both functions take.
constexpr const char* kHints[] = {"BuyHint", "MergeHint", "ActionHint"};

constexpr glm::vec4 kFoodColour{0.74f, 0.30f, 0.12f, 1.0f};
constexpr glm::vec4 kDrinkColour{0.16f, 0.40f, 0.80f, 1.0f};
constexpr glm::vec4 kActionColour{0.80f, 0.16f, 0.22f, 1.0f};
// Low enough to leave the refusal's line room under FIGHT!.
constexpr Place kFoodPortrait{{0.28f, 0.0f}, {0.0f, 180.0f}, {440.0f, 200.0f}};
constexpr Place kDrinkPortrait{{0.72f, 0.0f}, {0.0f, 180.0f}, {440.0f, 200.0f}};
constexpr Place kActionPortrait{{0.5f, 0.0f}, {0.0f, 450.0f}, {560.0f, 170.0f}};
// In landscape the shop hangs from the left edge at mid height. Food at 40 and drink at -190 lie
// 230 apart and are 190 high, which leaves a gap of 40 between them; FIGHT! mirrors food's place
// on the right edge.
constexpr Place kFoodLandscape{{0.0f, 0.5f}, {230.0f, 40.0f}, {380.0f, 190.0f}};
constexpr Place kDrinkLandscape{{0.0f, 0.5f}, {230.0f, -190.0f}, {380.0f, 190.0f}};
constexpr Place kActionLandscape{{1.0f, 0.5f}, {-230.0f, 40.0f}, {380.0f, 190.0f}};

// The label follows the stats by event instead of being read every frame. The listener captures
// the label by reference, so a Ref to the label is registered along with it.
void AddMoney(Engine::SceneObject& root, Game::PlayerStats& stats) {
    // Where the arena shows its money too.
    Engine::UiText& money =
        Ui::AddBackedText(root, "Money", {1.0f, 1.0f}, {-170.0f, -80.0f}, {300.0f, 130.0f}, 72.0f,
                          {}, {1.0f, 0.86f, 0.3f, 1.0f});
    auto& pop = money.Object().AddComponent<PopOnRise>();
    pop.label = Engine::Ref(money);
    pop.widest = 280.0f;  // inside its backing
    auto showMoney = [&money, &stats] { money.text = "$ " + std::to_string(stats.score); };
    // The event fires only on a change, so the first text has to be written by hand.
    showMoney();
    stats.onScoreUpdate.AddPersistentListener(Engine::Ref(money), showMoney);
}

// One clip per hint: that hint shown and pulsing, the others hidden.
std::shared_ptr<Engine::AnimationClip> HintClip(const std::string& name, int shown) {
    // The glow that swings between 1 and 0.45 is a custom key without a visible effect of its own;
    // AddTutorial binds it to the hints' backings.
    auto clip = SwingClip(name, 1.0f, CustomKey("glow"), 1.0f, 0.45f);
    // Each clip sets all three hints, so it gives the right picture whichever state came before. A
    // `shown` of -1 equals no index and hides them all.
    for (int i = 0; i < 3; ++i)
        clip->AddTrack({kHints[i], TrackProperty::ACTIVE, ""}).Add(0.0f, i == shown);
    return clip;
}

// Made on the first call and shared by later ones, which is why it is handed out as const. The
// numbers given to HintClip are indices into kHints.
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

// Portrait: under the top row, above the board. Landscape, where the board reaches the top
// row: under the board, between the shop and FIGHT!.
constexpr Place kHintPortrait{{0.5f, 1.0f}, {0.0f, -222.0f}, {760.0f, 144.0f}};
constexpr Place kHintLandscape{{0.5f, 0.0f}, {0.0f, 84.0f}, {760.0f, 144.0f}};

// Makes the hint as a direct child of the tutorial object, where the clips' paths look for it. The
// lines' panel is 720 by 110 inside a backing of 760 by 144, so the text keeps clear of the edges.
// The backing's image is returned for the glow to tint.
Engine::UiImage& AddHint(Engine::SceneObject& tutorial, int index, const std::string& text) {
    Engine::SceneObject& hint = AddPanel(tutorial, kHints[index], kHintPortrait.anchor,
                                         kHintPortrait.position, kHintPortrait.size, Ui::kBacking);
    Ui::PlaceByShape(hint, kHintPortrait, kHintLandscape);
    Engine::SceneObject& lines =
        AddPanel(hint, "Hint Lines", {0.5f, 0.5f}, {0.0f, 0.0f}, {720.0f, 110.0f});
    AddText(lines, "Hint Text", 40.0f, text, {1.0f, 0.95f, 0.7f, 1.0f});
    return *hint.GetComponent<Engine::UiImage>();
}

void AddTutorial(Engine::SceneObject& root, Game::PlayerStats& stats, Engine::Button& action) {
    Engine::SceneObject& tutorial = root.Scene().CreateObject("Tutorial", &root.GetTransform());
    tutorial.AddComponent<Engine::UiRect>().SetStretch();
    Engine::UiImage* hints[] = {
        &AddHint(tutorial, 0, "Tap BUY twice to cook two items"),
        &AddHint(tutorial, 1, "Buy two of a kind, then drag one onto the other"),
        &AddHint(tutorial, 2, "Tap FIGHT! to enter the arena")};
    auto& animator = tutorial.AddComponent<Engine::Animator>(TutorialController());
    // The lambda copies the array of pointers, because the local one ends with this function. The
    // glow only dims the backing slightly: 1 gives its full alpha, 0.45 gives 0.8 + 0.09 = 0.89 of
    // it.
    animator.BindProperty("", "glow", [hints](float alpha) {
        for (Engine::UiImage* hint : hints)
            hint->color.a = Ui::kBacking.a * (0.8f + 0.2f * alpha);
    });
    auto& guide = tutorial.AddComponent<Game::TutorialGrid>();
    guide.stats = &stats;
    guide.anim = Engine::Ref(animator);
    guide.actionButton = Engine::Ref(action);
}

// The buttons decide nothing: the grid either buys or raises the event that says why not, and the
// sounds follow those events. Both refusals share one sound. The sound listeners hold `content` by
// reference, so it must outlive the grid's events.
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
    // Appended rather than "\n" + ...: GCC 12 at -O3 warns falsely about operator+'s insert.
    const std::string price = std::string("\n").append(std::to_string(grid.price));
    // Portrait: the shop under the board and FIGHT! between them. Landscape: the shop on the
    // left of the board and FIGHT! on its right, with room below it.
    Engine::Scene& scene = root.Scene();
    // The label reads as two lines, the price below the words, and the same string names the
    // object. The price is read once here, so a later change of grid.price does not reach the
    // buttons.
    Engine::Button& food = Ui::AddButton(scene, root, "Buy food" + price, "Buy food" + price,
                                         kFoodPortrait, kFoodColour, 60.0f);
    Engine::Button& drink = Ui::AddButton(scene, root, "Buy drink" + price, "Buy drink" + price,
                                          kDrinkPortrait, kDrinkColour, 60.0f);
    Engine::Button& action =
        Ui::AddButton(scene, root, "FIGHT!", "FIGHT!", kActionPortrait, kActionColour, 80.0f);
    Ui::PlaceByShape(food.Object(), kFoodPortrait, kFoodLandscape);
    Ui::PlaceByShape(drink.Object(), kDrinkPortrait, kDrinkLandscape);
    Ui::PlaceByShape(action.Object(), kActionPortrait, kActionLandscape);
    // Before the shop's own wiring, so that a refusal knows which button was pressed.
    AddRefusalNotice(root, grid, food, drink);
    WireShop(content, grid, food, drink);
    // Two semitones a level: the tone climbs with the item made.
    grid.Object().GetComponent<GridFeedback>()->onLevelUp.AddPersistentListener(
        Engine::Ref(grid), [&content](std::int32_t level) {
            // Six levels make an octave: level 1 gives 2^(1/6), about 1.12, and level 6 gives
            // exactly 2.
            PlayEffect(content, "SfxMerge", std::exp2(static_cast<float>(level) / 6.0f));
        });
    AddTutorial(root, stats, action);
    return {root, food, drink, action};
}

}  // namespace App
