/*
 * Computes cell sizes and positions for a grid of children. FitCells divides the rectangle among
 * columns and rows and writes cellSize, which PlaceCells then reads, so fitting has to come first.
 * PlaceCells works out offsets from the top left, passes each through AlignedCell and applies the
 * result one axis at a time.
 */
#include "toolkit/ui/cell_layout_group.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace Veltro::UI {

namespace {

// Shares out what the padding and the count - 1 gaps leave: extent 330, 3 cells, gap 10 and
// padding 5 on both sides give (330 - 20 - 10) / 3 = 100.
float FittedMeasure(float extent, int count, float gap, float before, float after) {
    const auto n = static_cast<float>(count);
    return extent / n - (gap / n) * static_cast<float>(count - 1) - before / n - after / n;
}

}  // namespace

int CellLayoutGroup::ChildCount() const {
    return static_cast<int>(GetTransform().ChildCount());
}

void CellLayoutGroup::FitCells(bool transposed) {
    const glm::vec2 size = RectSize();
    const float w = FittedMeasure(size.x, columns, spacing.x, padding.left, padding.right);
    const float h = FittedMeasure(size.y, rows, spacing.y, padding.top, padding.bottom);
    const glm::vec2 candidate = transposed ? glm::vec2(h, w) : glm::vec2(w, h);
    // A rectangle too small for the padding and gaps keeps the last good measure.
    if (fitX && candidate.x > 0.0f)
        cellSize.x = candidate.x;
    if (fitY && candidate.y > 0.0f)
        cellSize.y = candidate.y;
}

void CellLayoutGroup::PlaceCells(int rowLength, bool nudgeByColumns) {
    const std::vector<Engine::UiRect*>& children = RectChildren();
    const int m = static_cast<int>(children.size());
    // The lower bound of 1 keeps the divisions and the remainder below from dividing by zero.
    const int k = std::max(rowLength, 1);
    const int perRow = std::max(columns, 1);
    for (int i = 0; i < m; ++i) {
        const int c = i % k;
        const int r = i / k;
        // Integer division picks out an incomplete row only: 7 children in rows of 3 give 7 / 3 =
        // 2, so item 6 in row 2 is shifted; 6 children also give 2, but no item reaches that row.
        const bool lastRow = r == m / k || (nudgeByColumns && i / perRow == m / perRow);
        const float nudge =
            NudgeLastItemsOver && lastRow ? (cellSize.x + padding.left) * 0.5f : 0.0f;
        const float x = nudge + ((spacing.x * c + cellSize.x * c) + padding.left);
        const float y = (spacing.y * r + cellSize.y * r) + padding.top;
        const glm::vec2 at = AlignedCell(glm::vec2(x, y));
        Engine::UiRect& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, at.x, cellSize.x);
        SetChildAlongAxis(child, 1, at.y, cellSize.y);
    }
}

glm::vec2 CellLayoutGroup::AlignedCell(glm::vec2 at) const {
    const glm::vec2 wd = OwnSizeDelta();
    const float L = padding.left;
    const float T = padding.top;
    // Without padding this is half the width left over: width 400, three cells of 100 and gaps of
    // 10 give (400 + 10 - 330) * 0.5 = 40.
    const float ax = (wd.x + (spacing.x + L + L) - (spacing.x + cellSize.x + L) * columns) * 0.5f;
    const float ay = (wd.y + (spacing.y + T + T) - (spacing.y + cellSize.y + T) * rows) * 0.5f;
    const float centred = at.x + ax;
    // Measures from the opposite edge, which also reverses the order: in a width of 400 with cells
    // of 100, offset 0 becomes 300 and offset 110 becomes 190.
    const float mirrored = wd.x - at.x - cellSize.x;
    const float middle = at.y + ay;
    const float fromBottom = wd.y - at.y - cellSize.y;
    switch (ChildAlignment()) {
        case ChildAnchor::UpperLeft:
            return at;
        case ChildAnchor::UpperCenter:
            return {centred, at.y};
        case ChildAnchor::UpperRight:
            return {mirrored, at.y};
        case ChildAnchor::MiddleLeft:
            return {at.x, middle};
        case ChildAnchor::MiddleCenter:
            return {centred, middle};
        case ChildAnchor::MiddleRight:
            return {mirrored, middle};
        case ChildAnchor::LowerLeft:
            return {at.x, fromBottom};
        case ChildAnchor::LowerCenter:
            return {centred, fromBottom};
        case ChildAnchor::LowerRight:
            return {mirrored, fromBottom};
    }
    // Reached only for a value outside the nine enumerators, which ChildAlignment does not
    // produce.
    return at;
}

}  // namespace Veltro::UI
