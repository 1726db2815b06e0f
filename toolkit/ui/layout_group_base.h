#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_rect.h"

namespace Veltro::UI {

/// The nine places of a block of children in a layout's rectangle.
enum class ChildAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// A layout group run in steps: collect the laid-out children, compute the horizontal and then
/// the vertical layout input, then set the horizontal and the vertical layout. The interface's
/// layout pass runs the steps only when the layout is dirty: after SetDirty, when enabled or
/// edited, and when its rectangle, its size delta or its set of laid-out children changed.
/// Code that changes a field of a derived layout calls SetDirty.
class LayoutGroupBase : public Engine::LayoutGroup {
public:
    /// The nine-way alignment made of childAlignmentX and childAlignmentY.
    ChildAnchor ChildAlignment() const;
    void SetDirty() { dirty_ = true; }
    bool IsDirty() const { return dirty_; }

    /// Called by the interface's layout pass with the rectangle's size in design units.
    void Arrange(glm::vec2 size) final;

    void OnEnabled() override { SetDirty(); }
    void OnEdited() override { SetDirty(); }

protected:
    /// Collects the laid-out children (active, with a UiRect, in sibling order).
    virtual void CalculateLayoutInputHorizontal();
    virtual void CalculateLayoutInputVertical() {}
    virtual void SetLayoutHorizontal() {}
    virtual void SetLayoutVertical() {}

    const std::vector<Engine::UiRect*>& RectChildren() const { return rectChildren_; }
    /// The rectangle's size of the pass being run.
    glm::vec2 RectSize() const { return rectSize_; }
    /// The own UiRect's size delta (the rectangle's size when there is none).
    glm::vec2 OwnSizeDelta() const;
    /// Hangs `child` on the left edge (axis 0) or the top edge (axis 1) of this rectangle,
    /// `position` design units in from that edge and `size` long along the axis; its pivot stays.
    static void SetChildAlongAxis(Engine::UiRect& child, int axis, float position, float size);

private:
    struct Inputs {
        glm::vec2 size{0.0f};
        glm::vec2 sizeDelta{0.0f};
        std::size_t childCount = 0;
        std::vector<Engine::Ref<Engine::UiRect>> children;
        bool operator==(const Inputs&) const = default;
    };
    Inputs CurrentInputs(glm::vec2 size) const;

    std::vector<Engine::UiRect*> rectChildren_;
    glm::vec2 rectSize_{0.0f};
    Inputs lastInputs_;
    bool dirty_ = true;
};

}  // namespace Veltro::UI
