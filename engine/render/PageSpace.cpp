/*
 * Books rectangles on a grid of 64 by 128 cells, one 64-bit word a row with bit 0 leftmost; take
 * finds a place and marks it with toggle.
 */
#include "engine/render/PageSpace.h"

#include <bit>

namespace engine {
namespace {

int cellsFor(int pixels) {
    return (pixels + PageSpace::kCell - 1) / PageSpace::kCell;
}

}  // namespace

std::optional<PageSpace::Plot> PageSpace::take(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const int columns = cellsFor(width), rows = cellsFor(height);
    for (int top = 0; top + rows <= std::ssize(m_rows); ++top) {
        std::uint64_t starts = ~0ULL;
        for (int row = top; row < top + rows; ++row) starts &= ~m_rows[row];
        // Of each free run, this leaves the cells that have enough more to their right.
        for (int column = 1; column < columns; ++column) starts &= starts >> 1;
        if (starts == 0) continue;
        const Plot plot{std::countr_zero(starts) * kCell, top * kCell, width, height};
        toggle(plot);
        return plot;
    }
    return std::nullopt;
}

void PageSpace::toggle(const Plot& plot) {
    // A width of 20 pixels needs 2 cells, so ones shifted right by 62 leave 0b11, which then moves
    // to the plot's column. As the same flip takes and frees, a plot may be given back only once,
    // with its size unchanged.
    const std::uint64_t cells = ~0ULL >> (cellsFor(kWidth) - cellsFor(plot.width)) << (plot.x / kCell);
    for (int row = plot.y / kCell; row < cellsFor(plot.y + plot.height); ++row) m_rows[row] ^= cells;
}

}  // namespace engine
