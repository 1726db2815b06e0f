#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/grid/food_type.h"

namespace Game {

class SlotDetector;

/// A merge item: food or a drink of some level, showing one visual per level.
class SlotItem : public Engine::Component {
public:
    using FoodType = Game::FoodType;

    FoodType type = FoodType::EMPTY;
    std::int32_t level = 0;
    /// Entry k is the look at level k; the count fixes the highest level, count - 1.
    std::vector<Engine::Ref<Engine::SceneObject>> levelList;
    Engine::Transform* myTransform = nullptr;
    /// The slot that holds the item or held it last; none for a new item.
    Engine::Ref<SlotDetector> slot;
    /// The pose the item had at creation: the pose it takes in every slot.
    glm::vec3 localPos{0.0f};
    glm::quat localRot{1.0f, 0.0f, 0.0f, 0.0f};

    void OnCreate() override;
    void OnStart() override { InitVisibility(); }
    void OnEdited() override { InitVisibility(); }

    void SetLocalPos();
    bool CanUpgrade() const;
    void Upgrade();
    /// Switches to another level, at most the highest one. Throws std::out_of_range when the
    /// current level has no visual.
    void SetLevel(std::int32_t newLevel);

private:
    void InitVisibility();
};

}  // namespace Game
