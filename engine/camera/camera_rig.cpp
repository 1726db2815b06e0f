/*
 * Drives its object's transform from whichever virtual camera is live. Each frame Follow notices a
 * change of camera and records the starting view, then Blended or the plain target supplies the
 * view that Apply writes. Because Apply writes to the object itself, the next change can read the
 * view reached so far from there.
 */
#include "engine/camera/camera_rig.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Engine {

void CameraRig::OnAfterUpdate() {
    const Ref<VirtualCamera> live = VirtualCamera::Live();
    if (!live)
        return;  // nothing to show: the view stays where it is
    // Must run before the blend, since it sets the start view and clock that Blended uses.
    Follow(live);
    const View target = ViewOf(*live);
    Apply(blending_ ? Blended(target) : target);
}

void CameraRig::Follow(const Ref<VirtualCamera>& live) {
    if (live == active_)
        return;
    const bool first = !hadCamera_;
    hadCamera_ = true;
    active_ = live;
    // Read before this frame's Apply, so it holds the last view shown, even halfway through a
    // blend.
    from_ = CurrentView();
    elapsed_ = 0.0f;
    blending_ = !first && blendTime > 0.0f;
}

CameraRig::View CameraRig::CurrentView() const {
    // Without a Camera on the object, the field of view of the previous start view is kept.
    View view{GetTransform().Position(), GetTransform().Rotation(), from_.fieldOfView};
    if (const Camera* camera = Object().GetComponent<Camera>())
        view.fieldOfView = camera->FieldOfView();
    return view;
}

CameraRig::View CameraRig::ViewOf(const VirtualCamera& camera) {
    // ViewPosition works out a followed point afresh, so the result does not depend on whether
    // that camera's own OnAfterUpdate has run yet.
    return View{camera.ViewPosition(), camera.ViewRotation(), camera.fieldOfView};
}

CameraRig::View CameraRig::Blended(const View& target) {
    elapsed_ += World().Time().DeltaTime();
    // Summed frame times land a hair short of the blend time; that close counts as the end.
    if (elapsed_ + 1e-5f >= blendTime) {
        blending_ = false;
        return target;
    }
    // The target is read anew each frame, so the blend tracks a moving camera. With blendTime 2
    // and 0.5 s elapsed, the ease receives 0.25.
    const float eased = EaseValue(blendEase, elapsed_ / blendTime);
    return View{glm::mix(from_.position, target.position, eased),
                glm::slerp(from_.rotation, target.rotation, eased),
                from_.fieldOfView + (target.fieldOfView - from_.fieldOfView) * eased};
}

void CameraRig::Apply(const View& view) {
    Transform& transform = GetTransform();
    transform.Position(view.position);
    transform.Rotation(view.rotation);
    if (Camera* camera = Object().GetComponent<Camera>())
        camera->FieldOfView(view.fieldOfView);
}

}  // namespace Engine
