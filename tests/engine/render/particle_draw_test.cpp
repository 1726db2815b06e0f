/*
 * Draws particle bursts through the real renderer and checks single pixels of the frame read back.
 * The shared fixture supplies the world, the window and the flat sky, and AddBurst supplies one
 * still quad on the camera's axis. Each test projects a world point to the screen and compares the
 * pixel there with the colour expected from blending, depth or activity.
 */
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "render_fixture.h"

namespace Engine::RenderTesting {
namespace {

class ParticleDrawTest : public RenderTest {
protected:
    // A still burst of one large quad 5 units ahead of a camera at the origin, living 0.3 s.
    ParticleSystem& AddBurst(const glm::vec4& color, ParticleBlend blend) {
        SceneObject& object = test.Create("effect");
        object.GetTransform().Position({0.0f, 0.0f, 5.0f});
        // The object stays inactive while the settings are written, so playback begins on
        // activation with all of them in place.
        object.SetActive(false);
        auto& system = object.AddComponent<ParticleSystem>();
        system.rateOverTime = 0.0f;
        system.bursts = {{0.0f, 1}};
        system.startSpeed = {0.0f, 0.0f};
        system.startSize = {1.0f, 1.0f};
        system.startLifetime = {0.3f, 0.3f};
        system.startColor = color;
        // The end colour multiplies the start colour, so white keeps the tint constant over the
        // particle's life.
        system.endColor = glm::vec4(1.0f);
        system.blend = blend;
        object.SetActive(true);
        return system;
    }
};

struct BlendCase {
    const char* name;
    ParticleBlend blend;
    glm::vec4 color;
    glm::ivec4 expected;
};

class ParticleBlendTest : public ParticleDrawTest,
                          public ::testing::WithParamInterface<BlendCase> {};

TEST_P(ParticleBlendTest, ABurstShowsAtItsProjectedPositionAndIsGoneWhenItEnds) {
    const BlendCase& c = GetParam();
    Camera& camera = AddCamera();
    AddBurst(c.color, c.blend);
    // The projected centre is kept, so the same pixel is checked while the burst lives and after
    // it has ended.
    const glm::vec3 centre = camera.WorldToScreen({0.0f, 0.0f, 5.0f});
    Image frame = Frame();
    EXPECT_TRUE(NearPixel(PixelAt(frame, centre), c.expected, 3));
    // Half a unit off the centre is past the quads' round dots.
    const glm::vec3 aside = camera.WorldToScreen({0.0f, 0.6f, 5.0f});
    EXPECT_TRUE(NearPixel(PixelAt(frame, aside), SkyPixel()));
    // Half a second outlasts the 0.3 s lifetime, and with a zero rate nothing replaces the dead
    // particle.
    test.StepSeconds(0.5f);
    frame = Frame();
    EXPECT_TRUE(NearPixel(PixelAt(frame, centre), SkyPixel()));
}

INSTANTIATE_TEST_SUITE_P(
    Blends, ParticleBlendTest,
    ::testing::Values(
        BlendCase{"Alpha", ParticleBlend::Alpha, {1, 0, 0, 1}, {255, 0, 0, 255}},
        // Added to the sky (0.2, 0.4, 0.6).
        BlendCase{"Additive", ParticleBlend::Additive, {0.5f, 0, 0, 1}, {178, 102, 153, 255}},
        // Half over the sky.
        BlendCase{"HalfAlpha", ParticleBlend::Alpha, {1, 1, 1, 0.5f}, {153, 179, 204, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleDrawTest, AnOpaqueMeshInFrontHidesTheParticles) {
    Camera& camera = AddCamera();
    const glm::vec4 green{0.0f, 1.0f, 0.0f, 1.0f};
    // The box spans z 2.9 to 3.1, well before the burst at z 5, so depth must reject the particle.
    AddMesh(Mesh::Box({2.0f, 2.0f, 0.2f}), Plain(green), {0.0f, 0.0f, 3.0f});
    AddBurst({1, 0, 0, 1}, ParticleBlend::Alpha);
    const Image frame = Frame();
    EXPECT_TRUE(NearPixel(PixelAt(frame, camera.WorldToScreen({0, 0, 5})), Rgba(green)));
}

TEST_F(ParticleDrawTest, AnInactiveEffectDrawsNothing) {
    Camera& camera = AddCamera();
    ParticleSystem& system = AddBurst({1, 0, 0, 1}, ParticleBlend::Alpha);
    // This step lets the burst appear first, so the frame shows that deactivation removes a
    // particle that already exists.
    test.Step();
    system.Object().SetActive(false);
    const Image frame = Frame();
    EXPECT_TRUE(NearPixel(PixelAt(frame, camera.WorldToScreen({0, 0, 5})), SkyPixel()));
}

}  // namespace
}  // namespace Engine::RenderTesting
