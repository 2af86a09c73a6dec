// Lays a definition onto the board.

#include "Classes/levels/RandomLevelInitializer.h"

#include <algorithm>
#include <functional>
#include <set>

#include "Classes/board/Ball.h"
#include "Classes/board/BoardProtocol.h"
#include "Classes/board/attachments/BallRopeManager.h"
#include "Classes/board/attachments/DollsBubbleManager.h"
#include "Classes/board/attachments/TurnBubbleManager.h"
#include "Classes/foundation/shared/SharedMembers.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

constexpr int kThickIce = 2;

// The steps of laying one level. After the fill, every step passes over the cells that hold no bubble.
class LevelLaying {
public:
    LevelLaying(const RandomLevelInitializer& level, BoardProtocol& board)
        : m_level(level), m_layout(level.GetLayout()), m_pool(level.GetColorsArray()), m_board(board) {}

    // Gives every cell that is not meant to stay empty a bubble of a pool colour, the given cells too.
    void fill() {
        if (m_pool.empty()) return;
        std::set<Cell> reserved;
        if (const auto empty = m_layout.cells.find(kColorNone); empty != m_layout.cells.end()) {
            reserved.insert(empty->second.begin(), empty->second.end());
        }
        for (int row = 0; row < m_level.GetInitRows(); ++row) {
            for (int column = 0; column < m_columns; ++column) {
                if (reserved.contains({row, column})) continue;
                Ball* ball = m_board.GetBubbleAtIndex(row, column, true);
                ball->SetColor(drawColor());
                ball->SetSecondaryColor(kColorNone);
                ++m_filled;
            }
        }
    }

    void addSecondColors() {
        // Without two different colours the search for another one would never end.
        if (std::ranges::adjacent_find(m_pool, std::not_equal_to()) == m_pool.end()) return;
        tryRandomCells(m_level.GetDoublePercent(), [this](Ball& ball) {
            if (ball.GetSecondaryColor() != kColorNone) return;
            int second = drawColor();
            while (second == ball.GetColor()) second = drawColor();
            ball.SetSecondaryColor(second);
        });
    }

    void colorGivenCells() {
        for (const auto& [code, cells] : m_layout.cells) {
            if (code == kColorNone) continue;
            for (const Cell cell : cells) {
                if (Ball* ball = at(cell)) {
                    ball->SetColor(code);
                    ball->SetSecondaryColor(kColorNone);
                }
            }
        }
    }

    void addAvatars() {
        for (const auto& [frameName, cell] : m_layout.avatars) {
            Ball* ball = at(cell);
            if (ball && ball->GetColor() == kColorAvatar) ball->SetAvatarFrameName(frameName);
        }
    }

    void addIce() {
        for (const auto& [layers, cell] : m_layout.ice) {
            Ball* ball = at(cell);
            if (ball && IsBreakableColor(ball->GetColor())) ball->SetIceLevel(layers);
        }
    }

    void addWater() {
        for (const auto& [type, cell] : m_layout.seeds) {
            Ball* ball = at(cell);
            if (ball && IsPlainColor(ball->GetColor())) ball->SetSpreadingType(type);
        }
    }

    void addSlime() {
        tryRandomCells(m_level.GetSlimePercent(), [](Ball& ball) {
            if (IsPlainColor(ball.GetColor()) && ball.GetIceLevel() != kThickIce) ball.SetIsSlime(true);
        });
    }

    void addSnow() {
        tryRandomCells(m_level.GetSnowPercent(), [](Ball& ball) {
            if (IsPlainColor(ball.GetColor())) ball.SetIsSnow(true);
        });
    }

    void addCandy() {
        tryRandomCells(m_level.GetCandyPercent(), [](Ball& ball) {
            if (!IsPlainColor(ball.GetColor()) || ball.GetIceLevel() != 0 || ball.GetSpreadingType() != 0) return;
            ball.SetIsCandy(true);
            ball.SetSecondaryColor(kColorNone);
        });
    }

    // The manager passes over a rope with an end that holds no bubble.
    void addRopes() {
        for (const auto& rope : m_layout.ropes) {
            m_board.GetRopeManager()->addRope(at({rope.row1, rope.column1}), at({rope.row2, rope.column2}));
        }
    }

    void addDolls() {
        m_board.GetDollsBubbleManager()->clear();
        for (const auto& doll : m_layout.dolls) {
            if (Ball* ball = at(doll.cell)) {
                ball->SetIsSlime(false);
                ball->SetIceLevel(0);
                ball->SetIsSnow(false);
                ball->SetIsCandy(false);
                m_board.GetDollsBubbleManager()->addDollbuble(ball);
            }
        }
    }

    void addCountdowns() {
        for (const auto& [shots, cell] : m_layout.countdowns) {
            if (Ball* ball = at(cell)) m_board.GetTurnBubbleManager()->addTurnBubble(ball, shots);
        }
    }

    void addHints() {
        for (const Cell cell : m_layout.hints) {
            if (Ball* ball = at(cell)) ball->SetIsHint(true);
        }
    }

private:
    Ball* at(Cell cell) const { return m_board.GetBubbleAtIndex(cell.row, cell.col, false); }

    int drawColor() const { return m_pool[random::below(m_pool.size())] + 1; }

    // Makes as many tries as `percent` of the filled cells, rounded up. A try that finds no bubble is spent as well.
    void tryRandomCells(int percent, const std::function<void(Ball&)>& change) const {
        for (int tries = 0; tries * 100 < m_filled * percent; ++tries) {
            const int row = random::below(m_level.GetInitRows());
            const int column = random::below(m_columns);
            if (Ball* ball = at({row, column})) change(*ball);
        }
    }

    const RandomLevelInitializer& m_level;
    const RandomLevelInitializer::Layout& m_layout;
    const std::vector<int>& m_pool;
    BoardProtocol& m_board;
    const int m_columns = SharedMembers::getInstance()->GetTotalColumns();
    int m_filled = 0;
};

}  // namespace

// The order matters: given cells lose their second colour, ice and water keep slime and candy away, and a doll is
// freed of whatever the steps before it have put on its bubble.
void RandomLevelInitializer::SetLevel(BoardProtocol* board) {
    LevelInitializer::SetLevel(board);

    LevelLaying laying(*this, *board);
    laying.fill();
    laying.addSecondColors();
    laying.colorGivenCells();
    laying.addAvatars();
    laying.addIce();
    laying.addWater();
    laying.addSlime();
    laying.addSnow();
    laying.addCandy();
    laying.addRopes();
    laying.addDolls();
    laying.addCountdowns();
    laying.addHints();

    for (Ball* ball : board->GetAllBubbles()) ball->updateSprite();
}
