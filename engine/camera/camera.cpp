/*
 * Turns a transform, a vertical field of view and a viewport into matrices, screen points and
 * rays. The projection and the screen conversions all take their field from TanHalfFov, so picking
 * agrees with the picture when a narrow viewport widens the view. Enabled cameras enter a
 * process-wide set, from which Main picks one. The setters check a value before storing it, so a
 * refused one leaves the camera as it was.
 */
#include "engine/camera/camera.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/active_set.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace Engine {

namespace {

// The enabled cameras in the order they were enabled.
ActiveSet<Camera>& EnabledCameras() {
    static ActiveSet<Camera> cameras("Engine.Camera.Enabled");
    return cameras;
}

// Throws whenever `ok` is false, whatever the condition tests. NaN fails the comparisons passed
// in, so it is refused as well.
void RequirePositive(bool ok, const char* message) {
    if (!ok)
        throw std::invalid_argument(message);
}

}  // namespace

Ref<Camera> Camera::Main() {
    Ref<Camera> first;
    for (const Ref<Camera>& camera : EnabledCameras().Members()) {
        // An entry can outlive its camera's world, so the Ref is tested before it is used.
        if (!camera || !camera->IsActiveAndEnabled())
            continue;
        if (camera->Object().CompareTag("MainCamera"))
            return camera;
        // Only remembered, because a tagged camera later in the list still wins.
        if (!first)
            first = camera;
    }
    return first;
}

void Camera::OnEnabled() {
    EnabledCameras().Add(*this);
}

void Camera::OnDisabled() {
    EnabledCameras().Remove(*this);
}

void Camera::FieldOfView(float degrees) {
    RequirePositive(degrees > 0.0f && degrees < 180.0f,
                    "Camera: the field of view must lie between 0 and 180 degrees");
    fieldOfView_ = degrees;
}

void Camera::NearClipPlane(float distance) {
    // Compared with the current far plane, so the order of calls matters: from the defaults 0.3
    // and 1000, moving to 2000 and 5000 needs the far plane set first.
    RequirePositive(distance > 0.0f && distance < far_,
                    "Camera: the near clip plane must be positive and nearer than the far one");
    near_ = distance;
}

void Camera::FarClipPlane(float distance) {
    RequirePositive(std::isfinite(distance) && distance > near_,
                    "Camera: the far clip plane must be finite and farther than the near one");
    far_ = distance;
}

void Camera::ViewportSize(glm::ivec2 pixels) {
    RequirePositive(pixels.x > 0 && pixels.y > 0, "Camera: the viewport size must be positive");
    viewport_ = pixels;
}

float Camera::TanHalfFov() const {
    const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    const float aspect = Aspect();
    // Half the width is this tangent times the aspect, so scaling by narrowestAspect / aspect
    // holds the width constant. With a 60 degree field, narrowestAspect 0.5625 and an aspect of
    // 0.45, the factor is 1.25 and the tangent grows from 0.577 to 0.722, about 71.6 degrees.
    return aspect < narrowestAspect ? tanHalf * (narrowestAspect / aspect) : tanHalf;
}

float Camera::EffectiveFieldOfView() const {
    return glm::degrees(2.0f * std::atan(TanHalfFov()));
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspective(2.0f * std::atan(TanHalfFov()), Aspect(), near_, far_);
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    // Built from position and rotation only, so the object's scale does not enter the view.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform.Position()) *
                           glm::mat4_cast(transform.Rotation());
    // Forward is +z on the camera but -z in OpenGL's view space: flip z (a mirror).
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::vec3 Camera::WorldToScreen(const glm::vec3& world) const {
    const Transform& transform = GetTransform();
    // Undoes the translation first and then the rotation, which leaves z as the depth along the
    // camera's forward.
    const glm::vec3 local = glm::inverse(transform.Rotation()) * (world - transform.Position());
    const float halfHeight = local.z * TanHalfFov();
    const glm::vec2 ndc(local.x / (halfHeight * Aspect()), local.y / halfHeight);
    // Moves -1..1 to 0..1 and then to pixels: a point straight ahead lands on (270, 480) in a 540
    // x 960 viewport.
    const glm::vec2 pixel = (ndc + 1.0f) * 0.5f * glm::vec2(viewport_);
    return {pixel, local.z};
}

// Reverses WorldToScreen step by step, so both must change together. The depth in `screen.z` sets
// how far from the axis a pixel lies.
glm::vec3 Camera::ScreenToWorld(const glm::vec3& screen) const {
    const glm::vec2 ndc = glm::vec2(screen) / glm::vec2(viewport_) * 2.0f - 1.0f;
    const float halfHeight = screen.z * TanHalfFov();
    const glm::vec3 local(ndc.x * halfHeight * Aspect(), ndc.y * halfHeight, screen.z);
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * local;
}

Ray Camera::ScreenPointToRay(const glm::vec2& pixel) const {
    // Near is kept below far, so the two points differ and the direction can be normalized.
    const glm::vec3 nearPoint = ScreenToWorld({pixel, near_});
    const glm::vec3 farPoint = ScreenToWorld({pixel, far_});
    return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace Engine
