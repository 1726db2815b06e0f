/*
 * Shows a fill value by writing the right anchors of two layer images. The state shared by the
 * methods is the pair progressAnchorprev and progressAnchor, which MoveAnchor shifts along by one
 * value. UpdateProgress therefore calls it before starting the tween, which runs from the first to
 * the second.
 */
#include "toolkit/ui/progress_bar_2_layer.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_rect.h"

namespace Veltro::UI {

void ProgressBar_2Layer::Progress(float value) {
    progress = value;
    UpdateProgress(value);
}

void ProgressBar_2Layer::UpdateProgress(float value) {
    MoveAnchor(value);
    SetAnchorMax(foregroundImage, progressAnchor);
    Engine::TweenOptions options;
    options.ease = Engine::Ease::InQuad;
    options.link = Engine::Ref<Engine::SceneObject>(Object());
    // The bar may lose this component while the tween runs: hold a handle, not `this`.
    Engine::Ref<ProgressBar_2Layer> self(*this);
    // The tween starts from the previous target, not from where the back layer stands: after 1 to
    // 0.6, a quick change to 0.3 starts again at 0.6.
    World().Tweens().Value<float>(
        progressAnchorprev.x, progressAnchor.x, kFollowSeconds,
        [self](const float& x) {
            if (self)
                SetAnchorMax(self->midgroundImage, glm::vec2(x, 1.0f));
        },
        std::move(options));
}

void ProgressBar_2Layer::SetProgress(float value) {
    MoveAnchor(value);
    SetAnchorMax(foregroundImage, progressAnchor);
    SetAnchorMax(midgroundImage, progressAnchor);
}

void ProgressBar_2Layer::OnStart() {
    SetAnchorMax(foregroundImage, progressAnchor);
    SetAnchorMax(midgroundImage, progressAnchor);
}

void ProgressBar_2Layer::OnEdited() {
    // progressAnchorprev can stay behind here, since MoveAnchor overwrites it before a tween reads
    // it.
    progressAnchor.x = progress;
    SetAnchorMax(foregroundImage, progressAnchor);
    SetAnchorMax(midgroundImage, progressAnchor);
}

void ProgressBar_2Layer::MoveAnchor(float value) {
    // Saved before x is overwritten; setting the same value twice leaves both anchors equal, so
    // the tween covers no distance.
    progressAnchorprev = progressAnchor;
    progressAnchor.x = value;
}

void ProgressBar_2Layer::SetAnchorMax(const Engine::Ref<Engine::UiImage>& image, glm::vec2 anchor) {
    Engine::UiRect* rect = image->Object().GetComponent<Engine::UiRect>();
    if (!rect)
        throw Engine::MissingReferenceError("ProgressBar_2Layer: a layer image has no UiRect");
    rect->anchorMax = anchor;
}

}  // namespace Veltro::UI
