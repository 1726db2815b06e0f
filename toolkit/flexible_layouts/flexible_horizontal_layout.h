#pragma once

#include "toolkit/ui/cell_layout_group.h"

/// Every child in one row of equal cells stretched to the rectangle.
class FlexibleHorizontalLayout : public Veltro::UI::CellLayoutGroup {
protected:
    /// Sizes and places the row; a layout with no children changes nothing.
    void CalculateLayoutInputVertical() override;
};
