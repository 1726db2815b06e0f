#include <gtest/gtest.h>

#include <string>

#include "engine/camera/camera.h"
#include "engine/core/transform.h"
#include "engine/render/world_text.h"
#include "game/characters/characters.h"
#include "game/flow/transition_events.h"
#include "game/spawning/enemy_spawner.h"
#include "integration_start.h"

// Named, as the test sources are built together and share helper names.
namespace Framing {

using AppTest::GameStart;

struct Shape {
    const char* name;
    glm::ivec2 pixels;
};

void EnterArena(GameStart& start) {
    start.Step();
    start.Game().cycle.SetState(Game::TransitionEvents::State::SHOOT);
    start.Step(100);
    start.test.StepSeconds(1.0f);
}

glm::vec2 Seen(glm::vec3 world) {
    return glm::vec2(Engine::Camera::Main()->WorldToScreen(world));
}

class PortraitFraming : public ::testing::TestWithParam<Shape> {};

// The thumb holds the stick in the lowest third of a phone's window: an enemy closing on the
// chef from below must show above it, inside the window, well before it reaches him.
TEST_P(PortraitFraming, ShowsWhatComesFromBelowAboveTheStick) {
    const glm::ivec2 window = GetParam().pixels;
    GameStart start(true, false, window);
    EnterArena(start);
    const glm::vec3 chef = start.Game().player.GetTransform().Position();
    for (const glm::vec3 from : {glm::vec3(0, 0, -6), glm::vec3(-4, 0, -5), glm::vec3(4, 0, -5)}) {
        const glm::vec2 seen = Seen(chef + from);
        EXPECT_GT(seen.y, window.y / 3.0f) << "from " << from.x << ", " << from.z;
        EXPECT_GT(seen.x, 0.0f) << "from " << from.x << ", " << from.z;
        EXPECT_LT(seen.x, static_cast<float>(window.x)) << "from " << from.x << ", " << from.z;
    }
    // The chef himself stands above the window's middle, with room below him.
    EXPECT_GT(Seen(chef).y, window.y * 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Phones, PortraitFraming,
                         ::testing::Values(Shape{"Phone9x16", {540, 960}},
                                           Shape{"Phone9x21", {450, 1050}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The combo text of a crowd's kills appears beside the chef, its nearest edge clear of him.
TEST(ComboFraming, TheComboTextStandsBesideTheChef) {
    GameStart start;
    EnterArena(start);
    Game::EnemySpawner& spawner = start.Game().spawner;
    spawner.killCombo = 6;
    spawner.killTimer = 0.001f;
    start.Step();
    Engine::SceneObject* shown = nullptr;
    for (Engine::SceneObject* root : start.test.World().ActiveScene().Roots()) {
        const auto* text = root->GetComponent<Engine::WorldText>();
        if (text && root->ActiveInHierarchy() && text->text.find("OMBO") != std::string::npos)
            shown = root;
    }
    ASSERT_NE(shown, nullptr) << "a combo text shows";
    const glm::vec3 chef = start.Game().player.GetTransform().Position();
    // The chef's shoulders lie within half a unit of his middle.
    const float shoulder = Seen(chef + glm::vec3(0.5f, 1.0f, 0.0f)).x;
    const auto* text = shown->GetComponent<Engine::WorldText>();
    EXPECT_EQ(text->horizontalAlignment, Engine::HorizontalAlignment::Left);
    EXPECT_GT(Seen(shown->GetTransform().Position()).x, shoulder);
}

}  // namespace Framing
