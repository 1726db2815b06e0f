#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_image.h"

namespace Veltro::UI {

/// A horizontal bar of two stacked images whose right anchors show the fill (0 empty, 1 full,
/// not clamped): the front layer jumps to a new value, the back layer follows over half a
/// second, so a change stays visible for a moment as a band of the back layer's colour.
class ProgressBar_2Layer : public Engine::Component {
public:
    Engine::Ref<Engine::UiImage> foregroundImage;
    Engine::Ref<Engine::UiImage> midgroundImage;
    /// The fill last set through Progress; 0..1 in the editor.
    float progress = 1.0f;
    /// The front layer's anchor maximum: x is the fill, y is 1.
    glm::vec2 progressAnchor{1.0f, 1.0f};
    glm::vec2 progressAnchorprev{1.0f, 1.0f};

    static constexpr float kFollowSeconds = 0.5f;

    float Progress() const { return progress; }
    /// Stores the value, then animates to it.
    void Progress(float value);
    /// Moves the front layer now and the back layer over kFollowSeconds (ease-in quadratic).
    /// An earlier animation is not stopped: both keep setting the back layer until each ends.
    void UpdateProgress(float value);
    /// Moves both layers now, leaving `progress` as it was.
    void SetProgress(float value);

    /// Shows a full bar whatever `progress` says, until the first change.
    void OnStart() override;
    /// Shows `progress` on both layers, as the editor does while the field is edited.
    void OnEdited() override;

private:
    void MoveAnchor(float value);
    /// Throws Engine::MissingReferenceError when the image or its UiRect is missing.
    static void SetAnchorMax(const Engine::Ref<Engine::UiImage>& image, glm::vec2 anchor);
};

}  // namespace Veltro::UI
