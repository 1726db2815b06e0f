#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/world_system.h"
#include "engine/render/image.h"
#include "engine/render/sky_gradient.h"

namespace Engine {

class Material;
class Window;
class RenderBackend;

/// Draws the world at the end of every frame into a Window: the sky, the mesh renderers seen
/// from Camera::Main() (lit by the first DirectionalLight and the ambient colour), the particle
/// systems and world texts, then the interface quads of the world's UiDrawSource system. Keeps the
/// camera's viewport equal to the window's drawable size. The window must outlive this system.
class RenderSystem : public WorldSystem {
public:
    /// Throws RenderError when the interface's shaders do not build on this driver (those of the 3D
    /// view are built with the second frame, or the first that needs them, and throw from there).
    /// The 3D view is drawn with `samples` per pixel where asked (0: none), else as ChooseSamples
    /// decides for the window's renderer.
    explicit RenderSystem(Engine::Window& window, std::optional<int> samples = std::nullopt);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    SkyGradient sky;
    /// When set, its "_Top", "_Bottom" (and "_Horizon") colours are drawn instead of `sky`'s, read
    /// every frame so that recolouring the material recolours the sky (see SkyFromMaterial).
    std::shared_ptr<const Material> skyMaterial;
    glm::vec3 ambientColor{0.4f, 0.4f, 0.45f};
    /// The most pixels per window coordinate the 3D view draws at (0: the drawable's own). A
    /// phone's screen of three pixels per point costs more than twice the pixels of two with
    /// little to see; the interface keeps the full density either way.
    float maxViewDensity = 0.0f;

    void OnFrameEnd() override { DrawFrame(); }
    /// Draws and shows one frame of the world as it is now.
    void DrawFrame();
    /// The last frame drawn, row 0 at the bottom, drawn again from the world as it stands (the
    /// window keeps no shown frame). Throws std::logic_error before the first.
    Image CaptureFrame();
    std::uint64_t FramesDrawn() const { return frames_; }
    /// Samples per pixel of the 3D view: 0 without multisampling, also after the driver refused.
    int Samples() const;
    Engine::Window& TargetWindow() const { return window_; }

private:
    /// Everything of a frame but showing it.
    void Draw(glm::ivec2 size);
    /// The pixels the 3D view draws at for a drawable of `size`, after maxViewDensity.
    glm::ivec2 ViewSize(glm::ivec2 size) const;
    void DrawInterface(glm::ivec2 size);

    Engine::Window& window_;
    std::unique_ptr<RenderBackend> backend_;
    std::uint64_t frames_ = 0;
    bool warnedNoCamera_ = false;
};

}  // namespace Engine
