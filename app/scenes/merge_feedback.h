#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "app/scenes/content.h"
#include "app/scenes/shaker.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/grid/food_type.h"
#include "game/grid/slot_detector.h"

namespace Game {
class GridSpacer;
}  // namespace Game

namespace App {

/// The colour of a kind of item: its level-up burst, its cards in the collection.
glm::vec4 KindColour(Game::FoodType type);

/// The grid's answers to the player's hands: a bought item pops in; a merge plays the level-up
/// moment, the new item popping larger in a burst of its kind's colour while the board pulses. The
/// moves run from a fixed set of slots, so that no feedback allocates once the scene is built.
class GridFeedback : public Engine::Component {
public:
    enum class Move : std::uint8_t { POP, LEVEL_UP, PULSE };

    static constexpr float kPopSeconds = 0.3f;
    static constexpr float kLevelUpSeconds = 0.6f;
    /// How much larger the new item grows at the top of its level-up pop.
    static constexpr float kLevelUpGrowth = 0.45f;
    static constexpr float kPulseSeconds = 0.3f;

    Engine::Ref<Engine::Transform> board;
    /// One burst per slot, in slot order, made inactive: showing one plays it.
    std::vector<Engine::Ref<Engine::ParticleSystem>> bursts;
    /// The slot that took an item last: where a purchase has just put its item.
    Engine::Ref<Game::SlotDetector> lastPlaced;
    /// Raised with the new level at every level-up, after the moment has started.
    Engine::CallbackList<std::int32_t> onLevelUp;

    void Pop(Engine::Transform& item);
    void LevelUp(Engine::Transform& item, std::int32_t slotIndex, Game::FoodType type);

    /// How many moves of `kind` are running now.
    int Running(Move kind) const;

    void OnUpdate() override;

private:
    struct Running_ {
        Engine::Ref<Engine::Transform> target;
        Move kind = Move::POP;
        float elapsed = 0.0f;
    };
    void Start(Engine::Transform& target, Move kind);
    static glm::vec3 ScaleAt(Move kind, float t);

    std::array<Running_, 8> moves_{};
};

/// Says why a purchase was refused: the pressed button shakes and a line under the board tells
/// the reason for a moment ("Not enough money", "The grid is full").
class RefusalNotice : public Engine::Component {
public:
    static constexpr float kShowSeconds = 1.6f;
    static constexpr float kShakeSeconds = Shaker::kSeconds;
    static constexpr const char* kNoMoney = "Not enough money";
    static constexpr const char* kNoSpace = "The grid is full";

    Engine::Ref<Engine::UiText> label;
    /// The button pressed last, set by its click before the purchase runs.
    Engine::Ref<Engine::UiRect> pressed;

    void Refuse(const char* reason);
    bool Showing() const { return showLeft_ > 0.0f; }
    bool Shaking() const { return shaker_.Shaking(); }

    void OnUpdate() override;

private:
    float showLeft_ = 0.0f;
    Shaker shaker_;
};

/// Wires the grid's purchases and merges to a GridFeedback on the grid's object, with a burst
/// per slot; `boardObject` is what pulses.
GridFeedback& AddGridFeedback(Engine::SceneObject& gridObject, Engine::SceneObject& boardObject,
                              Game::GridSpacer& grid);

/// The refusal line under `root` and the wiring of both buy buttons to it.
RefusalNotice& AddRefusalNotice(Engine::SceneObject& root, Game::GridSpacer& grid,
                                Engine::Button& food, Engine::Button& drink);

}  // namespace App
