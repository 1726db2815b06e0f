/*
 * Plays pointer input against a slot grid and checks that the grabber's held reference, the slots
 * and the stats' inventory agree at each stage. A press over a filled slot lifts the item, samples
 * with neither flag set move it, and a release merges it, places it or sends it home. Pointer
 * takes a pixel, then the pressed flag, then the released flag. The tests fill slots first, by
 * purchase or by hand, and then feed these samples through the shared fixture.
 */
#include "game/grid/slot_grabber.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "support/grid_fixture.h"
#include "toolkit/keyed_saves/save_object.h"

namespace Game {
namespace {

using TestSupport::GridFixture;
using Item = PlayerStats::ItemData;

class SlotGrabberTest : public ::testing::Test {
protected:
    // The grid is built around the fixture's stats, so purchases and slot changes can be read back
    // from the inventory. The grabber gets no stats here, and the large score pays for whatever a
    // test buys.
    void SetUp() override {
        grid = &f.BuildGrid(f.stats);
        grabber = &f.world.Scene().CreateObject("Grabber").AddComponent<SlotGrabber>();
        f.stats.score = 100000;
    }
    // A pixel where the ray meets nothing.
    glm::vec2 Sky() const { return {5.0f, 950.0f}; }

    GridFixture f;
    // Both pointers are borrowed from what the fixture builds, so they are valid only while it
    // lives.
    GridSpacer* grid = nullptr;
    SlotGrabber* grabber = nullptr;
};

// Money landing mid-drag saves the stats: the save holds the held item in its slot and the drag
// goes on. A pause (the window closed mid-drag) puts it back, as a disabled grabber does.
TEST_F(SlotGrabberTest, ASaveMidDragKeepsTheDragAndAPauseOrDisablePutsTheItemBack) {
    grabber->stats = &f.stats;
    f.world.Step();
    // The purchases put equal level 0 items in slots 0 and 1, which is what lets the drop further
    // down merge them.
    grid->BuyFood();
    grid->BuyFood();
    f.Pointer(f.SlotPixel(1), true, false);
    f.stats.SetScore(f.stats.score + 10);
    f.stats.Save();
    EXPECT_TRUE(grabber->selected) << "the drag goes on";
    EXPECT_TRUE(f.Slot(1).IsEmpty());
    // Slot 1 is empty in memory at this moment, so the item in the loaded record can only come
    // from the save counting what is in hand. The inventory is optional and must be checked before
    // it is read.
    const auto saved = SaveObject::Load<PlayerStats::SaveData>(f.stats.name);
    ASSERT_TRUE(saved.inventory);
    EXPECT_EQ((*saved.inventory)[1], (Item{FoodType::SOLID, 0})) << "the save holds it";
    // Two level 0 items become one of level 1 in slot 0. Slot 1 must stay empty, or the save would
    // have duplicated the held item.
    f.Pointer(f.SlotPixel(0), false, true);
    EXPECT_EQ(f.ItemIn(0)->level, 1) << "and it still merges where it is dropped";
    EXPECT_EQ(f.stats.inventory[1].type, FoodType::EMPTY) << "with no copy left behind";

    // Slot 1 is free after the merge, so this purchase lands there.
    grid->BuyFood();
    // The second pass lifts the item that the first pass put back, so the order of the checks
    // matters.
    for (const bool pause : {true, false}) {
        f.Pointer(f.SlotPixel(1), true, false);
        ASSERT_TRUE(grabber->selected);
        if (pause)
            f.world.World().Pause(true);
        else
            grabber->SetEnabled(false);
        EXPECT_FALSE(grabber->selected);
        EXPECT_NE(f.ItemIn(1), nullptr);
        EXPECT_EQ(f.stats.inventory[1], (Item{FoodType::SOLID, 0}));
        // Both interruptions are undone in either pass, so the release below reaches a running
        // world and an enabled grabber.
        f.world.World().Pause(false);
        grabber->SetEnabled(true);
        f.Pointer(Sky(), false, true);  // the finger lifts with nothing left in hand
        EXPECT_NE(f.ItemIn(1), nullptr);
    }
}

TEST_F(SlotGrabberTest, PressLiftsTheItemAndItFollowsThePointer) {
    grid->BuyFood();
    SlotItem* item = f.ItemIn(0);
    // Read before the press, because lifting raises the item by 0.25.
    const float slotHeight = item->GetTransform().Position().y;
    f.Pointer(f.SlotPixel(0), true, false);
    EXPECT_EQ(grabber->selected.TryGet(), item);
    EXPECT_TRUE(f.Slot(0).IsEmpty());
    EXPECT_EQ(f.stats.inventory[0].type, FoodType::EMPTY) << "held items are not in the inventory";
    EXPECT_NEAR(item->GetTransform().Position().y, slotHeight + 0.25f, 1e-4f);

    f.Pointer(f.SlotPixel(5), false, false);
    f.Pointer(f.SlotPixel(5), false, false);
    // It slides under the pointer at its lifted height: close to slot 5 on the ground plane.
    const glm::vec3 at = item->GetTransform().Position();
    const glm::vec3 slot5 = f.Slot(5).GetTransform().Position();
    // Height is left out of the distance, as the item rides above the slot; half a unit of offset
    // is tolerated.
    EXPECT_LT(glm::length(glm::vec2(at.x - slot5.x, at.z - slot5.z)), 0.5f);
    EXPECT_NEAR(at.y, slotHeight + 0.25f, 1e-4f);

    f.Pointer(f.SlotPixel(5), false, true);
    EXPECT_EQ(f.ItemIn(5), item) << "released over an empty slot: placed there";
    EXPECT_EQ(f.stats.inventory[5], (Item{FoodType::SOLID, 0}));
    EXPECT_FALSE(grabber->selected);
}

TEST_F(SlotGrabberTest, ReleasesAndWhereTheItemEndsUp) {
    struct Case {
        const char* name;
        FoodType targetType;  // EMPTY: no item in the target slot
        int targetLevel;
        bool releaseOverSky;
        int expectedLevelInTarget;  // -1: the held item goes home
    };
    const Case cases[] = {
        {"over empty space", FoodType::EMPTY, 0, true, -1},
        {"onto an equal item", FoodType::SOLID, 0, false, 1},
        {"onto a different kind", FoodType::DRINK, 0, false, -1},
        {"onto a different level", FoodType::SOLID, 1, false, -1},
    };
    for (const Case& c : cases) {
        // Setting null empties a slot, so nothing from the case before can block or merge with
        // this one.
        for (int i = 0; i < 16; ++i)
            f.Slot(i).SetSlotItem(nullptr);
        f.Slot(2).SetSlotItem(&f.NewItem(FoodType::SOLID, 0));
        if (c.targetType != FoodType::EMPTY) {
            f.Slot(9).SetSlotItem(&f.NewItem(c.targetType, c.targetLevel));
        }
        // Kept to compare identity: the item that goes home must be the same object, not another
        // one with equal data.
        SlotItem* held = f.ItemIn(2);
        // Forgets earlier vibrations, so the list compared below holds those of this drag alone. A
        // refused or missed drop gives exactly one, of length 75.
        f.haptics->Clear();
        f.Drag(f.SlotPixel(2), c.releaseOverSky ? Sky() : f.SlotPixel(9));
        if (c.expectedLevelInTarget < 0) {
            EXPECT_EQ(f.ItemIn(2), held) << c.name;
            EXPECT_EQ(f.stats.inventory[2], (Item{FoodType::SOLID, 0})) << c.name;
            EXPECT_EQ(f.haptics->Lengths(), std::vector<std::int64_t>{75}) << c.name;
        } else {
            EXPECT_TRUE(f.Slot(2).IsEmpty()) << c.name;
            EXPECT_EQ(f.ItemIn(9)->level, c.expectedLevelInTarget) << c.name;
            EXPECT_EQ(f.stats.inventory[9], (Item{FoodType::SOLID, 1})) << c.name;
        }
        EXPECT_FALSE(grabber->selected) << c.name;
        f.world.Step();
    }
}

TEST_F(SlotGrabberTest, PressOnAnEmptySlotAndTapOnAnItem) {
    f.Pointer(f.SlotPixel(3), true, false);
    EXPECT_FALSE(grabber->selected);
    f.Pointer(f.SlotPixel(3), false, true);
    EXPECT_TRUE(f.Slot(3).IsEmpty());

    grid->BuyDrink();
    SlotItem* item = f.ItemIn(0);
    f.haptics->Clear();
    f.Pointer(f.SlotPixel(0), true, true);  // press and release in one frame
    EXPECT_EQ(f.ItemIn(0), item);
    EXPECT_FALSE(grabber->selected);
    // A tap ends like a refused drop: the item is back in its slot with one vibration of 75.
    EXPECT_EQ(f.haptics->Lengths(), std::vector<std::int64_t>{75});
}

TEST_F(SlotGrabberTest, ADragColliderWithoutASlotKeepsTheItemInHand) {
    Engine::SceneObject& board = f.world.Scene().CreateObject("Board");
    board.Tag("drag");
    board.GetTransform().Position({1.5f, 0.2f, -2.0f});
    board.AddComponent<Engine::Collider>().SetBox({6.0f, 0.1f, 2.0f});
    grid->BuyFood();
    // The pixel is projected from the board's own centre, so the ray meets a collider there that
    // has no slot. That differs from Sky, where the ray meets nothing and the item goes home.
    const glm::vec2 boardPixel(f.camera->WorldToScreen(board.GetTransform().Position()));
    f.Drag(f.SlotPixel(0), boardPixel);
    EXPECT_TRUE(grabber->selected) << "still held";
    f.Pointer(f.SlotPixel(0), true, false);  // a press while holding is ignored
    // The release over a free slot ends the drag that began at slot 0, though the release over the
    // board did not.
    f.Pointer(f.SlotPixel(1), false, true);
    EXPECT_NE(f.ItemIn(1), nullptr);
    EXPECT_FALSE(grabber->selected);
}

}  // namespace
}  // namespace Game
