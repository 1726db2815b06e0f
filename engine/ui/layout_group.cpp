/*
 * Positions a parent's children as a row, a column or a grid. Each Arrange gathers the children,
 * measures the block they form together, asks BlockOrigin where that block sits inside the
 * padding, and writes each rectangle through Place. The y axis points up, so code that fills from
 * the top works by subtraction. The groups store no results between calls.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/ui_rect.h"

namespace Engine {

namespace {

// Relies on the order of both alignment enums: first is the start, second the middle, third the
// end. Negative free space is allowed, so a centred block that is too big spills equally on both
// sides.
float AlignedStart(float free, int alignment) {
    return alignment == 0 ? 0.0f : alignment == 1 ? free * 0.5f : free;
}

}  // namespace

std::vector<UiRect*> LayoutGroup::LaidOutChildren() const {
    std::vector<UiRect*> children;
    for (Transform* child : GetTransform().Children()) {
        // An inactive child takes up neither room nor spacing.
        if (!child->Object().ActiveSelf())
            continue;
        if (UiRect* rect = child->Object().GetComponent<UiRect>())
            children.push_back(rect);
    }
    return children;
}

glm::vec2 LayoutGroup::BlockOrigin(glm::vec2 size, glm::vec2 block) const {
    const glm::vec2 inner(size.x - padding.left - padding.right,
                          size.y - padding.top - padding.bottom);
    const glm::vec2 free = inner - block;
    // Vertical alignments count from the top, so Top leaves all the free space below.
    const float x = padding.left + AlignedStart(free.x, static_cast<int>(childAlignmentX));
    const float fromTop = AlignedStart(free.y, static_cast<int>(childAlignmentY));
    // With height 100, padding 10 above and below and a block of 30, Top gives 60 and Bottom gives
    // 10, exactly the lower padding.
    return glm::vec2(x, size.y - padding.top - fromTop - block.y);
}

void LayoutGroup::Place(UiRect& child, glm::vec2 min, glm::vec2 size) {
    child.SetRect(glm::vec2(0.0f), min, size, glm::vec2(0.0f));
}

void HorizontalLayout::Arrange(glm::vec2 size) {
    const std::vector<UiRect*> children = LaidOutChildren();
    glm::vec2 block(0.0f);
    for (const UiRect* child : children) {
        block.x += child->sizeDelta.x;
        block.y = std::max(block.y, child->sizeDelta.y);
    }
    // One gap fewer than there are children. The max stops the unsigned subtraction from wrapping
    // when there are none.
    block.x += spacing * static_cast<float>(std::max<std::size_t>(children.size(), 1) - 1);
    glm::vec2 at = BlockOrigin(size, block);
    for (UiRect* child : children) {
        const float free = block.y - child->sizeDelta.y;
        // Alignment counts from the top, so it is taken away from the free space: in a block 50
        // high, a child of 20 is raised by 30 for Top and by 0 for Bottom.
        const float y = at.y + free - AlignedStart(free, static_cast<int>(childAlignmentY));
        Place(*child, glm::vec2(at.x, y), child->sizeDelta);
        at.x += child->sizeDelta.x + spacing;
    }
}

void VerticalLayout::Arrange(glm::vec2 size) {
    const std::vector<UiRect*> children = LaidOutChildren();
    glm::vec2 block(0.0f);
    for (const UiRect* child : children) {
        block.y += child->sizeDelta.y;
        block.x = std::max(block.x, child->sizeDelta.x);
    }
    block.y += spacing * static_cast<float>(std::max<std::size_t>(children.size(), 1) - 1);
    const glm::vec2 origin = BlockOrigin(size, block);
    float top = origin.y + block.y;
    for (UiRect* child : children) {
        const float free = block.x - child->sizeDelta.x;
        const float x = origin.x + AlignedStart(free, static_cast<int>(childAlignmentX));
        // Place wants the lower edge, so the height comes off before placing and the spacing
        // after.
        top -= child->sizeDelta.y;
        Place(*child, glm::vec2(x, top), child->sizeDelta);
        top -= spacing;
    }
}

int GridLayout::ColumnsFor(glm::vec2 size) const {
    if (columns > 0)
        return columns;
    // The last cell needs no gap after it, so one spacing is added back. An inner width of 320
    // with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns, not 2.
    const float inner = size.x - padding.left - padding.right + spacing.x;
    const float step = cellSize.x + spacing.x;
    const float fit = step > 0.0f ? std::floor(inner / step) : 1.0f;
    // The cap keeps the float within int range before the cast; NaN fails the comparison and gives
    // one column.
    return fit >= 1.0f ? static_cast<int>(std::min(fit, 1.0e6f)) : 1;
}

void GridLayout::Arrange(glm::vec2 size) {
    const std::vector<UiRect*> children = LaidOutChildren();
    const auto count = static_cast<int>(children.size());
    // A fixed column count keeps the grid's width even when the last row is short.
    const int cols = columns > 0 ? columns : std::min(ColumnsFor(size), std::max(count, 1));
    // Rounds up: 7 children in 3 columns need 3 rows.
    const int rows = (count + cols - 1) / cols;
    const glm::vec2 block(cols * cellSize.x + (cols - 1) * spacing.x,
                          std::max(rows, 1) * cellSize.y + (std::max(rows, 1) - 1) * spacing.y);
    const glm::vec2 origin = BlockOrigin(size, block);
    for (int i = 0; i < count; ++i) {
        const glm::vec2 cell(static_cast<float>(i % cols), static_cast<float>(i / cols));
        const float x = origin.x + cell.x * (cellSize.x + spacing.x);
        // With origin 0, cells of 100, gaps of 10 and two rows, the block is 210 high, so row 0
        // starts at 110 and row 1 at 0.
        const float y = origin.y + block.y - (cell.y + 1.0f) * cellSize.y - cell.y * spacing.y;
        Place(*children[static_cast<std::size_t>(i)], glm::vec2(x, y), cellSize);
    }
}

}  // namespace Engine
