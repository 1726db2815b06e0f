/*
 * Fits the row and column counts to the number of children, then has the base class size and place
 * the cells. Fit must run first, because the count handed to PlaceCells is one it may have just
 * changed.
 */
#include "toolkit/flexible_layouts/flexible_grid_old.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds up so that a partly filled last line still counts: 7 children by 3 gives 3.
int CeilDivide(int count, int by) {
    return static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(by)));
}

int CeilRoot(int count) {
    return static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
}

}  // namespace

void FlexibleGridOld::CalculateLayoutInputVertical() {
    const int n = ChildCount();
    // With nothing to lay out the fit would divide zero by zero.
    if (n == 0)
        return;
    Fit(n);
    const bool vertical = alignment == Alignment::Vertical;
    FitCells(vertical);
    PlaceCells(vertical ? rows : columns, true);
}

void FlexibleGridOld::Fit(int n) {
    const bool fixed = fitType == FitType::FixedRows || fitType == FitType::FixedColumns ||
                       fitType == FitType::FixedBoth;
    fitX = fitY = !fixed;
    // The editor keeps the counts at 1 or more; code that sets less would divide by zero.
    rows = std::max(rows, 1);
    columns = std::max(columns, 1);
    switch (fitType) {
        case FitType::Width:
            // The rounded-up root sets the columns: 5 children give 3 columns and 2 rows, and
            // Height gives the reverse.
            columns = CeilRoot(n);
            rows = CeilDivide(n, columns);
            break;
        case FitType::Height:
            rows = CeilRoot(n);
            columns = CeilDivide(n, rows);
            break;
        case FitType::FixedRows:
            columns = CeilDivide(n, rows);
            break;
        case FitType::FixedColumns:
            rows = CeilDivide(n, columns);
            break;
        case FitType::FixedBoth:
            // Both counts stay as set, whatever the number of children.
            break;
        case FitType::Uniform:
        default:
            // Rows are fitted to the root first and columns then to those rows: 10 children have
            // root 4, giving 3 rows and 4 columns.
            rows = CeilDivide(n, CeilRoot(n));
            columns = CeilDivide(n, rows);
            break;
    }
}
