#include "Classes/levels/LevelTable.h"

#include <algorithm>
#include <optional>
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
        default: return IsPlainColor(symbol - '0') ? std::optional(symbol - '0') : std::nullopt;
    }
}

}  // namespace

TableLevel::TableLevel(const LevelTable& table) {
    ReadValues(table);
    for (const int color : table.pool) {
        if (IsPlainColor(color)) {
            addColor(color - 1);
        } else {
            log::error("Level {}: {} in the pool is not a colour", table.number, color);
        }
    }
    for (const BoostTypes boost : {BoostTypes::Sniper, BoostTypes::Fireball, BoostTypes::Bomb}) addBoost(boost);
    for (const auto& [from, to] : table.ropes) addRope(from.row, from.col, to.row, to.col);
    ReadGrid(table);
}

TableLevel::~TableLevel() = default;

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

void TableLevel::ReadGrid(const LevelTable& table) {
    size_t topIndent = 0;
    for (const std::string_view line : split(table.grid, '\n')) {
        const size_t indent = line.find_first_not_of(' ');
        if (indent == line.npos) continue;
        const int row = m_initRows++;
        if (row == 0) topIndent = indent;
        // A row added or lost by mistake would silently shift all the rows below it to the other side.
        if ((indent > topIndent) != Cell{row, 0}.IsOddRow()) {
            log::error("Level {}, row {}: the odd rows, and only they, are indented", table.number, row);
        }
        ReadRow(table.number, row, line);
    }
}

void TableLevel::ReadRow(int level, int row, std::string_view line) {
    const auto cells = split(line, ' ');
    if (cells.size() != LevelTable::kColumns) {
        log::error("Level {}, row {}: {} cells in place of {}", level, row, cells.size(), LevelTable::kColumns);
        return;
    }
    for (int column = 0; column < LevelTable::kColumns; ++column) {
        if (!ReadCell(cells[column], row, column)) {
            log::error("Level {}, row {}: \"{}\" in column {} is not a cell", level, row, cells[column], column);
        }
    }
}

bool TableLevel::ReadCell(std::string_view text, int row, int column) {
    if (const auto code = codeOf(text[0])) {
        setColorAt(*code, column, row);
    } else if (text[0] != kOpenCell) {
        return false;
    }

    const std::string_view mark = text.substr(1);
    if (mark == "d") {
        setShielLevelAt(kDollValue, column, row);
    } else if (mark == "i" || mark == "I") {
        setIceLevelAt(mark == "i" ? 1 : 2, column, row);
    } else if (mark == "w") {
        setSpreadingSeed(kWaterType, column, row);
    } else if (mark.size() == 2 && mark[0] == 't' && mark[1] >= '1' && mark[1] <= '9') {
        setTurnBaseAt(mark[1] - '0', column, row);
    } else {
        return mark.empty();
    }
    return true;
}
