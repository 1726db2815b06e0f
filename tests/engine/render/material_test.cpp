/*
 * Checks material properties stored by name, and the private copy a renderer makes of a shared
 * material. Reads go by name and type and throw for a property the material lacks. GetMaterial on
 * a renderer replaces its shared material with its own copy on first use, while SharedMaterial
 * reads or assigns the pointer without copying. The last test draws two boxes to show that the
 * split reaches the pixels.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/render/mesh_renderer.h"
#include "render_fixture.h"
#include "support/test_world.h"

namespace Engine {
namespace {

TEST(MaterialTest, ANewMaterialIsWhiteWithNoEmissionAndAnEmptyMainTexture) {
    const Material material;
    EXPECT_EQ(material.GetColor("_Color"), glm::vec4(1.0f));
    EXPECT_EQ(material.GetColor("_EmissionColor"), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(material.GetTexture("_MainTex"), nullptr);
    EXPECT_EQ(material.GetTextureOffset("_MainTex"), glm::vec2(0.0f));
    EXPECT_EQ(material.GetTextureScale("_MainTex"), glm::vec2(1.0f));
    EXPECT_EQ(material.Shader(), ShaderKind::Lit);
    EXPECT_FALSE(material.Transparent());
}

TEST(MaterialTest, PropertiesAreSetReadAndReplacedByName) {
    Material material("glass", ShaderKind::Unlit);
    material.SetColor("_Color", {0.1f, 0.2f, 0.3f, 0.4f});
    material.SetColor("_Tint", {1.0f, 0.0f, 0.0f, 1.0f});
    material.SetFloat("_Glossiness", 0.25f);
    material.SetFloat("_Glossiness", 0.75f);
    auto image = std::make_shared<const Image>(2, 2);
    material.SetTexture("_MainTex", image);
    material.SetTextureOffset("_MainTex", {0.5f, 0.25f});
    // Only a scale is set here, with no image. That is enough for the property to exist, so
    // GetTexture below returns null rather than throwing.
    material.SetTextureScale("_DetailTex", {2.0f, 3.0f});
    EXPECT_EQ(material.Color(), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(material.GetColor("_Tint"), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(material.GetFloat("_Glossiness"), 0.75f);
    EXPECT_EQ(material.MainTexture(), image);
    EXPECT_EQ(material.GetTextureOffset("_MainTex"), glm::vec2(0.5f, 0.25f));
    EXPECT_EQ(material.GetTextureScale("_DetailTex"), glm::vec2(2.0f, 3.0f));
    EXPECT_EQ(material.GetTexture("_DetailTex"), nullptr);
    for (const char* name : {"_Color", "_Tint", "_Glossiness", "_MainTex", "_DetailTex"})
        EXPECT_TRUE(material.HasProperty(name)) << name;
    EXPECT_FALSE(material.HasProperty("_Missing"));
}

TEST(MaterialTest, ReadingAPropertyItDoesNotHaveThrowsNamingIt) {
    const Material material("rock");
    // _Color does exist, but as a colour; asking for it as a float counts as missing.
    EXPECT_THROW(material.GetFloat("_Color"), std::out_of_range);
    EXPECT_THROW(material.GetTexture("_BumpMap"), std::out_of_range);
    try {
        material.GetColor("_Tint");
        FAIL() << "no exception";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("'_Tint'"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("'rock'"), std::string::npos);
    }
}

class MaterialInstanceTest : public ::testing::Test {
protected:
    // Each call makes a new object and passes the pointer on as given, so two calls with one
    // material share it, and null stands for a renderer without a material.
    MeshRenderer& Add(const std::shared_ptr<Material>& material) {
        return test.Create("item").AddComponent<MeshRenderer>(Mesh::Box(), material);
    }
    TestSupport::TestWorld test;
};

TEST_F(MaterialInstanceTest, GetMaterialCopiesOnceAndChangesOnlyThatRenderer) {
    auto shared = std::make_shared<Material>("food");
    shared->Color({1.0f, 0.0f, 0.0f, 1.0f});
    MeshRenderer& first = Add(shared);
    MeshRenderer& second = Add(shared);
    Material& own = first.GetMaterial();
    own.Color({0.0f, 1.0f, 0.0f, 1.0f});
    // A second call returns the same copy, so the reference taken earlier stays usable and its
    // changes are kept. SharedMaterial now points to the copy too, while the second renderer still
    // holds the original.
    EXPECT_EQ(&first.GetMaterial(), &own);
    EXPECT_EQ(first.SharedMaterial().get(), &own);
    EXPECT_TRUE(first.HasOwnMaterial());
    EXPECT_EQ(shared->Color(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(second.SharedMaterial(), shared);
    EXPECT_EQ(own.name, "food (Instance)");
}

TEST_F(MaterialInstanceTest, SettingTheSharedMaterialDropsTheCopy) {
    auto shared = std::make_shared<Material>("food");
    MeshRenderer& renderer = Add(shared);
    // Called only for its effect: it gives the renderer a copy, which the assignment below must
    // discard. The later GetMaterial copies again, so its address differs from that of the newly
    // assigned material.
    renderer.GetMaterial();
    auto other = std::make_shared<Material>("drink");
    renderer.SharedMaterial(other);
    EXPECT_FALSE(renderer.HasOwnMaterial());
    EXPECT_EQ(renderer.SharedMaterial(), other);
    EXPECT_NE(&renderer.GetMaterial(), other.get());
}

TEST_F(MaterialInstanceTest, GetMaterialWithNoMaterialMakesADefaultOne) {
    MeshRenderer& renderer = Add(nullptr);
    // With nothing to copy, GetMaterial creates a white material and stores it in the renderer, so
    // SharedMaterial is no longer null afterwards.
    EXPECT_EQ(renderer.GetMaterial().Color(), glm::vec4(1.0f));
    EXPECT_NE(renderer.SharedMaterial(), nullptr);
}

using MaterialInstanceDrawTest = RenderTesting::RenderTest;

TEST_F(MaterialInstanceDrawTest, AnInstanceRecolouredShowsOnItsRendererOnly) {
    Camera& camera = AddCamera();
    auto shared = Plain({1.0f, 0.0f, 0.0f, 1.0f});
    MeshRenderer& left = AddMesh(Mesh::Box(), shared, {-1.0f, 0.0f, 6.0f});
    AddMesh(Mesh::Box(), shared, {1.0f, 0.0f, 6.0f});
    // Both boxes start with the same red material, so a change leaking into it would turn the
    // right box green as well.
    left.GetMaterial().Color({0.0f, 1.0f, 0.0f, 1.0f});
    const Image frame = Frame();
    EXPECT_TRUE(RenderTesting::NearPixel(PixelAt(frame, camera.WorldToScreen({-1, 0, 6})),
                                         {0, 255, 0, 255}));
    EXPECT_TRUE(RenderTesting::NearPixel(PixelAt(frame, camera.WorldToScreen({1, 0, 6})),
                                         {255, 0, 0, 255}));
}

}  // namespace
}  // namespace Engine
