#include "app/gallery.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/folders.h"
#include "app/scenes/build_list.h"
#include "app/scenes/collection_page.h"
#include "app/scenes/consent_scene.h"
#include "app/scenes/content.h"
#include "app/scenes/enemy_template.h"
#include "app/scenes/game_scene.h"
#include "app/scenes/item_templates.h"
#include "app/scenes/level_palette.h"
#include "engine/core/process_state.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/platform/paths.h"
#include "engine/render/gl/window.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "game/characters/characters.h"
#include "game/enemies/enemy_skins.h"
#include "game/enemies/input_ai.h"
#include "game/flow/transition_events.h"
#include "game/grid/grid_spacer.h"
#include "game/grid/slot_detector.h"
#include "game/levels/enemy_preset.h"
#include "game/levels/level_settings.h"
#include "game/spawning/enemy_progress_bar.h"
#include "game/spawning/enemy_spawner.h"
#include "game/stats/player_stats.h"
#include "toolkit/gui/gdpr_control.h"
#include "toolkit/keyed_saves/save_object.h"
#include "toolkit/palette/palette_manager.h"

namespace App {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The window shapes every screen is shot in: portrait phones, a wide window, an old 4:3 screen.
struct WindowShape {
    const char* name;
    glm::ivec2 pixels;
};
constexpr WindowShape kShapes[] = {
    {"9x16", {540, 960}}, {"9x21", {450, 1050}}, {"16x9", {960, 540}}, {"4x3", {1024, 768}}};

std::string ShapePrefix(const WindowShape& shape) {
    return std::string("shape-") + shape.name + "-";
}

class Studio {
public:
    // Each studio adds its shots' lines to the folder's label list.
    Studio(glm::ivec2 size, std::uint64_t seed, const std::filesystem::path& folder)
        : folder_(folder), labels_(folder / "labels.txt", std::ios::app) {
        Engine::WindowSettings settings;
        settings.size = size;
        window_ = std::make_unique<Engine::Window>(settings);
        world_ = std::make_unique<Engine::World>(seed);
        Engine::Input::Of(*world_);
        world_->AddSystem<Engine::PhysicsWorld>();
        ui_ = &world_->AddSystem<Engine::UiSystem>();
        render_ = &world_->AddSystem<Engine::RenderSystem>(*window_);
    }

    Engine::World& World() { return *world_; }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            world_->Tick(kFrame);
    }

    // The frame on screen as `name`.png, and its texts and marks in the label list: those that
    // show, not those a panel drawn later covers (the settings under the question they ask).
    void Shoot(const std::string& name) {
        Engine::WritePng(render_->CaptureFrame(), folder_ / (name + ".png"));
        const std::vector<Engine::UiElement>& elements = ui_->Elements();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const Engine::UiElement& element = elements[i];
            if (const auto* mark = element.object->GetComponent<Engine::UiImage>();
                mark && IsMark(element.object->Name()) && mark->IsActiveAndEnabled() &&
                mark->DrawColor().a >= 0.5f && !Covered(i, element.rect.min, element.rect.max))
                List(name, element.object->Name(), mark->DrawColor(), element.rect.min,
                     element.rect.max);
            auto* text = element.object->GetComponent<Engine::UiText>();
            if (!text || text->text.empty() || !text->IsActiveAndEnabled() ||
                text->DrawColor().a < 0.5f)
                continue;
            const Engine::TextLayout layout = text->LayOut(element.rect, element.scale);
            if (layout.glyphs.empty())
                continue;
            glm::vec2 low(1e9f), high(-1e9f);
            for (const auto& glyph : layout.glyphs) {
                low = glm::min(low, glyph.min);
                high = glm::max(high, glyph.max);
            }
            if (!Covered(i, low, high))
                List(name, element.object->Name(), text->DrawColor(), low, high);
        }
    }

