#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/ui/text_layout.h"

namespace Engine {

class UiRect;

/// Design units kept free inside a layout group's rectangle.
struct LayoutPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

/// Places the active children that have a UiRect inside this object's rectangle before they
/// are laid out, each frame. A placed child is pinned to the parent's bottom-left corner with
/// its pivot there; its own sizeDelta gives its size (a grid sets it to the cell size).
class LayoutGroup : public Component {
public:
    LayoutPadding padding;
    /// Where the block of children sits in the space the padding leaves.
    HorizontalAlignment childAlignmentX = HorizontalAlignment::Left;
    VerticalAlignment childAlignmentY = VerticalAlignment::Top;

    /// Arranges the children in a rectangle of `size` design units.
    virtual void Arrange(glm::vec2 size) = 0;

protected:
    std::vector<UiRect*> LaidOutChildren() const;
    /// The bottom-left corner, in the parent's design units, of a block of `block` units.
    glm::vec2 BlockOrigin(glm::vec2 size, glm::vec2 block) const;
    static void Place(UiRect& child, glm::vec2 min, glm::vec2 size);
};

/// Children left to right in sibling order.
class HorizontalLayout : public LayoutGroup {
public:
    float spacing = 0.0f;
    void Arrange(glm::vec2 size) override;
};

/// Children top to bottom in sibling order.
class VerticalLayout : public LayoutGroup {
public:
    float spacing = 0.0f;
    void Arrange(glm::vec2 size) override;
};

/// Children in cells of equal size, rows from the top, each row left to right.
class GridLayout : public LayoutGroup {
public:
    glm::vec2 cellSize{100.0f};
    glm::vec2 spacing{0.0f};
    /// Cells per row; 0 fits as many as the width allows (at least one).
    int columns = 0;
    void Arrange(glm::vec2 size) override;
    /// The columns used for a rectangle of `size` design units.
    int ColumnsFor(glm::vec2 size) const;
};

}  // namespace Engine
