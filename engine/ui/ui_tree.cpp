/*
 * Flattens the canvas trees into one list of elements in drawing order, with their window
 * rectangles. Each canvas starts from the window minus the safe area, and a depth-first walk
 * derives each child's rectangle from its parent's. An object without a UiRect passes its parent's
 * rectangle on unchanged.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_rect.h"

namespace Engine {

namespace {

class TreeWalk {
public:
    TreeWalk(float scale, std::vector<UiElement>& out) : scale_(scale), out_(out) {}

    void Visit(SceneObject& object, const PixelRect& rect) {
        if (UiRect* own = object.GetComponent<UiRect>())
            own->StoreWorldRect(rect);
        out_.push_back(UiElement{&object, rect, scale_});
        // Arranging must come before the children are visited, since their rectangles are computed
        // from what the group sets. It takes design units: 300 pixels at scale 1.5 are 200 units.
        if (auto* group = object.GetComponent<LayoutGroup>(); group && group->IsActiveAndEnabled())
            group->Arrange(rect.Size() / scale_);
        for (Transform* child : object.GetTransform().Children())
            VisitChild(child->Object(), rect);
    }

private:
    void VisitChild(SceneObject& child, const PixelRect& parent) {
        if (!child.ActiveSelf())
            return;
        if (auto* nested = child.GetComponent<Canvas>(); nested && nested->Enabled())
            return;
        const UiRect* own = child.GetComponent<UiRect>();
        Visit(child, own ? own->Compute(parent, scale_) : parent);
    }

    float scale_;
    std::vector<UiElement>& out_;
};

float ClampInset(float fraction) {
    // NaN is tested first because std::clamp would return it unchanged.
    return std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, SafeArea::kMaxInset);
}

}  // namespace

SafeArea SafeArea::Clamped() const {
    return {ClampInset(left), ClampInset(top), ClampInset(right), ClampInset(bottom)};
}

// Since y points up, the bottom inset raises min and the top inset lowers max: a 1000x2000 window
// with bottom 0.03 and top 0.05 spans y 60 to 1900. Clamping leaves at least about half the window
// each way.
PixelRect SafeArea::Inside(glm::ivec2 drawablePixels) const {
    const SafeArea safe = Clamped();
    const glm::vec2 size(drawablePixels);
    // Whole pixels, so that the interface's quads stay on the pixel grid.
    return {glm::round(glm::vec2(safe.left, safe.bottom) * size),
            glm::round(size - glm::vec2(safe.right, safe.top) * size)};
}

std::vector<UiElement> LayOutCanvases(const std::vector<Canvas*>& canvases,
                                      glm::ivec2 drawablePixels, const SafeArea& safeArea) {
    std::vector<UiElement> elements;
    const PixelRect window = safeArea.Inside(drawablePixels);
    const glm::ivec2 inside(window.Size());
    for (Canvas* canvas : canvases) {
        const float scale = canvas->ScaleFactor(inside);
        TreeWalk(scale, elements).Visit(canvas->Object(), window);
    }
    return elements;
}

}  // namespace Engine
