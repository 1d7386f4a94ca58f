/*
 * Arranges children in a grid of equal cells and reports the size that grid needs. The input
 * methods turn a column or row count into widths and heights, and the layout methods then size and
 * place the children. Width must be settled before the vertical steps, because in flexible mode
 * the number of columns, and so of rows, follows from it. Both child coordinates are therefore
 * written in the vertical pass.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {
// Rounds up for positive b: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. A divisor of zero
// or less returns a unchanged, which avoids a division by zero.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = int(GetRectChildren().size());
    int minColumns = 1;
    int preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, constraintCount);
    } else {
        // Aims at a roughly square grid, so 10 children prefer 4 columns, while the minimum stays
        // at one column.
        preferredColumns = int(std::ceil(std::sqrt(float(count))));
    }
    // Each column counts one cell plus one spacing, and the last spacing is taken off again: 3
    // columns of 100 with spacing 10 and padding 20 need 20 + 330 - 10 = 340. The flexible size of
    // -1 means no opinion.
    SetLayoutInputForAxis(padding.Horizontal() + (cellSize.x + spacing.x) * float(minColumns) - spacing.x,
                          padding.Horizontal() + (cellSize.x + spacing.x) * float(preferredColumns) - spacing.x, -1.0f,
                          0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    const int count = int(GetRectChildren().size());
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        const float width = GetRectSize(0);
        // One spacing is added to the width because the last column needs none after it. With
        // cells of 100 and spacing 10, a width of 320 gives 330.001 / 110, so 3 columns; the 0.001
        // keeps an exact fit from rounding down to 2.
        const int columns = std::max(
            1, int(std::floor((width - padding.Horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        minRows = CeilDiv(count, columns);
    }
    const float space = padding.Vertical() + (cellSize.y + spacing.y) * float(minRows) - spacing.y;
    // Minimum and preferred height are equal: once the columns are known, the rows are fixed.
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }

void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis)
{
    const auto& children = GetRectChildren();
    const int count = int(children.size());
    if (axis == 0) {
        // Cells hang from the top-left corner; the vertical pass places them.
        for (RectTransform* child : children) {
            child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    const float width = GetRectSize(0);
    const float height = GetRectSize(1);
    int cellsX = 1;
    int cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = std::max(constraintCount, 1);
        // With too few children to fill one row, the row count stays at 1.
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = std::max(constraintCount, 1);
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        cellsX = cellSize.x + spacing.x <= 0.0f
                     ? INT_MAX
                     : std::max(1, int(std::floor((width - padding.Horizontal() + spacing.x + 0.001f) /
                                                  (cellSize.x + spacing.x))));
        cellsY = cellSize.y + spacing.y <= 0.0f
                     ? INT_MAX
                     : std::max(1, int(std::floor((height - padding.Vertical() + spacing.y + 0.001f) /
                                                  (cellSize.y + spacing.y))));
    }
    // Relies on the order of the Corner values: the remainder is 1 for the right corners and the
    // quotient is 1 for the lower ones, so LowerRight, 3, gives 1 and 1.
    const int cornerX = int(startCorner) % 2;
    const int cornerY = int(startCorner) / 2;
    int perMainAxis = 0;
    int actualX = 0;
    int actualY = 0;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Limits the grid to cells that can be occupied, so that alignment works on the visible
        // block: 5 children where 8 columns fit count as 5 columns. The inner max keeps the upper
        // bound at 1 or more when there are no children, as std::clamp needs.
        actualX = std::clamp(cellsX, 1, std::max(count, 1));
        actualY = std::clamp(cellsY, 1, std::max(CeilDiv(count, perMainAxis), 1));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, std::max(count, 1));
        actualX = std::clamp(cellsX, 1, std::max(CeilDiv(count, perMainAxis), 1));
    }
    const Vector2 required{float(actualX) * cellSize.x + float(actualX - 1) * spacing.x,
                           float(actualY) * cellSize.y + float(actualY - 1) * spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        // The remainder walks along the start axis and the quotient steps across it: with 3 per
        // row, child 4 lands at x 1, y 1.
        int x = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirrors the index within the used columns, so with 3 columns x 0 becomes 2 and an
        // incomplete row fills from the right.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& child = *children[std::size_t(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * float(x), cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * float(y), cellSize.y);
    }
}

}  // namespace engine
