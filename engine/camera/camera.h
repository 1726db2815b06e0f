#pragma once

#include <glm/glm.hpp>

#include "engine/camera/ray.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {

/// A perspective camera that looks along its transform's forward (+z) with its up (+y) up and
/// its right (+x) on the right of the picture. The view is mirrored against a right-handed
/// look-at, so the renderer draws with clockwise front faces.
///
/// Screen points are pixels of the viewport with the origin at the bottom left, y up; a screen
/// point's z is the depth in world units along the camera's forward.
class Camera : public Component {
public:
    /// The enabled camera tagged "MainCamera" that was enabled first, else the first enabled
    /// camera, else an empty Ref.
    static Ref<Camera> Main();

    /// Vertical field of view in degrees; throws std::invalid_argument outside (0, 180).
    float FieldOfView() const { return fieldOfView_; }
    void FieldOfView(float degrees);
    /// A viewport narrower than this aspect (width / height) widens the vertical field, so that
    /// the picture keeps the width it has at this aspect: a taller phone sees more above and
    /// below instead of losing the sides. 0 keeps the vertical field whatever the shape.
    float narrowestAspect = 0.0f;
    /// The vertical field in degrees that the picture uses at the current viewport.
    float EffectiveFieldOfView() const;
    /// Throws std::invalid_argument unless 0 < near < far.
    float NearClipPlane() const { return near_; }
    void NearClipPlane(float distance);
    float FarClipPlane() const { return far_; }
    void FarClipPlane(float distance);

    /// The size in pixels of the picture this camera fills (540 x 960 until set); the app or
    /// the renderer keeps it equal to the window. Throws std::invalid_argument unless positive.
    glm::ivec2 ViewportSize() const { return viewport_; }
    void ViewportSize(glm::ivec2 pixels);
    float Aspect() const { return static_cast<float>(viewport_.x) / viewport_.y; }

    /// OpenGL clip space (z from -1 at the near plane to 1 at the far plane).
    glm::mat4 ProjectionMatrix() const;
    /// World to view space (OpenGL's: the camera looks down view -z).
    glm::mat4 ViewMatrix() const;

    glm::vec3 WorldToScreen(const glm::vec3& world) const;
    glm::vec3 ScreenToWorld(const glm::vec3& screen) const;
    /// From the near plane through `pixel`; the direction has unit length.
    Ray ScreenPointToRay(const glm::vec2& pixel) const;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    float TanHalfFov() const;

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    glm::ivec2 viewport_{540, 960};
};

}  // namespace Engine
