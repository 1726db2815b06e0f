#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/input/input.h"
#include "engine/input/input_state.h"
#include "engine/input/joystick.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "game/characters/input_drag_direction.h"
#include "game/grid/item_names.h"
#include "game/levels/enemy_preset.h"
#include "game/levels/level_settings.h"
#include "game/pickups/i_pickup.h"
#include "game/stats/player_stats.h"
#include "tests/game/pickups/pickup_rig.h"

namespace Game {
namespace {

using CharacterTests::CharacterParts;
using PickupTests::PickupRig;

// Stands in for the targeting component, which collects whatever pickup the player's trigger
// volumes touch.
class PickupCollector : public Engine::Component {
public:
    void OnTriggerEntered(Engine::Collider& other) override {
        if (auto* pickup = other.Object().GetComponent<IPickup>()) {
            ++touches;
            pickup->Interact();
        }
    }
    int touches = 0;
};

CharacterTests::CharacterOptions PlayerOptions() {
    CharacterTests::CharacterOptions options;
    options.withInput = false;
    options.useGravity = true;
    options.position = {4.7f, 0.05f, -4.7f};
    return options;
}

// A walled 10 x 10 arena with real physics, the shipped stats and levels, and a player run by a
// finger on the on-screen joystick round the arena's edge, starting and ending in a corner.
class PickupArenaTest : public ::testing::Test {
protected:
    PickupArenaTest() {
        registry.RegisterKind<PlayerStats>("PlayerStats");
        registry.RegisterKind<EnemyPreset>("EnemyPreset");
        registry.RegisterKind<LevelSettings>("LevelSettings");
        registry.RegisterKind<ItemNames>("ItemNames");
        const std::filesystem::path assets = std::filesystem::path(MUNCHFIRE_SOURCE_DIR) / "assets";
        registry.LoadFolder(assets);
        registry.LoadFolder(assets / "levels");
        stats = &registry.Get<PlayerStats>("PlayerStats");
        levels = &registry.Get<LevelSettings>("LevelSettings");
        pickups.paidInto = stats;
        pickups.withTrigger = true;
        Wall({0, -0.5f, 0}, {12, 1, 12});
        Wall({5.5f, 1, 0}, {1, 2, 12});
        Wall({-5.5f, 1, 0}, {1, 2, 12});
        Wall({0, 1, 5.5f}, {12, 2, 1});
        Wall({0, 1, -5.5f}, {12, 2, 1});
    }

    void EquipPlayer(CharacterParts& parts) {
        Engine::Scene& scene = parts.object->Scene();
        joystick = &scene.CreateObject("Joystick").AddComponent<Engine::Joystick>();
        parts.object->AddComponent<InputDragDirection>().joystick = Engine::Ref(*joystick);
        Engine::SceneObject& reach = scene.CreateObject("Reach", &parts.object->GetTransform());
        auto& sphere = reach.AddComponent<Engine::Collider>();
        sphere.SetSphere(1.0f, {0, 0.9f, 0});
        sphere.isTrigger = true;
        collector = &parts.object->AddComponent<PickupCollector>();
    }

    void Wall(glm::vec3 centre, glm::vec3 size) {
        Engine::SceneObject& wall = pickups.rig.world.Create("Wall");
        wall.GetTransform().Position(centre);
        wall.AddComponent<Engine::Collider>().SetBox(size);
    }

    // Holds the finger at `pixel` for `seconds` of 50 frames a second.
    void Finger(glm::vec2 pixel, bool held, float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += PickupRig::kFrame) {
            input.NextFrame();
            input.pointer.position = pixel;
            input.pointer.buttons[0].held = held;
            Engine::Input::Of(pickups.rig.world.World()).Feed(input);
            pickups.Step(1);
        }
    }

    // Up, left, down and right along the walls, each leg long enough to end pressed into the
    // next corner, then a rest while the last flights land.
    void RunRound() {
        const glm::vec2 centre(270, 200);
        Finger(centre, true, 0.1f);
        for (glm::vec2 push :
             {glm::vec2(0, 150), glm::vec2(-150, 0), glm::vec2(0, -150), glm::vec2(150, 0)})
            Finger(centre + push, true, 4.8f);
        Finger(centre, false, 3.0f);
    }

    struct Dropped {
        Engine::SceneObject* drop;
        bool isFood;
    };

