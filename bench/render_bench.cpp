// Frame time of the renderer on the offscreen driver (EGL on llvmpipe where there is no GPU).
#include <benchmark/benchmark.h>

// The GL entry points must come before anything that pulls in GL/gl.h.
#include "engine/render/gl/gl_api.h"

#include <cstdlib>
#include <memory>

#include "engine/camera/camera.h"
#include "engine/core/process_state.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/render/directional_light.h"
#include "engine/render/gl/window.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_error.h"
#include "engine/render/render_system.h"

namespace {

using namespace Engine;

void BuildScene(Scene& scene, int boxes) {
    SceneObject& eye = scene.CreateObject("camera");
    eye.Tag("MainCamera");
    eye.GetTransform().Position({0.0f, 14.0f, -14.0f});
    eye.GetTransform().LookAt({0.0f, 0.0f, 2.0f});
    eye.AddComponent<Camera>();
    SceneObject& sun = scene.CreateObject("sun");
    sun.GetTransform().Rotation(EulerDegrees(50.0f, -30.0f, 0.0f));
    sun.AddComponent<DirectionalLight>();
    auto box = Mesh::Box({0.8f, 0.8f, 0.8f});
    auto material = std::make_shared<Material>("box");
    material->Color({0.9f, 0.5f, 0.2f, 1.0f});
    for (int i = 0; i < boxes; ++i) {
        SceneObject& object = scene.CreateObject("box");
        object.GetTransform().Position(
            {static_cast<float>(i % 20) - 9.5f, 0.0f, static_cast<float>(i / 20) * 1.2f});
        object.GetTransform().Rotation(EulerDegrees(0.0f, static_cast<float>(i * 7), 0.0f));
        object.AddComponent<MeshRenderer>(box, material);
    }
}

// Args: drawable width, height, samples per pixel of the 3D view (0: none, as a software
// renderer chooses by itself). Each iteration is one world frame, waited for on the GPU.
void BM_FrameWithLitBoxes(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetShowInfo(false);
    ProcessState::ResetAll();
    WindowSettings settings;
    settings.size = {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    settings.visible = false;
    settings.vsync = false;
    std::unique_ptr<Window> window;
    try {
        window = std::make_unique<Window>(settings);
    } catch (const RenderError& error) {
        state.SkipWithError(error.what());
        return;
    }
    {
        World world;
        world.AddSystem<RenderSystem>(*window, static_cast<int>(state.range(2)));
        Scene& scene = world.CreateScene("bench");
        BuildScene(scene, 200);
        world.StartScene(scene);
        for (int warm = 0; warm < 3; ++warm)
            world.Tick(1.0f / 60.0f);
        glFinish();
        for (auto _ : state) {
            world.Tick(1.0f / 60.0f);
            glFinish();
        }
    }
    ProcessState::ResetAll();
}

BENCHMARK(BM_FrameWithLitBoxes)
    ->Args({540, 960, 0})
    ->Args({540, 960, 4})
    ->Args({1080, 1920, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
