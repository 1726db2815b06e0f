#include "toolkit/flexible_layouts/flexible_horizontal_layout.h"

void FlexibleHorizontalLayout::CalculateLayoutInputVertical() {
    const int n = ChildCount();
    // With nothing to lay out the cell width would divide by zero columns.
    if (n == 0)
        return;
    fitX = fitY = true;
    rows = 1;
    columns = n;
    FitCells(false);
    PlaceCells(columns, false);
}