    // What the spawner leaves for a cleared level: a coin worth each preset's drop and two
    // combo meals, strewn along the edge the player runs.
    std::vector<Dropped> DropLevel() {
        static const glm::vec3 spots[] = {{4.5f, 0, -2},  {4.5f, 0, 1},   {4.5f, 0, 4},
                                          {2, 0, 4.5f},   {-1, 0, 4.5f},  {-4, 0, 4.5f},
                                          {-4.5f, 0, 2},  {-4.5f, 0, -1}, {-4.5f, 0, -4},
                                          {-1, 0, -4.5f}, {2, 0, -4.5f},  {4.5f, 0, -4}};
        std::vector<Dropped> dropped;
        std::size_t spot = 0;
        for (const EnemyPreset* preset : levels->GetLevel().presetList) {
            Engine::SceneObject& drop = pickups.Drop(false, spots[spot++ % std::size(spots)]);
            PickupRig::MoneyOf(drop).scoreAmount = preset->drop;
            dropped.push_back({&drop, false});
            expectedMoney += preset->drop;
        }
        for (int combo = 0; combo < 2; ++combo) {
            dropped.push_back({&pickups.Drop(true, spots[spot++ % std::size(spots)]), true});
            expectedEnergy += 5;
        }
        return dropped;
    }

    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(pickups.log.begin(), pickups.log.end(), entry));
    }
    int ClonesUnderHolder(bool isFood) const {
        int count = 0;
        for (const Engine::Transform* child : pickups.holder->GetTransform().Children()) {
            const bool food = child->Object().GetComponentInChildren<PickupFood>(true) != nullptr;
            const bool money = child->Object().GetComponentInChildren<PickupMoney>(true) != nullptr;
            count += (isFood ? food : money) ? 1 : 0;
        }
        return count;
    }

    void ExpectAllCollectedInArcs(const std::vector<Dropped>& dropped) {
        for (std::size_t i = 0; i < dropped.size(); ++i) {
            EXPECT_FALSE(dropped[i].drop->ActiveSelf()) << "drop " << i << " was never collected";
            EXPECT_GT(PickupRig::Highest(*dropped[i].drop), 1.0f) << "drop " << i << " flew no arc";
        }
    }

    Engine::Joystick* joystick = nullptr;
    PickupCollector* collector = nullptr;
    // Outlives the world: the pickups hold its stats.
    Engine::AssetRegistry registry;
    PickupRig pickups{PlayerOptions(), [this](CharacterParts& parts) { EquipPlayer(parts); }};
    PlayerStats* stats = nullptr;
    LevelSettings* levels = nullptr;
    Engine::InputState input;
    std::int32_t expectedMoney = 0;
    std::int32_t expectedEnergy = 0;
};

TEST_F(PickupArenaTest, TheJoystickRunCollectsEveryDropInItsArcPaysEachOnceAndTheLevelsCycle) {
    stats->Load();
    levels->Load();
    ASSERT_EQ(levels->level, 0);
    ASSERT_EQ(levels->levelList.size(), 8u);
    stats->value = 20;
    expectedMoney = stats->score;
    expectedEnergy = stats->value;

    // Level 0 cleared: its drops are run over and collected.
    const std::vector<Dropped> first = DropLevel();
    pickups.log.clear();
    RunRound();
    ExpectAllCollectedInArcs(first);
    EXPECT_EQ(stats->score, expectedMoney);
    EXPECT_EQ(stats->value, expectedEnergy);
    EXPECT_EQ(Count("onPickup"), 6);
    EXPECT_EQ(Count("onInteract"), 2);
    EXPECT_EQ(Count("pulse 75"), 8);
    EXPECT_GT(collector->touches, 8) << "the reach and the body both touch every drop";

    // The next level reuses the clones of the first and adds only what it lacks.
    levels->NextLevel();
    ASSERT_EQ(levels->level, 1);
    const std::vector<Dropped> second = DropLevel();
    const int secondLevel = static_cast<int>(levels->GetLevel().presetList.size());
    EXPECT_EQ(ClonesUnderHolder(false), secondLevel) << "one money clone per enemy of the level";
    EXPECT_EQ(ClonesUnderHolder(true), 2);
    pickups.log.clear();
    RunRound();
    ExpectAllCollectedInArcs(second);
    EXPECT_EQ(stats->score, expectedMoney);
    EXPECT_EQ(stats->value, expectedEnergy);
    EXPECT_EQ(Count("pulse 75"), secondLevel + 2);
    EXPECT_EQ(pickups.rig.world.log.Count(Engine::LogLevel::Error), 0u);

    // The money earned survives a save and a load.
    stats->Save();
    stats->score = 0;
    stats->Load();
    EXPECT_EQ(stats->score, expectedMoney);

    // The rest of the levels advance, each saved as it comes, and the last wraps to the first.
    int announced = 0;
    levels->onLevel.AddPersistentListener([&] { ++announced; });
    for (int next : {2, 3, 4, 5, 6, 7, 0}) {
        levels->NextLevel();
        EXPECT_EQ(levels->level, next);
        levels->level = 5;
        levels->Load();
        EXPECT_EQ(levels->level, next) << "read back from the save";
    }
    EXPECT_EQ(announced, 14) << "every advance and every load";
    EXPECT_TRUE(std::filesystem::exists(pickups.rig.world.DataFolder() / "savesLevels"));
}

}  // namespace
}  // namespace Game
