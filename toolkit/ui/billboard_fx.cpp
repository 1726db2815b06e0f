/*
 * Composes the camera's rotation with a rotation captured at start, using transforms cached
 * beforehand.
 */
#include "toolkit/ui/billboard_fx.h"

#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"

namespace Veltro::UI {

void BillboardFX::OnCreate() {
    myTransform = GetTransform();
}

void BillboardFX::OnStart() {
    startRotation = myTransform->Rotation();
    if (Engine::Ref<Engine::Camera> main = Engine::Camera::Main())
        cam = main->GetTransform();
}

void BillboardFX::OnAfterUpdate() {
    // The right-hand factor applies first, so startRotation acts as an offset within the camera's
    // frame.
    myTransform->Rotation(cam->Rotation() * startRotation);
}

}  // namespace Veltro::UI
