#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "toolkit/ui/layout_group_base.h"

namespace Veltro::UI {

/// The shared part of the flexible layouts: children in equal cells, rows from the top, with
/// cells stretched to the rectangle on request and an incomplete last row shifted by half a
/// cell. A derived layout finds `rows` and `columns` and then calls FitCells and PlaceCells.
class CellLayoutGroup : public LayoutGroupBase {
public:
    /// At least 1 (a smaller value set in code counts as 1).
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    /// Gap between columns (x) and between rows (y).
    glm::vec2 spacing{0.0f};
    /// Overwritten by the fit, measure by measure, when the fitted measure is positive.
    glm::vec2 cellSize{0.0f};
    bool fitX = false;
    bool fitY = false;
    bool NudgeLastItemsOver = false;

protected:
    /// Children of the transform, active or not: what the fit counts.
    int ChildCount() const;
    /// Stretches the cells over the rectangle; `transposed` swaps the two fitted measures.
    void FitCells(bool transposed);
    /// Places the laid-out children in rows of `rowLength` cells; with `nudgeByColumns` an item
    /// whose index divided by `columns` matches the count divided by `columns` is nudged too.
    void PlaceCells(int rowLength, bool nudgeByColumns);

private:
    glm::vec2 AlignedCell(glm::vec2 at) const;
};

}  // namespace Veltro::UI
