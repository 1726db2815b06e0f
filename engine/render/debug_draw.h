#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/world_system.h"

namespace Engine {

class Scene;
class SceneObject;

/// A line segment of the debug view.
struct DebugLine {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::vec4 color{1.0f};
};

/// A sphere of the debug view, drawn as three great circles when `wireframe`, else filled.
struct DebugSphere {
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    glm::vec4 color{1.0f};
    bool wireframe = true;
};

/// An arrow from `origin` to `origin + direction` whose head is `headLength` long and opens
/// `headAngleDegrees` from the shaft on each side.
struct DebugArrow {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec4 color{1.0f};
    float headLength = 0.25f;
    float headAngleDegrees = 20.0f;
};

/// The primitives that editor guides draw, kept as plain data for a debug view to show later;
/// it knows nothing of the GPU, so it works headless. One per world.
class DebugDraw : public WorldSystem {
public:
    /// The DebugDraw of `world`, added to it on first use.
    static DebugDraw& Of(Engine::World& world);

    void Line(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color);
    void WireSphere(const glm::vec3& center, float radius, const glm::vec4& color);
    void SolidSphere(const glm::vec3& center, float radius, const glm::vec4& color);
    void Arrow(const glm::vec3& origin, const glm::vec3& direction, const glm::vec4& color,
               float headLength = 0.25f, float headAngleDegrees = 20.0f);

    const std::vector<DebugLine>& Lines() const { return lines_; }
    const std::vector<DebugSphere>& Spheres() const { return spheres_; }
    const std::vector<DebugArrow>& Arrows() const { return arrows_; }
    std::size_t PrimitiveCount() const { return lines_.size() + spheres_.size() + arrows_.size(); }
    void Clear();

    /// Clears, then calls OnDrawGuides of every enabled component of the active objects of
    /// `scene`, parents before children. A guide that throws is logged and the others still draw.
    void DrawGuides(const Scene& scene);

private:
    void DrawGuides(const SceneObject& object);

    std::vector<DebugLine> lines_;
    std::vector<DebugSphere> spheres_;
    std::vector<DebugArrow> arrows_;
};

/// The segments that show `arrow`: the shaft first, then four head strokes from the tip, in two
/// planes at right angles. A zero direction gives the shaft alone.
std::vector<DebugLine> ArrowLines(const DebugArrow& arrow);

}  // namespace Engine