private:
    // Shapes that say something as a text does and must read as well: the exit sign's arrow.
    static bool IsMark(const std::string& object) { return object == "Exit Sign Arrow"; }

    // Whether an image drawn after element `index` hides the rectangle from `low` to `high`.
    bool Covered(std::size_t index, glm::vec2 low, glm::vec2 high) const {
        const std::vector<Engine::UiElement>& elements = ui_->Elements();
        for (std::size_t j = index + 1; j < elements.size(); ++j) {
            const auto* image = elements[j].object->GetComponent<Engine::UiImage>();
            const Engine::PixelRect& rect = elements[j].rect;
            if (image && image->IsActiveAndEnabled() && image->DrawColor().a >= 0.5f &&
                rect.min.x <= low.x && rect.min.y <= low.y && rect.max.x >= high.x &&
                rect.max.y >= high.y)
                return true;
        }
        return false;
    }

    void List(const std::string& shot, std::string label, glm::vec4 c, glm::vec2 low,
              glm::vec2 high) {
        std::replace(label.begin(), label.end(), '\n', ' ');
        labels_ << shot << ' ' << label << '\t' << c.r << ' ' << c.g << ' ' << c.b << ' ' << c.a
                << ' ' << low.x << ' ' << low.y << ' ' << high.x << ' ' << high.y << '\n';
    }

    std::filesystem::path folder_;
    std::ofstream labels_;
    std::unique_ptr<Engine::Window> window_;
    std::unique_ptr<Engine::World> world_;
    Engine::UiSystem* ui_ = nullptr;
    Engine::RenderSystem* render_ = nullptr;
};

// Levels `first`.. on the grid: food in the front half, drinks behind. The items of an earlier
// sheet are put away first, so that each tile shows one model alone.
void FillGrid(GameScene& game, int first) {
    for (std::size_t slot = 0; slot < game.grid.detectorList.size(); ++slot) {
        const bool food = slot < 8;
        const int level = std::min(kItemLevels - 1, first + static_cast<int>(slot % 8));
        Game::SlotDetector& detector = *game.grid.detectorList[slot];
        // The item it replaces would otherwise stand on in the same place, out of every slot.
        if (Game::SlotItem* replaced = detector.item.TryGet())
            replaced->Object().SetActive(false);
        detector.SetSlotItem(nullptr);
        detector.SetSlotItem(
            game.grid.SpawnItem(food ? Game::FoodType::SOLID : Game::FoodType::DRINK, level));
    }
}

// Put away and out of their slots, so that a purchase finds room again.
void ClearGrid(GameScene& game) {
    for (const auto& detector : game.grid.detectorList) {
        if (Game::SlotItem* item = detector->GetSlotItem())
            item->Object().SetActive(false);
        detector->SetSlotItem(nullptr);
    }
}

// Every enemy preset in a row in the arena, in its look, size and skin, standing still and facing
// the camera; the caller holds the spawner off so that nothing else walks in.
void ShowEnemies(Studio& studio, GameScene& game, Content& content) {
    // Those left from the arena shots would stand in the way.
    for (const Engine::Ref<Game::InputAI>& left : game.spawner.aiList) {
        if (Game::InputAI* ai = left.TryGet())
            ai->Object().SetActive(false);
    }
    std::vector<Game::EnemyPreset*> presets = content.assets.All<Game::EnemyPreset>();
    std::sort(presets.begin(), presets.end(),
              [](const Game::EnemyPreset* a, const Game::EnemyPreset* b) {
                  return a->scale < b->scale || (a->scale == b->scale && a->name < b->name);
              });
    float width = 0.0f;
    for (const Game::EnemyPreset* preset : presets)
        width += preset->scale * 1.1f;
    const glm::vec3 centre = game.player.Object().GetTransform().Position();
    float x = -width * 0.5f;
    for (Game::EnemyPreset* preset : presets) {
        // Built inactive, as the pool does, so that no component starts before it is wired.
        Engine::SceneObject& enemy = game.scene.CreateObject("Gallery" + preset->name);
        enemy.SetActive(false);
        content.templates.Get("Enemy").Build(enemy);
        x += preset->scale * 0.55f;
        enemy.GetTransform().Position(centre + glm::vec3(x, 0.0f, 4.0f));
        enemy.GetTransform().LocalRotation(glm::quat(glm::radians(glm::vec3(0.0f, 180.0f, 0.0f))));
        x += preset->scale * 0.55f;
        enemy.GetTransform().LocalScale(glm::vec3(preset->scale));
        if (auto* look = enemy.GetComponent<EnemyLook>()) {
            look->Wear(preset->name);
            look->skin->GetMaterial().SetTexture("_TextureSample1",
                                                 Game::EnemySkins::Find(preset->texture));
            look->SetEnabled(false);
        }
        if (auto* ai = enemy.GetComponent<Game::InputAI>())
            ai->SetEnabled(false);
        if (auto* character = enemy.GetComponent<Game::Characters>())
            character->SetEnabled(false);
        enemy.SetActive(true);
    }
    game.player.Object().SetActive(false);
    studio.Step(30);
    studio.Shoot("enemies");
}

