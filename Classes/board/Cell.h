#pragma once

#include <array>
#include <compare>
#include <limits>

// A place on the hexagonal board. Row 0 is the top row, and odd rows are shifted right by half a ball:
//
//     (0,0) (0,1) (0,2)
//        (1,0) (1,1) (1,2)
//     (2,0) (2,1) (2,2)
struct Cell {
    // The row and the column of a ball that sits in no cell: in the cannon, falling, or hanging on a rope.
    static constexpr int kOffBoard = std::numeric_limits<int>::max();

    int row = kOffBoard;
    int col = kOffBoard;

    constexpr auto operator<=>(const Cell&) const = default;

    constexpr bool IsOnBoard() const { return row != kOffBoard && col != kOffBoard; }
    constexpr bool IsOddRow() const { return (row & 1) != 0; }

    // Besides the cells of its own column, a cell touches one more above and one more below: in this column.
    constexpr int DiagonalCol() const { return IsOddRow() ? col + 1 : col - 1; }

    // The six touching cells in the order in which the searches for groups and for loose bubbles visit them.
    constexpr std::array<Cell, 6> SearchOrder() const {
        return {{{row - 1, col},
                 {row - 1, DiagonalCol()},
                 {row + 1, col},
                 {row + 1, DiagonalCol()},
                 {row, col - 1},
                 {row, col + 1}}};
    }
};

// The distance between two rows, in ball widths.
inline constexpr float kRowPitch = 0.85f;
