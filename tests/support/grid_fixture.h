#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/template.h"
#include "engine/input/input_state.h"
#include "engine/platform/haptics_recorder.h"
#include "game/grid/grid_spacer.h"
#include "game/grid/slot_detector.h"
#include "game/grid/slot_item.h"
#include "game/stats/player_stats.h"
#include "support/test_world.h"

namespace TestSupport {

/// A merge grid of 16 slots in a headless world with physics, built the way the game scene builds
/// it: item templates with one visual per level, slots under the grid, a detector with a "drag"
/// collider under each slot, and a main camera looking down at the grid at an angle.
class GridFixture {
public:
    static constexpr int kLevels = 10;

    GridFixture();

    /// Builds and starts a scene holding a grid wired to `playerStats`, then steps one frame so
    /// that the grid has rebuilt its items.
    Game::GridSpacer& BuildGrid(Game::PlayerStats& playerStats, int slotCount = 16);

    Game::SlotDetector& Slot(int i) const { return *slots.at(static_cast<std::size_t>(i)); }
    Game::SlotItem* ItemIn(int i) const { return Slot(i).item.TryGet(); }
    /// A new item of the grid's templates, in no slot yet.
    Game::SlotItem& NewItem(Game::FoodType type, int level);

    /// Where slot i's centre appears on screen, in pixels.
    glm::vec2 SlotPixel(int i) const;
    /// One frame of pointer input at `pixel`: the button goes down, up, or both in that frame.
    void Pointer(glm::vec2 pixel, bool down, bool up);
    /// Presses at `from`, moves over `frames` frames to `to` while held, and releases there.
    void Drag(glm::vec2 from, glm::vec2 to, int frames = 3);

    TestWorld world;
    std::shared_ptr<Engine::HapticsRecorder> haptics;
    Engine::TemplateRegistry templates;
    const Engine::Template* food = nullptr;
    const Engine::Template* drink = nullptr;
    Game::PlayerStats stats;
    Game::GridSpacer* grid = nullptr;
    std::vector<Game::SlotDetector*> slots;
    Engine::Camera* camera = nullptr;
    Engine::InputState input;
};

}  // namespace TestSupport