// The level cleared and the chef far behind and to the side of the open exit, so that the sign
// standing in for it shows under the top bars with its arrow, beside the tucked banner.
void ShowExitSign(Studio& studio, GameScene& game) {
    game.spawner.DisableEnemies();
    // As the last kill leaves the level: none left, the enemy bar empty.
    if (game.spawner.level)
        game.spawner.killCount = static_cast<std::int32_t>(game.spawner.level->presetList.size());
    if (Game::EnemyProgressBar* bar = Game::EnemyProgressBar::Instance.TryGet())
        bar->UpdateProgress(0.0f);
    game.spawner.levelCompleted = true;
    game.spawner.onLevelCleared.Invoke();
    game.player.GetTransform().Position({-18.0f, 0.0f, -20.0f});
    studio.Step(120);
}

// Two salads merged into the first burger: the level-up moment at the top of its pop, then the
// card naming the new item.
void ShowLevelUp(Studio& studio, GameScene& game) {
    ClearGrid(game);
    Game::SlotDetector& from = *game.grid.detectorList.at(4);
    Game::SlotDetector& onto = *game.grid.detectorList.at(5);
    from.SetSlotItem(game.grid.SpawnItem(Game::FoodType::SOLID, 3));
    onto.SetSlotItem(game.grid.SpawnItem(Game::FoodType::SOLID, 3));
    studio.Step(20);
    onto.SetSlotItem(from.GetSlotItem());
    studio.Step(9);
    studio.Shoot("level-up");
    studio.Step(30);
    studio.Shoot("new-item-card");
    studio.Step(60);
}

// The collection over the pause, with the first levels of each kind made and the rest unknown.
void ShowCollection(Studio& studio, GameScene& game) {
    for (int level = 0; level < 5; ++level)
        game.managers.keepsakes.Make(Game::FoodType::SOLID, level);
    for (int level = 0; level < 3; ++level)
        game.managers.keepsakes.Make(Game::FoodType::DRINK, level);
    game.pause.control.Pause();
    studio.Step(2);
    auto& collection = *game.scene.Find("Collection")->GetComponent<CollectionPage>();
    collection.Open(game.pause.panel);
    studio.Step(2);
    studio.Shoot("collection");
    collection.Close();
    game.pause.control.Resume();
    studio.Step(2);
}

// The first boss out in the arena, or none.
Game::InputAI* OutBoss(GameScene& game) {
    for (const Engine::Ref<Game::InputAI>& ai : game.spawner.aiList) {
        if (ai && ai->myPreset != nullptr && ai->myPreset->name == "EnemyOgre" &&
            ai->Object().ActiveInHierarchy())
            return &*ai;
    }
    return nullptr;
}

// The first boss's level from a full grid, the boss brought into sight before the chef once out.
void ShowBoss(Studio& studio, GameScene& game, Content& content) {
    auto& levels = content.assets.Get<Game::LevelSettings>("LevelSettings");
    levels.level = 3;
    FillGrid(game, 2);
    studio.Step(2);
    game.cycle.GridOut();
    studio.Step(180);  // the way in, as for the palettes' arena shots
    for (int frame = 0; frame < 900 && OutBoss(game) == nullptr; ++frame)
        studio.Step(1);
    if (Game::InputAI* boss = OutBoss(game))
        boss->GetTransform().Position(game.player.GetTransform().Position() +
                                      glm::vec3(1.5f, 0.0f, 3.5f));
    studio.Step(20);
    studio.Shoot("boss");
}

Engine::SceneObject& Named(Engine::World& world, const std::string& name) {
    Engine::SceneObject* object = world.ActiveScene().Find(name);
    if (!object)
        throw std::runtime_error("gallery: no object \"" + name + "\"");
    return *object;
}

void Press(Engine::World& world, const std::string& button) {
    if (auto* pressed = Named(world, button).GetComponent<Engine::Button>())
        pressed->Click();
}

