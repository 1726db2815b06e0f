#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/gl/window.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_error.h"
#include "engine/render/render_system.h"
#include "support/test_world.h"

namespace Engine::RenderTesting {

/// One offscreen window for a whole test suite (a GL context costs about 0.1 s) and a fresh
/// headless world with a RenderSystem per test. Tests skip when no GL context can be made. With
/// MUNCHFIRE_TEST_GLES set the window draws through OpenGL ES 3.0, the browser's path; CTest runs
/// the suite both ways.
class RenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            WindowSettings settings;
            settings.title = "render test";
            settings.visible = false;
            settings.vsync = false;
            settings.gles = std::getenv("MUNCHFIRE_TEST_GLES") != nullptr;
            window_ = std::make_unique<Window>(settings);
        } catch (const RenderError& error) {
            failure_ = error.what();
        }
    }
    static void TearDownTestSuite() { window_.reset(); }

    void SetUp() override {
        if (!window_)
            GTEST_SKIP() << "no OpenGL window: " << failure_;
        window_->Resize({540, 960});
        render_ = &test.World().AddSystem<RenderSystem>(*window_);
        render_->sky = {kSky, kSky, kSky};
    }

    /// A camera at `position` looking along +z (or at `target`), tagged as the main one.
    Camera& AddCamera(const glm::vec3& position = {0.0f, 0.0f, 0.0f}) {
        SceneObject& object = test.Create("camera");
        object.Tag("MainCamera");
        object.GetTransform().Position(position);
        return object.AddComponent<Camera>();
    }

    static std::shared_ptr<Material> Plain(const glm::vec4& color,
                                           ShaderKind shader = ShaderKind::Unlit) {
        auto material = std::make_shared<Material>("plain", shader);
        material->Color(color);
        return material;
    }

    MeshRenderer& AddMesh(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material,
                          const glm::vec3& position, const std::string& name = "mesh") {
        SceneObject& object = test.Create(name);
        object.GetTransform().Position(position);
        return object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    }

    /// Draws one frame and reads it back.
    Image Frame() {
        test.Step();
        return render_->CaptureFrame();
    }

    static glm::ivec4 PixelAt(const Image& image, int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
        return {image.pixels.at(at), image.pixels.at(at + 1), image.pixels.at(at + 2),
                image.pixels.at(at + 3)};
    }
    static glm::ivec4 PixelAt(const Image& image, const glm::vec3& screen) {
        return PixelAt(image, static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    static constexpr glm::vec3 kSky{0.2f, 0.4f, 0.6f};
    /// kSky as 8-bit channels.
    static glm::ivec4 SkyPixel() { return Rgba(glm::vec4(kSky, 1.0f)); }
    static glm::ivec4 Rgba(const glm::vec4& color) {
        return glm::ivec4(glm::round(glm::clamp(color, 0.0f, 1.0f) * 255.0f));
    }

    TestSupport::TestWorld test;
    RenderSystem* render_ = nullptr;

    static inline std::unique_ptr<Window> window_;
    static inline std::string failure_;
};

/// Channels within `tolerance` of each other (drivers round blends differently).
inline ::testing::AssertionResult NearPixel(const glm::ivec4& actual, const glm::ivec4& expected,
                                            int tolerance = 2) {
    const glm::ivec4 gap = glm::abs(actual - expected);
    if (glm::all(glm::lessThanEqual(gap, glm::ivec4(tolerance))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
           << ") is not near (" << expected.r << ", " << expected.g << ", " << expected.b << ", "
           << expected.a << ")";
}

}  // namespace Engine::RenderTesting
