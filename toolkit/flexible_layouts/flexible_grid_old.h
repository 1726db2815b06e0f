#pragma once

#include "toolkit/ui/cell_layout_group.h"

/// Children in a grid of equal cells. `fitType` decides how rows and columns are found and
/// whether the cells stretch to the rectangle; the `Vertical` alignment fills rows of `rows`
/// cells and swaps the two fitted measures.
class FlexibleGridOld : public Veltro::UI::CellLayoutGroup {
public:
    enum class Alignment { Horizontal = 0, Vertical = 1 };
    enum class FitType {
        Uniform = 0,
        Width = 1,
        Height = 2,
        FixedRows = 3,
        FixedColumns = 4,
        FixedBoth = 5
    };

    Alignment alignment = Alignment::Horizontal;
    FitType fitType = FitType::Uniform;

protected:
    /// Fits, sizes and places the whole grid; a layout with no children changes nothing.
    void CalculateLayoutInputVertical() override;

private:
    void Fit(int n);
};
