#include "tools/dev/bot/BoardModel.h"

#include <algorithm>
#include <bitset>
#include <utility>

#include "Classes/board/Ball.h"
#include "Classes/board/BallColor.h"
#include "Classes/board/BoardProtocol.h"
#include "Classes/board/attachments/DollsBubbleManager.h"

namespace {

constexpr std::size_t kSmallestGroup = 3;

using Marks = std::bitset<BoardModel::kCells>;

// Adds to `cells` all that can be reached from them through cells for which `admits(cell, from)` holds.
Marks flood(std::vector<int>& cells, auto admits) {
    Marks reached;
    for (const int cell : cells) reached.set(cell);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        for (const int next : BoardModel::neighboursOf(cells[i])) {
            if (reached[next] || !admits(next, cells[i])) continue;
            reached.set(next);
            cells.push_back(next);
        }
    }
    return reached;
}

}  // namespace

std::span<const int> BoardModel::neighboursOf(int cell) {
    static const auto table = [] {
        std::array<std::vector<int>, kCells> lists;
        for (int i = 0; i < kCells; ++i) {
            for (const Cell next : Cell{i / kColumns, i % kColumns}.SearchOrder()) {
                if (holds(next)) lists[i].push_back(indexOf(next));
            }
        }
        return lists;
    }();
    return table[cell];
}

BoardModel::BoardModel(BoardProtocol& board) {
    for (const Ball* ball : board.GetAllBubbles()) {
        if (ball->IsEmpty() || !holds(ball->GetCell())) continue;
        const int layers = ball->GetIceLevel() + ball->GetIsSnow() + (ball->GetSpreadingType() != 0);
        m_cells[indexOf(ball->GetCell())] = {
            static_cast<std::int8_t>(ball->GetColor()), static_cast<std::int8_t>(ball->GetSecondaryColor()),
            static_cast<std::int8_t>(layers), ball->GetIsSlime(), board.GetDollsBubbleManager()->isDoll(ball)};
        m_rows = ball->GetRow() + 1;
    }
    dropLoose();
}

std::vector<int> BoardModel::groupAt(int cell, int color) const {
    std::vector<int> group{cell};
    flood(group, [&](int next, int from) {
        const Bubble& bubble = m_cells[next];
        if (bubble.slime && from == cell) return false;
        return bubble.color == color || bubble.secondColor == color || bubble.color == kColorMulti;
    });
    return group;
}

bool BoardModel::shoot(int cell, int color) {
    const auto isBlackHole = [&](int next) { return m_cells[next].color == kColorBlackHole; };
    if (std::ranges::any_of(neighboursOf(cell), isBlackHole)) return false;
    m_cells[cell] = {static_cast<std::int8_t>(color)};
    m_rows = std::max(m_rows, cell / kColumns + 1);
    const std::vector<int> group = groupAt(cell, color);
    if (group.size() < kSmallestGroup) return false;
    blast(group);
    return true;
}

void BoardModel::blast(std::span<const int> cells) {
    for (const int cell : cells) {
        Bubble& bubble = m_cells[cell];
        if (IsBreakableColor(bubble.color) && bubble.layers-- == 0) bubble = {};
    }
    dropLoose();
}

void BoardModel::dropLoose() {
    std::vector<int> hanging;
    hanging.reserve(kCells);
    for (int cell = 0; cell < kColumns; ++cell) {
        if (m_cells[cell].color != kColorNone) hanging.push_back(cell);
    }
    const Marks hangs = flood(hanging, [&](int next, int) { return m_cells[next].color != kColorNone; });

    const int cells = std::exchange(m_rows, 0) * kColumns;
    m_dolls = 0;
    for (int cell = 0; cell < cells; ++cell) {
        if (hangs[cell]) {
            m_rows = cell / kColumns + 1;
            m_dolls += m_cells[cell].doll;
        } else {
            m_cells[cell] = {};
        }
    }
}

std::vector<int> BoardModel::openCells() const {
    const int lowestRow = std::min(m_rows, kRows - 1);
    std::vector<int> open;
    for (int col = 0; col < kColumns; ++col) open.push_back(indexOf({lowestRow, col}));
    // A ball only flies upward, and not beyond the top of the screen.
    flood(open, [&](int next, int from) {
        const int row = next / kColumns;
        return m_cells[next].color == kColorNone && row < from / kColumns && row >= m_rows - kRowsInView;
    });
    std::erase_if(open, [&](int cell) {
        return std::ranges::all_of(neighboursOf(cell), [&](int next) { return m_cells[next].color == kColorNone; });
    });
    return open;
}
