#include "tools/dev/bot/Invariants.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>

#include "Classes/board/Ball.h"
#include "Classes/board/BoardGeometry.h"
#include "Classes/board/VezazezNode.h"
#include "Classes/board/attachments/BallRopeManager.h"
#include "Classes/board/attachments/DollsBubbleManager.h"
#include "Classes/board/attachments/TurnBubbleManager.h"
#include "Classes/board/rules/ArcadeVezazezMode.h"
#include "Classes/level_screen/ArcadeLevelLayer.h"
#include "Classes/levels/RandomLevelInitializer.h"
#include "tools/dev/bot/BoardModel.h"

namespace {

constexpr float kPlaceTolerance = 0.01f;
constexpr int kScoreStep = 10;

const char* faultOf(const Ball& ball, ArcadeLevelLayer& level) {
    const bool isDoll = level.GetDollsBubbleManager()->isDoll(&ball);
    const bool counts = level.GetTurnBubbleManager()->isTurn(&ball);
    const bool hasCover = ball.GetIceLevel() > 0 || ball.GetIsSlime() || ball.GetIsSnow();
    if (ball.IsEmpty()) {
        const bool keepsSomething = isDoll || counts || hasCover || ball.GetIsBomb() || ball.GetSpreadingType() != 0;
        return keepsSomething || ball.GetSecondaryColor() != kColorNone ? "is empty but keeps something" : nullptr;
    }
    if (ball.GetRow() < 0 || ball.GetCol() < 0 || ball.GetCol() >= BoardModel::kColumns) return "is off the board";
    if (ball.GetColor() < kColorNone || ball.GetColor() > kColorBlackHole) return "has no valid colour";
    if (!(ball.GetPosition().distanceTo(CellCentre(ball.GetCell())) <= kPlaceTolerance)) return "is out of its place";
    if (std::abs(ball.GetSprite()->scale() - ball.GetOriginalScale()) > kPlaceTolerance) return "is not at rest scale";
    if (ball.GetIsSnow() && ball.GetSpreadingType() != 0) return "is both water and snow";
    if (isDoll && (!IsBreakableColor(ball.GetColor()) || hasCover || ball.GetIsBomb())) return "cannot hold its doll";
    if ((isDoll || counts) && level.getBallFromUID(ball.GetUID()) != &ball) return "is not found by its id";
    if (counts && level.GetTurnBubbleManager()->GetShotsLeft(&ball) < 1) return "has counted below 1";
    return nullptr;
}

}  // namespace

Invariants::Invariants(ArcadeLevelLayer& level)
    : m_level(level), m_shots(level.GetShotsLeft()), m_dolls(level.GetDollsLeft()), m_score(level.GetScore()) {
    m_hasRopes = std::ranges::any_of(level.GetAllBubbles(), [&](const Ball* ball) {
        return !level.GetRopeManager()->GetRopesForBall(ball).empty();
    });
    m_mayHangLoose = checkHanging().has_value();
}

Problem Invariants::checkAtRest(int fired) {
    const Problem loose = checkHanging();
    m_mayHangLoose = m_mayHangLoose && loose;
    for (const Problem& problem : {checkCells(), m_mayHangLoose ? Problem() : loose, checkCounts(),
                                   fired > 0 ? checkScroll() : Problem(), checkProgress(fired)}) {
        if (problem) return "broken invariant: " + *problem;
    }
    return std::nullopt;
}

Problem Invariants::checkCells() const {
    for (const auto& [row, cells] : m_level.GetVezazez()) {
        for (const auto& [col, ball] : cells) {
            const char* fault = ball->GetCell() == Cell{row, col} ? faultOf(*ball, m_level) : "does not know its cell";
            if (fault) return fmt::format("the bubble at ({}, {}) {}", row, col, fault);
        }
    }
    return std::nullopt;
}

// The model keeps only what hangs from the top row.
Problem Invariants::checkHanging() const {
    const BoardModel hanging(m_level);
    for (const Ball* ball : m_level.GetAllBubbles()) {
        if (ball->IsEmpty() || !BoardModel::holds(ball->GetCell())) continue;
        if (hanging.at(BoardModel::indexOf(ball->GetCell())).color == kColorNone) {
            return fmt::format("the bubble at ({}, {}) hangs from nothing", ball->GetRow(), ball->GetCol());
        }
    }
    return std::nullopt;
}

Problem Invariants::checkCounts() const {
    const std::vector<Ball*> balls = m_level.GetAllBubbles();
    const auto differs = [&](auto registered, auto test) {
        const auto inCells = std::ranges::count_if(balls, test);
        return m_hasRopes ? std::cmp_less(registered, inCells) : std::cmp_not_equal(registered, inCells);
    };
    for (int code = kColorDarkBlue; code <= kColorBlackHole; ++code) {
        const auto asSecond = std::ranges::count(balls, code, &Ball::GetSecondaryColor);
        if (differs(m_level.GetTotalVezazez(code) - asSecond, [&](Ball* ball) { return ball->GetColor() == code; })) {
            return fmt::format("colour {} is miscounted", code);
        }
    }
    const auto isDoll = [&](Ball* ball) { return m_level.GetDollsBubbleManager()->isDoll(ball); };
    if (differs(m_level.GetDollsLeft(), isDoll)) return "the dolls are miscounted";
    if (differs(m_level.GetAllIce().size(), &Ball::GetIceLevel)) return "the ice is miscounted";
    if (differs(m_level.GetAllBomb().size(), &Ball::GetIsBomb)) return "the mines are miscounted";
    if (differs(m_level.GetAllSpreading().size(), &Ball::GetSpreadingType)) return "the water is miscounted";
    return std::nullopt;
}

Problem Invariants::checkScroll() const {
    const int hidden = std::max(0, m_level.GetRules()->CheckIfLowInitRows().occupied - BoardModel::kRowsInView);
    const double offBy = m_level.GetVezazezNode()->y() - hidden * kRowPitch * BallWidth();
    return std::abs(offBy) <= kPlaceTolerance ? Problem() : fmt::format("the board is scrolled {} too far", offBy);
}

Problem Invariants::checkProgress(int fired) {
    const int shots = std::exchange(m_shots, m_level.GetShotsLeft());
    const int dolls = std::exchange(m_dolls, m_level.GetDollsLeft());
    const int score = std::exchange(m_score, m_level.GetScore());
    if (m_shots != shots - fired || m_shots < 0) return fmt::format("the shots went from {} to {}", shots, m_shots);
    if (m_dolls > dolls) return "a doll has come back";
    if (m_score < score || m_score % kScoreStep != 0)
        return fmt::format("the score went from {} to {}", score, m_score);
    if (m_level.IsOfferUp()) return m_shots == 0 && m_dolls > 0 ? Problem() : "the level is lost without cause";
    if (fired == 0) return std::nullopt;
    if (m_shots == 0 || m_dolls == 0) return "the level goes on although it is over";
    if (m_level.GetRules()->GetCurrentBoost() != BoostTypes::None) return "a boost is still armed";
    const bool isLoaded =
        IsPlainColor(m_level.GetMyBall()->GetColor()) && IsPlainColor(m_level.GetNextBall()->GetColor());
    return isLoaded || m_level.GetColorsCount().empty() ? Problem() : "the cannon holds no plain colour";
}

Problem Invariants::checkWon() const {
    if (m_level.GetDollsLeft() != 0) return "broken invariant: the level is won with dolls left";
    if (m_level.GetShotsLeft() != 0) return "broken invariant: the win has left shots unused";
    return m_level.GetStars() > 0 ? Problem() : "broken invariant: the level is won without a star";
}
