// Which bubbles a shot hits.

#include <algorithm>
#include <queue>

#include "Classes/board/rules/BaseVezazezMode.h"
#include "Classes/board/rules/RulesCommon.h"

using namespace engine;

// Only mode 1 yields cells; a higher mode or a cell off the board gives an empty list. Cells past
// an edge stay in the list, so (0, 0) also answers (0, -1).
std::vector<Cell> BaseVezazezMode::GetCloseVezazezIndices(int row, int col, int mode) {
    const Cell cell{row, col};
    if (!log::check(mode >= 1, "Not Supported") || mode > 1 || !cell.IsOnBoard()) return {};
    // The rows above and below share one pair of columns. For col 4 with diagonal column 3 the
    // pair is 3 and 4; with diagonal column 5 it is 4 and 5.
    const int left = std::min(col, cell.DiagonalCol());
    return {{row, col - 1}, {row, col + 1}, {row - 1, left}, {row - 1, left + 1}, {row + 1, left}, {row + 1, left + 1}};
}

std::vector<Ball*> BaseVezazezMode::Neighbours(const Ball* ball, int mode) const {
    std::vector<Ball*> neighbours;
    for (const Cell cell : GetCloseVezazezIndices(ball->GetRow(), ball->GetCol(), mode)) {
        if (Ball* neighbour = m_delegate->GetBubbleAt(cell)) neighbours.push_back(neighbour);
    }
    return neighbours;
}

bool BaseVezazezMode::IsInGroup(const Ball* ball) const {
    return std::ranges::find(m_matchGroup, ball) != m_matchGroup.end();
}

void BaseVezazezMode::ForgetLastShot() {
    m_shieldedHit.clear();
    m_matchGroup.clear();
}

// Breadth first, so that the group pops outward from the landing cell.
int BaseVezazezMode::RemoveCalc(int row, int col, int color, bool firstBubble) {
    std::queue<SRemoveCalc> queue;
    // The pop sits in the loop header so that it also runs after a refused item. The search ends
    // because past the first item a ball already in the group is refused, and so expands no second
    // time.
    for (queue.push({{row, col}, firstBubble, false}); !queue.empty(); queue.pop()) {
        const SRemoveCalc item = queue.front();
        if (!RemoveCalcPrivate(item, color)) continue;
        for (const Cell next : item.cell.SearchOrder()) queue.push({next, false, item.firstBubble});
    }
    return 1;
}

bool BaseVezazezMode::RemoveCalcPrivate(const SRemoveCalc& item, int color) {
    Ball* ball = m_delegate->GetBubbleAt(item.cell);
    // A shield stops even the first bubble, which skips the colour tests below.
    if (!ball || ball->GetShield() > 0) return false;
    const bool known = IsInGroup(ball);
    if (!item.firstBubble) {
        // Slime shrugs off the shot itself, but joins when the search reaches it through another member.
        if (known || (ball->GetIsSlime() && item.firstTouchBubble)) return false;
        const int own = ball->GetColor();
        if (!IsBreakableColor(own)) return false;
        if (own != color && own != kColorMulti && ball->GetSecondaryColor() != color) return false;
    }
    // The first bubble may be in the group already. It is then searched from again but not listed
    // twice, as RemoveBalls walks the list by index.
    if (!known) {
        m_matchGroup.push_back(ball);
        ball->SetToRemove(true);
    }
    return true;
}

std::vector<Ball*> BaseVezazezMode::InnerRemoveCalc(int row, int col, int mode) const {
    Ball* centre = m_delegate->GetBubbleAt({row, col});
    if (!centre) return {};
    std::vector<Ball*> blasted{centre};
    for (Ball* neighbour : Neighbours(centre, mode)) {
        // Only neighbours are filtered. The centre stays in, although ClearBubble has taken its
        // colour by the time a mine asks.
        if (IsBreakableColor(neighbour->GetColor())) blasted.push_back(neighbour);
    }
    return blasted;
}
