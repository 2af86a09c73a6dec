/*
 * Prints each level of the catalogue as one line of JSON, in the terms of the level table rather
 * than of the current play. To that end shuffled colours are mapped back to the written ones and
 * points are divided into units. printLevels pins the random seed and walks the levels, and
 * printLevel writes the fields of one, using the helpers for lists, marks and the grid. Values
 * that do not fit the notation are logged, and the dump goes on.
 */
#include "tools/dev/dumps/LevelDump.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/levels/LevelCase.h"
#include "Classes/levels/LevelTable.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

using Level = RandomLevelInitializer;

// A JSON list of what `write` makes of each item.
std::string list(const auto& items, auto write) {
    // Formatting with {} lets `write` return a number as well as a string, as it does for the
    // boosts and the pool.
    std::string text;
    for (const auto& item : items) text += fmt::format("{}{}", text.empty() ? "" : ",", write(item));
    return "[" + text + "]";
}

std::string numbers(const std::vector<int>& values) {
    return fmt::format("[{}]", fmt::join(values, ","));
}

std::string marks(const std::vector<Level::Mark>& items) {
    return list(items, [](const auto& mark) { return numbers({mark.cell.row, mark.cell.col, mark.value}); });
}

// Takes its argument by value, so the level's own layout keeps its order.
std::vector<Level::Mark> sorted(std::vector<Level::Mark> items) {
    std::ranges::sort(items, {}, &Level::Mark::cell);
    return items;
}

// The colour index that the level wrote for one of this play.
int unshuffled(const Level& level, int shuffled) {
    // Getpromation leads from a written index to the one in play, so this searches for the way
    // back: if it gives 4 for 2, then 4 returns 2. A value that no index leads to is returned
    // unchanged.
    for (int index = 0; index < kPlainColorCount; ++index) {
        if (level.Getpromation(index) == shuffled) return index;
    }
    return shuffled;
}

// A remainder is logged, and the integer division then drops it.
int units(int number, int points) {
    if (points % Level::kPointsPerUnit != 0) log::error("Level {}: {} points are no whole unit", number, points);
    return points / Level::kPointsPerUnit;
}

std::string grid(int number, const Level& level) {
    std::vector<std::string> rows(level.GetInitRows(), std::string(LevelTable::kColumns, '.'));
    for (const auto& [code, cells] : level.GetLayout().cells) {
        // Codes 1 to 6 are shown as the table wrote them, the others as they are.
        const int written = unshuffled(level, code - 1) + 1;
        // Each cell has a single character, so 10 becomes 'a' and 15 becomes 'f', while '.' means
        // that no code was given for the cell.
        if (written < 0 || written > 15) log::error("Level {}: the code {} is no hex digit", number, code);
        for (const auto [row, column] : cells) {
            const bool inside = row >= 0 && row < level.GetInitRows() && column >= 0 && column < LevelTable::kColumns;
            // The bounds are tested first because they guard the indexing. When a cell is given
            // twice, the first code stays.
            if (inside && rows[row][column] == '.') {
                rows[row][column] = fmt::format("{:x}", written).front();
            } else {
                log::error("Level {}, row {}: column {} is given twice or lies outside", number, row, column);
            }
        }
    }
    return list(rows, [](const std::string& row) { return '"' + row + '"'; });
}

std::string remarks(const Level::Remarks& values) {
    return fmt::format(R"({{"rows_down":{},"one_row":{},"boosts":{},"extra_moves":{},"extra_time":{}}})",
                       values.shouldMoveRowsDown, values.moveOneRowOnly,
                       list(values.boosts, [](BoostTypes boost) { return static_cast<int>(boost); }),
                       values.scoreForExtraMoves, values.scoreForExtraTimePerSec);
}

void printLevel(int number, const Level& level) {
    // Each field brings its own leading comma, so "level" has to be printed before the first of
    // them. Values are printed without quotes, which lets ready-made JSON such as the grid pass
    // through as it is.
    const auto field = [](std::string_view key, const auto& value) { fmt::print(",\"{}\":{}", key, value); };
    const Level::Layout& layout = level.GetLayout();

    fmt::print("{{\"level\":{}", number);
    field("rows", level.GetInitRows());
    field("shots", level.GetMaxMoves());
    field("time", level.GetTime());
    field("mechanism", static_cast<int>(level.GetLevelMachanism()));
    field("goal", static_cast<int>(level.GetLevelGoal()));
    field("clear_color", level.GetClearColor());
    field("slime", level.GetSlimePercent());
    field("snow", level.GetSnowPercent());
    field("candy", level.GetCandyPercent());
    field("gravity", level.GetGravityPercent());
    field("double", level.GetDoublePercent());
    field("pop", units(number, level.GetScorePerPop()));
    field("fall", units(number, level.GetScorePerFall()));
    field("reach", units(number, level.GetReachScore()));
    field("stars", numbers({units(number, level.GetStar1Score()), units(number, level.GetStar2Score()),
                            units(number, level.GetStar3Score())}));
    // The pool holds colour indices from 0, whereas the codes in the grid are one higher.
    field("pool", list(level.GetColorsArray(), [&](int index) { return unshuffled(level, index); }));
    field("grid", grid(number, level));
    field("dolls", list(layout.dolls, [](const auto& doll) { return numbers({doll.cell.row, doll.cell.col}); }));
    field("water", marks(layout.seeds));
    field("ice", marks(sorted(layout.ice)));
    field("countdowns", marks(sorted(layout.countdowns)));
    field("ropes", list(layout.ropes, [](const auto& rope) {
              return numbers({rope.row1, rope.column1, rope.row2, rope.column2});
          }));
    field("unread", remarks(level.GetRemarks()));
    fmt::print("}}\n");
}

}  // namespace

void printLevels(long seed) {
    // Pinned before the catalogue is fetched, so that random draws from there on start from the
    // given seed.
    random::pinSeed(seed);
    const LevelCase* catalogue = LevelCase::getInstance();
    // Levels count from 1, the greatest included. The result is dereferenced unchecked, so each
    // number in between needs a level.
    for (int number = 1; number <= catalogue->GetGreatestLevel(); ++number) {
        printLevel(number, *catalogue->GetLevelByIndex(number));
    }
}
