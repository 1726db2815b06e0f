/*
 * Checks that a ModelFamily is read correctly from JSON and built into scene objects. One test
 * loads the shipped asset folder and compares it with the enemy level files; the others write
 * their JSON inline and pass it through Read. Bad data, unknown model names and missing attachment
 * points are all expected to surface as Engine::AssetError.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "app/scenes/model_family.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace {

using App::ModelFamily;

// Calls LoadFields directly, without a registry or a file, and lets whatever it throws reach the
// calling test.
ModelFamily Read(const nlohmann::json& fields) {
    ModelFamily family;
    family.name = "Test";
    family.LoadFields(fields);
    return family;
}

// Wraps a part in an otherwise valid family, so a refusal can only come from the part. The family
// knows the colour "red" and no other, and the model is called "thing", which the error text must
// quote.
nlohmann::json OnePart(nlohmann::json part) {
    return {{"colours", {{"red", {1, 0, 0, 1}}}},
            {"models", {{{"name", "thing"}, {"parts", {std::move(part)}}}}}};
}

TEST(ModelFamily, TheShippedFamiliesHoldEveryItemLevelAndALookForEveryEnemy) {
    Engine::AssetRegistry assets;
    assets.RegisterKind<ModelFamily>("ModelFamily");
    // Built from the source directory fixed at compile time, so the test does not depend on the
    // folder it is run from.
    const std::filesystem::path shipped = std::filesystem::path(MUNCHFIRE_SOURCE_DIR) / "assets";
    assets.LoadFolder(shipped / "models");
    EXPECT_EQ(assets.Get<ModelFamily>("FoodModels").models.size(), 10u);
    EXPECT_EQ(assets.Get<ModelFamily>("DrinkModels").models.size(), 10u);
    EXPECT_EQ(assets.Get<ModelFamily>("StolenFoodModels").models.size(), 3u);
    const auto& enemies = assets.Get<ModelFamily>("EnemyModels");
    // Every enemy preset's name picks a look of its own.
    for (const auto& file : std::filesystem::directory_iterator(shipped / "levels")) {
        // The levels folder holds other files too; only those whose names start with "enemy_" are
        // presets.
        if (!file.path().filename().string().starts_with("enemy_"))
            continue;
        std::ifstream in(file.path());
        // The look is chosen by the "name" field inside the file, not by the file name. A file
        // without that field throws here and fails the test.
        const std::string preset = nlohmann::json::parse(in).at("name").get<std::string>();
        EXPECT_NO_THROW((void)enemies.Get(preset)) << preset;
    }
}

// Each broken part is refused as the file is read, naming what is wrong.
TEST(ModelFamily, RefusesABrokenPartNamingTheField) {
    // Each pair holds a broken part and the text its error must contain. An unknown shape "blob"
    // has to name the field "shape", while an unknown colour has to quote the colour itself,
    // "blue". The last part leaves its shape out altogether.
    const std::vector<std::pair<nlohmann::json, std::string>> cases = {
        {{{"shape", "blob"}, {"colour", "red"}}, "\"shape\""},
        {{{"shape", "box"}, {"colour", "blue"}}, "\"blue\""},
        {{{"shape", "box"}, {"colour", {1, 0}}}, "colour"},
        {{{"shape", "box"}, {"colour", "red"}, {"position", {0, 1}}}, "\"position\""},
        {{{"shape", "box"}, {"colour", "red"}, {"size", {0, 1e9, 0}}}, "\"size\""},
        {{{"shape", "box"}, {"colour", "red"}, {"rotation", {0, "x", 0}}}, "\"rotation\""},
        {{{"shape", "cone"}, {"colour", "red"}, {"segments", 1}}, "\"segments\""},
        {{{"shape", "box"}, {"colour", "red"}, {"on", "tail"}}, "\"on\""},
        {{{"colour", "red"}}, "\"shape\""},
    };
    for (const auto& [part, field] : cases) {
        try {
            Read(OnePart(part));
            // Reached only when Read did not throw. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << part.dump();
        } catch (const Engine::AssetError& error) {
            EXPECT_NE(std::string(error.what()).find(field), std::string::npos)
                << part.dump() << ": " << error.what();
            EXPECT_NE(std::string(error.what()).find("\"thing\""), std::string::npos);
        }
    }
    // Empty lists are refused at both levels: a family without models, and a model without parts.
    EXPECT_THROW(Read({{"models", nlohmann::json::array()}}), Engine::AssetError);
    EXPECT_THROW(Read({{"models", {{{"name", "empty"}, {"parts", nlohmann::json::array()}}}}}),
                 Engine::AssetError);
}

// A mirrored part stands on both sides with its turn mirrored; an arm part hangs from each arm.
TEST(ModelFamily, BuildsMirroredPartsAndPartsOnBothArms) {
    // The colour "eye" comes from a table inside the model, in the long form that can also set
    // "unlit", while the box gives its colour directly as three numbers.
    const ModelFamily family =
        Read({{"models",
               {{{"name", "imp"},
                 {"colours", {{"eye", {{"colour", {1, 1, 0}}, {"unlit", true}}}}},
                 {"parts",
                  {{{"shape", "sphere"},
                    {"colour", "eye"},
                    {"position", {0.2, 1, 0.3}},
                    {"rotation", {0, 10, 20}},
                    {"mirror", true}},
                   {{"shape", "box"},
                    {"colour", {0, 1, 0}},
                    {"position", {0, 0, 0.5}},
                    {"on", "arms"}}}}}}}});
    Engine::World world(1);
    Engine::Scene& scene = world.CreateScene("Models");
    Engine::SceneObject& model = scene.CreateObject("Model");
    Engine::SceneObject& left = scene.CreateObject("ArmL");
    Engine::SceneObject& right = scene.CreateObject("ArmR");
    App::BuildModel(family, family.Get("imp"), {model, &left, &right});
    // Both children come from the mirrored sphere; the box is not among them because it hangs from
    // the arms. The count is asserted because the next lines index into the list.
    ASSERT_EQ(model.GetTransform().ChildCount(), 2u);
    const Engine::Transform& first = *model.GetTransform().Children()[0];
    const Engine::Transform& second = *model.GetTransform().Children()[1];
    EXPECT_FLOAT_EQ(first.LocalPosition().x, 0.2f);
    EXPECT_FLOAT_EQ(second.LocalPosition().x, -0.2f);
    // glm gives Euler angles in radians, hence the conversion. Mirroring left to right reverses
    // turns about y and z, so 10 and 20 degrees become -10 and -20; the tolerance absorbs rounding
    // on the way through the quaternion.
    const glm::vec3 turn = glm::degrees(glm::eulerAngles(second.LocalRotation()));
    EXPECT_NEAR(turn.y, -10.0f, 1e-3f);
    EXPECT_NEAR(turn.z, -20.0f, 1e-3f);
    EXPECT_EQ(first.Object().GetComponent<Engine::MeshRenderer>()->SharedMaterial()->Shader(),
              Engine::ShaderKind::Unlit);
    EXPECT_EQ(left.GetTransform().ChildCount(), 1u);
    EXPECT_EQ(right.GetTransform().ChildCount(), 1u);
    // No arms are passed this time, so the part placed on "arms" has nowhere to go and building
    // must throw instead of dropping it.
    EXPECT_THROW(App::BuildModel(family, family.Get("imp"), {model}), Engine::AssetError);
    EXPECT_THROW((void)family.Get("ghost"), Engine::AssetError);
}

}  // namespace
