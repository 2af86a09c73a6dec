/*
 * Keeps a plain copy of the board on which shots can be tried without touching the game. The
 * constructor reads the bubbles into a grid of cells; a shot then places a ball, gathers its
 * group, blasts it if it is large enough and ends the turn, which moves water and countdowns on.
 * One flood fill serves for groups, bodies of water, hanging bubbles and reachable cells. The
 * count of rows in use bounds the scans, and it is worked out again, with the count of dolls,
 * whenever loose bubbles drop.
 */
#include "tools/dev/bot/BoardModel.h"

#include <algorithm>
#include <bitset>
#include <utility>

#include "Classes/board/Ball.h"
#include "Classes/board/BallColor.h"
#include "Classes/board/BoardProtocol.h"
#include "Classes/board/attachments/DollsBubbleManager.h"
#include "Classes/board/attachments/TurnBubbleManager.h"

namespace {

constexpr std::size_t kSmallestGroup = 3;

using Marks = std::bitset<BoardModel::kCells>;

// Adds to `cells` all that can be reached from them through cells for which `admits(cell, from)` holds.
Marks flood(std::vector<int>& cells, auto admits) {
    Marks reached;
    for (const int cell : cells) reached.set(cell);
    // The list doubles as the queue: cells found are appended and visited in their turn. It is
    // walked by index because appending may move its storage. The starting cells are taken as they
    // are, without asking `admits`.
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
    // Built once, on the first call, and kept for good, so the spans handed out stay valid. The
    // lists keep the search order, which decides the neighbour taken wherever the model picks the
    // first that fits.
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
        const bool water = ball->GetSpreadingType() != 0;
        // Snow and water count as one layer each on top of the ice. Ice of level 2 under snow
        // makes 3 layers, so three blasts strip it and the fourth removes the bubble.
        const int layers = ball->GetIceLevel() + ball->GetIsSnow() + water;
        const int countdown = board.GetTurnBubbleManager()->GetShotsLeft(ball);
        m_cells[indexOf(ball->GetCell())] = {
            .color = static_cast<std::int8_t>(ball->GetColor()),
            .secondColor = static_cast<std::int8_t>(ball->GetSecondaryColor()),
            .layers = static_cast<std::int8_t>(layers),
            .slime = ball->GetIsSlime(),
            .doll = board.GetDollsBubbleManager()->isDoll(ball),
            .water = water,
            .snow = ball->GetIsSnow(),
            .countdown = static_cast<std::int8_t>(std::clamp(countdown, 0, 100)),
        };
        m_rows = ball->GetRow() + 1;
    }
    dropLoose();
}

int BoardModel::water() const {
    return static_cast<int>(std::ranges::count_if(m_cells, &Bubble::water));
}

std::vector<int> BoardModel::groupAt(int cell, int color) const {
    std::vector<int> group{cell};
    flood(group, [&](int next, int from) {
        const Bubble& bubble = m_cells[next];
        // Slime does not join straight from the shot's own cell, but it is not marked as reached
        // either, so another member of the group can still bring it in.
        if (bubble.slime && from == cell) return false;
        return bubble.color == color || bubble.secondColor == color || bubble.color == kColorMulti;
    });
    return group;
}

bool BoardModel::shoot(int cell, int color) {
    const auto isBlackHole = [&](int next) { return m_cells[next].color == kColorBlackHole; };
    // Answers before anything changes: the ball is not placed, and no countdown or water moves on.
    if (std::ranges::any_of(neighboursOf(cell), isBlackHole)) return false;
    m_cells[cell] = {static_cast<std::int8_t>(color)};
    // The ball may land below the lowest row, and the later scans stop at `m_rows`.
    m_rows = std::max(m_rows, cell / kColumns + 1);
    const std::vector<int> group = groupAt(cell, color);
    const bool pops = group.size() >= kSmallestGroup;
    if (pops) blast(group);
    endTurn(pops);
    return pops;
}

// A boost leaves the balls in the cannon as they were, so it counts no countdown down, and grows no water.
void BoardModel::blast(std::span<const int> cells) {
    std::vector<int> snowed;
    for (const int cell : cells) {
        Bubble& bubble = m_cells[cell];
        if (!IsBreakableColor(bubble.color)) continue;
        if (bubble.layers-- == 0) {
            bubble = {};
        } else if (bubble.water) {
            bubble.water = false;
        } else if (bubble.snow) {
            bubble.snow = false;
            snowed.push_back(cell);
        }
    }
    // Snow that is knocked off settles on up to two neighbours outside the group, the dolls aside, and puts out their
    // water. Which two is drawn at random; the model takes the first.
    for (const int cell : snowed) {
        int caught = 0;
        for (const int next : neighboursOf(cell)) {
            Bubble& bubble = m_cells[next];
            if (caught == 2 || !IsBreakableColor(bubble.color) || bubble.snow || bubble.doll) continue;
            if (std::ranges::count(cells, next) > 0) continue;
            // Water is already a layer, so snow that replaces it leaves the count as it was.
            bubble.layers += bubble.water ? 0 : 1;
            bubble.water = false;
            bubble.snow = true;
            ++caught;
        }
    }
    dropLoose();
}

void BoardModel::endTurn(bool popped) {
    if (!popped) spreadWater();
    for (Bubble& bubble : m_cells) {
        // Zero means no countdown. A bubble at 2 goes to 1 on this turn and becomes a diamond on
        // the next, losing its layers, water and snow but staying a doll if it was one.
        if (bubble.countdown == 0 || --bubble.countdown > 0) continue;
        bubble = {.color = kColorDiamond, .doll = bubble.doll};
    }
}

void BoardModel::spreadWater() {
    // Each body of water takes one plain bubble beside it.
    Marks seen;
    for (int cell = 0; cell < m_rows * kColumns; ++cell) {
        if (!m_cells[cell].water || seen[cell]) continue;
        std::vector<int> body{cell};
        seen |= flood(body, [&](int next, int) { return m_cells[next].water; });
        for (const int member : body) {
            const auto open = std::ranges::find_if(neighboursOf(member), [&](int next) {
                const Bubble& bubble = m_cells[next];
                return IsPlainColor(bubble.color) && !bubble.water && !bubble.snow;
            });
            if (open == neighboursOf(member).end()) continue;
            Bubble& taken = m_cells[*open];
            taken.water = true;
            ++taken.layers;
            // Without this mark, a bubble taken further on in the scan would count as a new body
            // and spread again in the same turn.
            seen.set(*open);
            break;
        }
    }
}

void BoardModel::dropLoose() {
    std::vector<int> hanging;
    hanging.reserve(kCells);
    for (int cell = 0; cell < kColumns; ++cell) {
        if (m_cells[cell].color != kColorNone) hanging.push_back(cell);
    }
    const Marks hangs = flood(hanging, [&](int next, int) { return m_cells[next].color != kColorNone; });

    // The old count bounds the scan while the new one grows from 0 to just past the last row that
    // hangs. With nothing left in the top row, everything is cleared and both counts end at 0.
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
    // A ball needs a bubble to settle against, so cells with only empty neighbours are left out;
    // an empty board therefore answers no cells.
    std::erase_if(open, [&](int cell) {
        return std::ranges::all_of(neighboursOf(cell), [&](int next) { return m_cells[next].color == kColorNone; });
    });
    return open;
}