// The data-privacy dialog as a first start shows it, before and after the box is ticked; OK
// then goes on to the game scene.
void ShowConsent(Studio& studio, const std::string& prefix) {
    studio.World().LoadScene(kConsentSceneIndex);
    studio.Step(30);
    studio.Shoot(prefix + "consent");
    Press(studio.World(), "Consent Toggle");
    studio.Step(10);
    studio.Shoot(prefix + "consent-ticked");
    Press(studio.World(), "Consent OK");
    studio.Step(60);
}

// A sale: the money flies from the bin towards the money label, over the floor behind the grid.
void ShowSale(Studio& studio, GameScene& game, const std::string& name) {
    game.grid.BuyFood();
    // The first item of a save shows its "New" card over the money label: let it go first.
    studio.Step(90);
    for (const auto& detector : game.grid.detectorList) {
        if (Game::SlotItem* item = detector->GetSlotItem()) {
            game.bin.bin.Sell(*item);
            break;
        }
    }
    studio.Step(8);
    studio.Shoot(name);
    studio.Step(60);
}

// A refused purchase's notice under the board, then money enough again.
void ShowRefusal(Studio& studio, GameScene& game, const std::string& prefix = "") {
    const std::int32_t money = game.grid.stats->score;
    game.grid.stats->score = 0;
    game.buyFood.Click();
    studio.Step(10);
    studio.Shoot(prefix + "toast");
    game.grid.stats->score = money;
    studio.Step(180);
}

// The pause panel, the settings over it and the question "Reset progress" asks, then back.
void ShowPanels(Studio& studio, GameScene& game, const std::string& prefix = "") {
    game.pause.openInMerge.Click();
    studio.Step(20);
    studio.Shoot(prefix + "pause");
    game.pause.settings.Click();
    studio.Step(20);
    studio.Shoot(prefix + "settings");
    game.reset.open.Click();
    studio.Step(20);
    studio.Shoot(prefix + "reset");
    // A frame between the presses: each panel lets the one under it take presses again only
    // once it has closed.
    game.reset.cancel.Click();
    studio.Step(2);
    game.settings.close.Click();
    studio.Step(2);
    game.pause.resume.Click();
    studio.Step(20);
}

// The energy run out in the arena: the banner that sends the player back to merge.
void ShowLost(Studio& studio, const std::string& name) {
    Engine::SceneObject& lost = Named(studio.World(), "Lost");
    lost.SetActive(true);
    studio.Step(2);
    studio.Shoot(name);
    lost.SetActive(false);
}

// The last level cleared and left: the victory screen over the merge phase.
void ShowVictory(Studio& studio, GameScene& game, Content& content,
                 const std::string& prefix = "") {
    auto& levels = content.assets.Get<Game::LevelSettings>("LevelSettings");
    game.cycle.GridOut();
    studio.Step(180);
    levels.level = static_cast<std::int32_t>(levels.levelList.size()) - 1;
    game.spawner.levelCompleted = true;
    game.spawner.onLevelCleared.Invoke();
    game.cycle.ShootOut();
    studio.Step(90);
    studio.Shoot(prefix + "victory");
    game.victory.next.Click();
    studio.Step(150);
}

// Every screen of the game in one window shape, from the merge phase with a few items through
// the arena, cleared and lost, to the victory screen, back in the merge phase.
void ShowShape(Studio& studio, GameScene& game, Content& content, const std::string& prefix) {
    game.managers.record.loop = 12;
    game.victory.tracker.ShowLoop();
    game.grid.BuyFood();
    game.grid.BuyDrink();
    studio.Step(20);
    studio.Shoot(prefix + "merge");
    ShowRefusal(studio, game, prefix);
    ShowSale(studio, game, prefix + "sale");
    ShowPanels(studio, game, prefix);
    game.cycle.GridOut();
    studio.Step(120);
    studio.Shoot(prefix + "arena");
    ShowLost(studio, prefix + "lost");
    // The last level, so that leaving it cleared ends the loop on the victory screen.
    auto& levels = content.assets.Get<Game::LevelSettings>("LevelSettings");
    levels.level = static_cast<std::int32_t>(levels.levelList.size()) - 1;
    ShowExitSign(studio, game);
    // Once the banner has tucked itself under the top bars.
    studio.Step(60);
    studio.Shoot(prefix + "cleared");
    game.cycle.ShootOut();
    studio.Step(90);
    studio.Shoot(prefix + "victory");
}
}  // namespace

