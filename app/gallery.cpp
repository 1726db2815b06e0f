#include "app/gallery.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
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
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/platform/paths.h"
#include "engine/render/gl/window.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_system.h"
#include "engine/render/skinned_mesh_renderer.h"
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

class Studio {
public:
    Studio(const Options& options, const std::filesystem::path& folder)
        : folder_(folder), labels_(folder / "labels.txt") {
        Engine::WindowSettings settings;
        settings.size = {options.width, options.height};
        window_ = std::make_unique<Engine::Window>(settings);
        world_ = std::make_unique<Engine::World>(options.seed);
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

    // The frame on screen as `name`.png, and its texts and marks in the label list.
    void Shoot(const std::string& name) {
        Engine::WritePng(render_->CaptureFrame(), folder_ / (name + ".png"));
        for (const Engine::UiElement& element : ui_->Elements()) {
            if (const auto* mark = element.object->GetComponent<Engine::UiImage>();
                mark && IsMark(element.object->Name()) && mark->IsActiveAndEnabled() &&
                mark->DrawColor().a >= 0.5f)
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
            List(name, element.object->Name(), text->DrawColor(), low, high);
        }
    }

private:
    // Shapes that say something as a text does and must read as well: the exit sign's arrow.
    static bool IsMark(const std::string& object) { return object == "Exit Sign Arrow"; }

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

// Levels `first`.. on the grid: food in the front half, drinks behind.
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

void ClearGrid(GameScene& game) {
    for (const auto& detector : game.grid.detectorList) {
        if (Game::SlotItem* item = detector->GetSlotItem())
            item->Object().SetActive(false);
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

// The last level cleared and left: the victory screen with its confetti in the air.
void ShowVictory(Studio& studio, GameScene& game, Content& content) {
    auto& levels = content.assets.Get<Game::LevelSettings>("LevelSettings");
    levels.level = static_cast<std::int32_t>(levels.levelList.size()) - 1;
    game.spawner.levelCompleted = true;
    game.spawner.onLevelCleared.Invoke();
    game.cycle.ShootOut();
    studio.Step(40);
    studio.Shoot("victory");
    // Out of the enemies' way, still in the first loop: no loop label comes up.
    game.victory.panel.SetActive(false);
    studio.Step(2);
}

}  // namespace

int RunGallery(const Options& options, const std::filesystem::path& folder, std::ostream& log) {
    std::filesystem::create_directories(folder / "saves");
    Engine::Paths::SetPersistentDataPath(folder / "saves");
    Engine::Log::SetShowInfo(false);
    Content content;
    const std::filesystem::path assets = FindAssetFolder(ProcessAssetSearch(options.assetDir));
    Engine::Font::SetSearchPath(assets / "fonts");
    LoadContent(content, assets);
    Studio studio(options, folder);
    const glm::vec2 screen(static_cast<float>(options.width), static_cast<float>(options.height));
    // A returning player's start: the consent is given, the game scene comes straight up.
    SaveObject::Save(Veltro::GUI::GdprControl::GdprSettings{true},
                     Veltro::GUI::GdprControl::kSaveKey);
    std::optional<GameScene> built;
    SceneHooks hooks;
    hooks.onGame = [&built](GameScene& made) { built.emplace(made); };
    AddScenesToBuild(studio.World(), content, screen, std::move(hooks));
    studio.World().LoadScene(kConsentSceneIndex);
    studio.Step(90);
    if (!built) {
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

    const int palettes = std::max(1, game.palettes.paletteCount);
    for (int palette = 0; palette < palettes; ++palette) {
        game.palettes.Index(palette);
        const std::string name = "palette-" + std::to_string(palette);
        studio.Step(60);
        studio.Shoot(name + "-merge");
        game.cycle.GridOut();
        // The way in and the camera's blend: the arena's interface comes once it is there.
        studio.Step(180);
        studio.Shoot(name + "-arena");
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
        << " palettes, 2 item sheets, the merge's moments, the collection, a boss, the victory and "
           "the enemies in "
        << folder.string() << '\n';
    return 0;
}

}  // namespace App
