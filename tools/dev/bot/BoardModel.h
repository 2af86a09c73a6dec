#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "Classes/board/Cell.h"

class BoardProtocol;

// A small copy of the board on which the bot tries shots out. It knows the rules only roughly: nothing of ropes or
// mines, and water and snow spread only near where they would.
class BoardModel {
public:
    static constexpr int kColumns = 11;
    static constexpr int kRows = 40;
    static constexpr int kRowsInView = 8;
    static constexpr int kCells = kRows * kColumns;

    struct Bubble {
        std::int8_t color = 0;
        std::int8_t secondColor = 0;
        // The hits that it takes before the one that removes it.
        std::int8_t layers = 0;
        bool slime = false;
        bool doll = false;
        // Water and snow are among the layers; both spread to plain bubbles.
        bool water = false;
        bool snow = false;
        // The shots until it turns into a diamond, or 0.
        std::int8_t countdown = 0;
    };

    // Cells go by their index, row by row.
    static int indexOf(Cell cell) { return cell.row * kColumns + cell.col; }
    static bool holds(Cell cell) { return cell.row >= 0 && cell.row < kRows && cell.col >= 0 && cell.col < kColumns; }
    static std::span<const int> neighboursOf(int cell);

    explicit BoardModel(BoardProtocol& board);

    const Bubble& at(int cell) const { return m_cells[cell]; }
    // The rows down to the last that holds a bubble.
    int rows() const { return m_rows; }
    int dolls() const { return m_dolls; }
    int water() const;

    // The bubbles that a ball of that colour would join there, itself first.
    std::vector<int> groupAt(int cell, int color) const;
    // Lands a ball and ends the turn. Answers whether it popped a group.
    bool shoot(int cell, int color);
    // Hits those of the cells that can be broken, as a boost does, and drops what hangs loose then.
    void blast(std::span<const int> cells);

    // The empty cells beside a bubble that a ball can probably get to.
    std::vector<int> openCells() const;

private:
    void dropLoose();
    // Counts the countdowns down, and lets the water grow unless a group popped.
    void endTurn(bool popped);
    void spreadWater();

    std::array<Bubble, kCells> m_cells{};
    int m_rows = 0;
    int m_dolls = 0;
};
