/*
 * Walks each canvas tree depth first, parents before children, turning anchors into window
 * rectangles. Each rectangle is computed from the one just settled for the parent, so one pass is
 * enough.
 */
#include "engine/ui/ui_tree.h"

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
        // Must precede the loop over the children, whose rectangles are computed there. Arrange
        // gets design units: 800 pixels at scale 2 are passed as 400.
        if (auto* group = object.GetComponent<LayoutGroup>(); group && group->IsActiveAndEnabled())
            group->Arrange(rect.Size() / scale_);
        for (Transform* child : object.GetTransform().Children())
            VisitChild(child->Object(), rect);
    }

private:
    void VisitChild(SceneObject& child, const PixelRect& parent) {
        // Returning here drops the whole subtree.
        if (!child.ActiveSelf())
            return;
        // A nested canvas that is disabled is walked like an ordinary child.
        if (auto* nested = child.GetComponent<Canvas>(); nested && nested->Enabled())
            return;
        const UiRect* own = child.GetComponent<UiRect>();
        Visit(child, own ? own->Compute(parent, scale_) : parent);
    }

    float scale_;
    std::vector<UiElement>& out_;
};

}  // namespace

std::vector<UiElement> LayOutCanvases(const std::vector<Canvas*>& canvases,
                                      glm::ivec2 drawablePixels) {
    std::vector<UiElement> elements;
    const PixelRect window{glm::vec2(0.0f), glm::vec2(drawablePixels)};
    for (Canvas* canvas : canvases) {
        const float scale = canvas->ScaleFactor(drawablePixels);
        // The root takes the full window, whatever anchors its own UiRect holds.
        TreeWalk(scale, elements).Visit(canvas->Object(), window);
    }
    return elements;
}

}  // namespace Engine
