/*
 * Runs a layout only when something it depends on has changed. Arrange compares a fresh Inputs
 * snapshot with the last one and, on a difference or a set dirty flag, calls the four virtual
 * steps in order. The first step fills rectChildren_, which derived layouts read when placing
 * children through SetChildAlongAxis.
 */
#include "toolkit/ui/layout_group_base.h"

#include <stdexcept>

#include "engine/core/scene_object.h"

namespace Veltro::UI {

ChildAnchor LayoutGroupBase::ChildAlignment() const {
    const int row = static_cast<int>(childAlignmentY);
    const int column = static_cast<int>(childAlignmentX);
    if (row < 0 || row > 2 || column < 0 || column > 2)
        return ChildAnchor::UpperLeft;
    // Relies on ChildAnchor being declared row by row: row 1, column 2 gives 5, MiddleRight.
    return static_cast<ChildAnchor>(row * 3 + column);
}

void LayoutGroupBase::Arrange(glm::vec2 size) {
    Inputs inputs = CurrentInputs(size);
    if (!dirty_ && inputs == lastInputs_)
        return;
    lastInputs_ = std::move(inputs);
    // Cleared before the steps run, so a SetDirty made during a step still counts for the next
    // pass.
    dirty_ = false;
    rectSize_ = size;
    CalculateLayoutInputHorizontal();
    CalculateLayoutInputVertical();
    SetLayoutHorizontal();
    SetLayoutVertical();
}

void LayoutGroupBase::CalculateLayoutInputHorizontal() {
    rectChildren_ = LaidOutChildren();
}

glm::vec2 LayoutGroupBase::OwnSizeDelta() const {
    const Engine::UiRect* own = Object().GetComponent<Engine::UiRect>();
    return own ? own->sizeDelta : rectSize_;
}

void LayoutGroupBase::SetChildAlongAxis(Engine::UiRect& child, int axis, float position,
                                        float size) {
    if (axis == 0) {
        child.anchorMin.x = child.anchorMax.x = 0.0f;
        child.sizeDelta.x = size;
        // The anchored position refers to the pivot: position 20, size 100 and pivot 0.5 give 70.
        child.anchoredPosition.x = position + size * child.pivot.x;
    } else if (axis == 1) {
        child.anchorMin.y = child.anchorMax.y = 1.0f;
        child.sizeDelta.y = size;
        // Y grows upwards from the top anchor, hence the negative sign: the same numbers give -20
        // - 50 = -70.
        child.anchoredPosition.y = -position - size * (1.0f - child.pivot.y);
    } else {
        throw std::out_of_range("LayoutGroupBase: an axis is 0 (horizontal) or 1 (vertical)");
    }
}

LayoutGroupBase::Inputs LayoutGroupBase::CurrentInputs(glm::vec2 size) const {
    Inputs inputs;
    inputs.size = size;
    const Engine::UiRect* own = Object().GetComponent<Engine::UiRect>();
    inputs.sizeDelta = own ? own->sizeDelta : size;
    // Recorded apart from the laid-out children because a cell fit may count inactive ones too.
    inputs.childCount = GetTransform().ChildCount();
    for (Engine::UiRect* child : LaidOutChildren())
        inputs.children.emplace_back(*child);
    return inputs;
}

}  // namespace Veltro::UI
