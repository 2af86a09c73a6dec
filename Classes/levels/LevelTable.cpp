/*
 * Turns the text of a level table into calls on the level setters. The grid is cut into lines and
 * the lines into cells, and each cell adds what it gives to the lists of a GridCalls. The
 * constructor reads the whole grid first, then replays those lists, with the table's values, pool
 * and ropes, into the base class. Whatever is malformed is logged and construction goes on, so a
 * faulty table still yields a definition.
 */
#include "Classes/levels/LevelTable.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

using namespace engine;

namespace {

constexpr char kOpenCell = '.';
constexpr int kDollValue = 2;
constexpr int kWaterType = 1;

// The pieces between separators, without the empty ones.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        // With no separator left, find gives npos and the minimum takes the rest of the text. The
        // minimum below keeps remove_prefix from running past the end after that last piece.
        const size_t length = std::min(text.find(separator), text.size());
        if (length > 0) pieces.push_back(text.substr(0, length));
        text.remove_prefix(std::min(length + 1, text.size()));
    }
    return pieces;
}

std::optional<int> codeOf(char symbol) {
    switch (symbol) {
        case '-': return kColorNone;
        case '#': return kColorRock;
        case '*': return kColorDiamond;
        case '@': return kColorBlackHole;
        // '3' gives 3, a plain colour. '7' gives 7 and '.' gives -2, which are not, so readCell
        // has to tell the open cell from an error.
        default: return IsPlainColor(symbol - '0') ? std::optional(symbol - '0') : std::nullopt;
    }
}

// What a grid gives, each list in the order of the cells: row by row, and left to right in a row.
struct GridCalls {
    int rows = 0;
    std::vector<std::pair<int, Cell>> codes;
    std::vector<Cell> dolls;
    std::vector<std::pair<int, Cell>> ice;
    std::vector<Cell> seeds;
    std::vector<std::pair<int, Cell>> countdowns;
};

// Answers whether the text is a cell of the notation.
bool readCell(std::string_view text, Cell cell, GridCalls& calls) {
    // The pieces from split are never empty, so there is a first character. The code is recorded
    // before the mark is checked: "3x" is reported but still gives its colour.
    if (const auto code = codeOf(text[0])) {
        calls.codes.emplace_back(*code, cell);
    } else if (text[0] != kOpenCell) {
        return false;
    }

    const std::string_view mark = text.substr(1);
    if (mark == "d") {
        calls.dolls.push_back(cell);
    } else if (mark == "i" || mark == "I") {
        calls.ice.emplace_back(mark == "i" ? 1 : 2, cell);
    } else if (mark == "w") {
        calls.seeds.push_back(cell);
    } else if (mark.size() == 2 && mark[0] == 't' && mark[1] >= '1' && mark[1] <= '9') {
        // "3t5" gives code 3 and a countdown of 5 shots, while the marks "t0" and "t10" are
        // refused below.
        calls.countdowns.emplace_back(mark[1] - '0', cell);
    } else {
        return mark.empty();
    }
    return true;
}

void readRow(int level, int row, std::string_view line, GridCalls& calls) {
    const auto cells = split(line, ' ');
    // A row of the wrong width gives none of its cells. readGrid has already counted it, so the
    // rows below keep their numbers.
    if (cells.size() != LevelTable::kColumns) {
        log::error("Level {}, row {}: {} cells in place of {}", level, row, cells.size(), LevelTable::kColumns);
        return;
    }
    for (int column = 0; column < LevelTable::kColumns; ++column) {
        if (!readCell(cells[column], Cell{row, column}, calls)) {
            log::error("Level {}, row {}: \"{}\" in column {} is not a cell", level, row, cells[column], column);
        }
    }
}

GridCalls readGrid(const LevelTable& table) {
    GridCalls calls;
    size_t topIndent = 0;
    for (const std::string_view line : split(table.grid, '\n')) {
        const size_t indent = line.find_first_not_of(' ');
        // A line of nothing but spaces takes no row number, so it does not disturb the alternation
        // of indents.
        if (indent == std::string_view::npos) continue;
        const int row = calls.rows++;
        if (row == 0) topIndent = indent;
        // A row added or lost by mistake would silently shift all the rows below it to the other side.
        if ((indent > topIndent) != Cell{row, 0}.IsOddRow()) {
            log::error("Level {}, row {}: the odd rows, and only they, are indented", table.number, row);
        }
        readRow(table.number, row, line, calls);
    }
    return calls;
}

}  // namespace

// The calls keep the order of a written-out level constructor: the rows, the values, the pool, the boosts, the
// ropes, and then the grid's dolls, codes, ice, water and countdowns.
TableLevel::TableLevel(const LevelTable& table) {
    const GridCalls grid = readGrid(table);
    m_initRows = grid.rows;
    ReadValues(table);
    for (const int color : table.pool) {
        if (IsPlainColor(color)) {
            // The pool is written in codes and addColor takes an index, so 3 is passed as 2.
            // setColorAt subtracts the 1 itself, and both use the same shuffle: a 3 in the pool
            // and a 3 in the grid are one colour in play.
            addColor(color - 1);
        } else {
            log::error("Level {}: {} in the pool is not a colour", table.number, color);
        }
    }
    for (const BoostTypes boost : {BoostTypes::Sniper, BoostTypes::Fireball, BoostTypes::Bomb}) addBoost(boost);
    for (const auto& [from, to] : table.ropes) addRope(from.row, from.col, to.row, to.col);
    for (const Cell cell : grid.dolls) setShielLevelAt(kDollValue, cell.col, cell.row);
    for (const auto& [code, cell] : grid.codes) setColorAt(code, cell.col, cell.row);
    for (const auto& [layers, cell] : grid.ice) setIceLevelAt(layers, cell.col, cell.row);
    for (const Cell cell : grid.seeds) setSpreadingSeed(kWaterType, cell.col, cell.row);
    for (const auto& [shots, cell] : grid.countdowns) setTurnBaseAt(shots, cell.col, cell.row);
}

TableLevel::~TableLevel() = default;

// Overwrites defaults that the base constructor has set, such as the NoLimit mechanism and the
// PopAll goal.
void TableLevel::ReadValues(const LevelTable& table) {
    SetMoveOneRowOnly(table.oneRow);
    SetScorePerPop(1);
    SetScorePerFall(table.fall);
    SetLevelMachanism(LevelMachnism::Shots);
    SetLevelGoal(LevelGoal::ClearColor);
    SetMaxMoves(table.shots);
    SetTime(0);
    SetReachScore(0);
    SetShouldMoveRowsDown(table.rowsDown);
    SetClearColor(kColorNone);
    SetSnowPercent(table.snow);
    SetGravityPercent(0);
    SetSlimePercent(table.slime);
    SetDoublePercent(table.twoColor);
    SetStar1Score(table.stars[0]);
    SetStar2Score(table.stars[1]);
    SetStar3Score(table.stars[2]);
    SetScoreForExtraMoves(0);
    SetScoreForExtraTimePerSec(0);
}
