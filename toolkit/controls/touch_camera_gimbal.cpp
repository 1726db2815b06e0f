/*
 * Turns pointer movement between frames into rotations of two transforms. OnStart fixes the scale
 * from the screen width, then OnUpdate tracks the drag and passes each new position to Turn.
 */
#include "toolkit/controls/touch_camera_gimbal.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace Veltro::Controls {

namespace {

constexpr float kReferenceWidth = 1080.0f;

glm::quat AboutAxis(float degrees, glm::vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

}  // namespace

void TouchCameraGimbal::OnStart() {
    // A 1080-pixel width gives 0.2, so 100 pixels across at sensitivity 0.5 turn 10 degrees; a
    // 2160-pixel width gives 0.1 and needs 200 pixels.
    screenNormalize = kReferenceWidth / ScreenWidth() * 0.2f;
}

void TouchCameraGimbal::OnUpdate() {
    Engine::Input& input = Engine::Input::Of(World());
    if (!input.GetMouseButton(0) || Engine::UiSystem::PointerOverInterface()) {
        touch = false;
        return;
    }
    // The first frame of a drag only records the pointer; otherwise the rig would jump by the
    // distance from where the last drag ended.
    if (!touch) {
        touch = true;
        mouseLast = input.MousePosition();
        return;
    }
    Turn(input.MousePosition());
}

float TouchCameraGimbal::ScreenWidth() const {
    // The window's width: the main camera fills it, else the interface lays out for it.
    if (Engine::Ref<Engine::Camera> main = Engine::Camera::Main())
        return static_cast<float>(main->ViewportSize().x);
    if (auto* ui = World().GetSystem<Engine::UiSystem>(); ui && ui->ScreenSize().x > 0)
        return static_cast<float>(ui->ScreenSize().x);
    return kReferenceWidth;
}

void TouchCameraGimbal::Turn(glm::vec2 pointer) {
    mouseDelta = pointer - mouseLast;
    mouseLast = pointer;
    myRotation = mouseDelta * screenNormalize * sensitivity;
    // Multiplying on the right turns about the transform's own axis.
    hRotation->LocalRotation(hRotation->LocalRotation() *
                             AboutAxis(-myRotation.x, glm::vec3(0.0f, 1.0f, 0.0f)));
    vRotation->LocalRotation(vRotation->LocalRotation() *
                             AboutAxis(myRotation.y, glm::vec3(1.0f, 0.0f, 0.0f)));
}

}  // namespace Veltro::Controls
