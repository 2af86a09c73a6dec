#pragma once

#include <array>
#include <initializer_list>
#include <string_view>

#include "Classes/levels/RandomLevelInitializer.h"

// A level as its designer writes it. docs/levels.md explains the notation.
// The lists point into the braces that they were written in, so a table is declared once and never copied.
struct LevelTable {
    static constexpr int kColumns = 11;

    struct Rope {
        Cell from;
        Cell to;
    };

    int number = 0;
    int shots = 0;
    std::array<int, 3> stars{};       // In tens of points.
    int fall = 0;                     // Tens of points for each bubble that falls.
    std::initializer_list<int> pool;  // The colours, 1 to 6, of the open cells.
    int twoColor = 0;                 // Percent.
    int slime = 0;                    // Percent.
    int snow = 0;                     // Percent.
    bool rowsDown = true;             // Recorded only.
    bool oneRow = false;              // Recorded only.
    std::initializer_list<Rope> ropes;
    std::string_view grid;
};

// A definition filled from a table. Whatever is malformed is logged as an error that names the level and the row.
class TableLevel : public RandomLevelInitializer {
public:
    explicit TableLevel(const LevelTable& table);

    // Out of line, so that the hundreds of level classes share one copy.
    ~TableLevel() override;

private:
    void ReadValues(const LevelTable& table);
};