// A first start in a new window of `size`: the consent dialog, shot, then the game scene, whose
// parts go to `game`. False when the game scene did not load.
bool StartGame(Studio& studio, Content& content, glm::ivec2 size, const std::string& prefix,
               std::optional<GameScene>& game) {
    SaveObject::Save(Veltro::GUI::GdprControl::GdprSettings{false},
                     Veltro::GUI::GdprControl::kSaveKey);
    SceneHooks hooks;
    hooks.onGame = [&game](GameScene& made) { game.emplace(made); };
    AddScenesToBuild(studio.World(), content, glm::vec2(size), std::move(hooks));
    ShowConsent(studio, prefix);
    return game.has_value();
}

// Every screen in each window shape, each in a window and world of its own, as a player who
// starts the game in that window has them.
bool ShowShapes(const Options& options, const std::filesystem::path& folder,
                const std::filesystem::path& assets) {
    for (const WindowShape& shape : kShapes) {
        // A new player's saves and none of the last world's instances.
        std::filesystem::create_directories(folder / "saves" / shape.name);
        Engine::Paths::SetPersistentDataPath(folder / "saves" / shape.name);
        Engine::ProcessState::ResetAll();
        Content content;
        LoadContent(content, assets, SoundMaking::Silent);
        Studio studio(shape.pixels, options.seed, folder);
        std::optional<GameScene> game;
        if (!StartGame(studio, content, shape.pixels, ShapePrefix(shape), game))
            return false;
        ShowShape(studio, *game, content, ShapePrefix(shape));
    }
    return true;
}

int RunGallery(const Options& options, const std::filesystem::path& folder, std::ostream& log) {
    std::filesystem::create_directories(folder / "saves");
    std::filesystem::remove(folder / "labels.txt");
    Engine::Paths::SetPersistentDataPath(folder / "saves");
    Engine::Log::SetShowInfo(false);
    const std::filesystem::path assets = FindAssetFolder(ProcessAssetSearch(options.assetDir));
    Engine::Font::SetSearchPath(assets / "fonts");
    if (!ShowShapes(options, folder, assets)) {
        log << "gallery: the game scene did not load\n";
        return 1;
    }
    Engine::Paths::SetPersistentDataPath(folder / "saves");
    Engine::ProcessState::ResetAll();
    Content content;
    LoadContent(content, assets, SoundMaking::Silent);
    const glm::ivec2 size{options.width, options.height};
    Studio studio(size, options.seed, folder);
    std::optional<GameScene> built;
    if (!StartGame(studio, content, size, "", built)) {
        log << "gallery: the game scene did not load\n";
        return 1;
    }
    GameScene& game = *built;
    FillGrid(game, 0);
    studio.Step(40);
    studio.Shoot("items-1");
    FillGrid(game, 2);
    studio.Step(40);
    studio.Shoot("items-2");
    ShowLevelUp(studio, game);
    ShowCollection(studio, game);
    ClearGrid(game);

    ShowRefusal(studio, game);
    ShowPanels(studio, game);
    // From the second loop on, both phases carry the loop's label.
    game.managers.record.loop = 2;
    game.victory.tracker.ShowLoop();
    const int palettes = std::max(1, game.palettes.paletteCount);
    for (int palette = 0; palette < palettes; ++palette) {
        game.palettes.Index(palette);
        const std::string name = "palette-" + std::to_string(palette);
        studio.Step(60);
        studio.Shoot(name + "-merge");
        ShowSale(studio, game, name + "-sale");
        game.cycle.GridOut();
        // The way in and the camera's blend: the arena's interface comes once it is there.
        studio.Step(180);
        studio.Shoot(name + "-arena");
        ShowLost(studio, name + "-lost");
        ShowExitSign(studio, game);
        studio.Shoot(name + "-exit");
        // The gallery stays at its level: the cleared one is not counted on the way out.
        game.spawner.levelCompleted = false;
        game.cycle.ShootOut();
        studio.Step(150);
    }
    ShowBoss(studio, game, content);
    ShowVictory(studio, game, content);
    game.spawner.SetEnabled(false);
    game.cycle.GridOut();
    studio.Step(150);
    ShowEnemies(studio, game, content);
    log << "gallery: " << palettes
        << " palettes, 2 item sheets, the merge's moments, the collection, a boss, the victory, "
           "the enemies and every screen in "
        << std::size(kShapes) << " window shapes in " << folder.string() << '\n';
    return 0;
}

}  // namespace App
