#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace engine {

// Keeps account of the room on a page that many small pictures share. It deals in whole cells of a coarse grid.
class PageSpace {
public:
    static constexpr int kCell = 16;
    static constexpr int kWidth = 64 * kCell;
    static constexpr int kHeight = 128 * kCell;

    // In pixels from the top left.
    struct Plot {
        int x, y, width, height;
    };

    // The topmost free place of that size, if there is one. It is taken until it is given back.
    std::optional<Plot> take(int width, int height);
    void giveBack(const Plot& plot) { toggle(plot); }

private:
    void toggle(const Plot& plot);

    // A bit for each cell that is taken.
    std::array<std::uint64_t, kHeight / kCell> m_rows{};
};

}  // namespace engine
