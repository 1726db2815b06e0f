#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/virtual_camera.h"
#include "engine/core/component.h"
#include "engine/core/ease.h"
#include "engine/core/ref.h"

namespace Engine {

/// Put on the main camera's object: after every frame's updates it moves its object to the live
/// VirtualCamera's view and gives a Camera on the same object that camera's field of view. When
/// the live camera changes it blends from where the view is to the new camera over `blendTime`
/// seconds of game time with `blendEase`; a change during a blend starts a new blend from the
/// view of that moment. The first live camera is taken at once.
class CameraRig : public Component {
public:
    /// Seconds of a blend; 0 or less cuts.
    float blendTime = 2.0f;
    Ease blendEase = Ease::InOutSine;

    /// The camera the rig follows (or blends towards); empty until one was live.
    Ref<VirtualCamera> ActiveCamera() const { return active_; }
    bool IsBlending() const { return blending_; }

    void OnAfterUpdate() override;

private:
    struct View {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float fieldOfView = 60.0f;
    };

    void Follow(const Ref<VirtualCamera>& live);
    View CurrentView() const;
    static View ViewOf(const VirtualCamera& camera);
    View Blended(const View& target);
    void Apply(const View& view);

    Ref<VirtualCamera> active_;
    View from_;
    float elapsed_ = 0.0f;
    bool blending_ = false;
    bool hadCamera_ = false;
};

}  // namespace Engine
