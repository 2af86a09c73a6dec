/*
 * Checks a level in play against rules that hold whenever the board is at rest, and answers with
 * the first one broken, as text. The constructor notes what the starting board holds and takes a
 * census of it. Each call of checkAtRest takes a new census and sets it against the last, so some
 * checks judge the board as it stands and others what one turn has changed; a turn left out
 * between two calls would look like a fault. A win is judged apart: longestWin is asked while the
 * mines are still on the board, and checkWon once the win has been reported.
 */
#include "tools/dev/bot/Invariants.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "Classes/board/Ball.h"
#include "Classes/board/BoardGeometry.h"
#include "Classes/board/TrackableSprite.h"
#include "Classes/board/VezazezNode.h"
#include "Classes/board/attachments/BallRope.h"
#include "Classes/board/attachments/BallRopeManager.h"
#include "Classes/board/attachments/DollsBubbleManager.h"
#include "Classes/board/attachments/TurnBubbleManager.h"
#include "Classes/board/rules/ArcadeVezazezMode.h"
#include "Classes/level_screen/ArcadeLevelLayer.h"
#include "Classes/levels/RandomLevelInitializer.h"
#include "tools/dev/bot/BoardModel.h"

namespace {

// Serves for distances, scales and the scroll alike.
constexpr float kPlaceTolerance = 0.01f;
constexpr int kScoreStep = 10;
// The win may take this long to be reported, and each mine left on the board a little more.
constexpr float kLongestWinSeconds = 30;
constexpr float kSecondsPerMine = 0.7f;
// After the report the screen waits a moment before it leaves.
constexpr float kSecondsBeforeLeaving = 0.6f;

// The listed ropes of a bubble; a freed rope is no longer listed.
std::vector<BallRope*> ropesOf(ArcadeLevelLayer& level, const Ball& ball) {
    // The list is the function's own, so taking the nulls out leaves the manager's alone, and
    // callers can follow each pointer unchecked.
    std::vector<BallRope*> ropes = level.GetRopeManager()->GetRopesForBall(&ball);
    std::erase(ropes, nullptr);
    return ropes;
}

// The bubbles that hang from a rope whose other end is still in a cell. They count as part of the board.
std::vector<Ball*> danglingBalls(ArcadeLevelLayer& level) {
    std::vector<Ball*> dangling;
    for (const Ball* ball : level.GetAllBubbles()) {
        for (const BallRope* rope : ropesOf(level, *ball)) {
            for (const TrackableSprite* tie : {rope->GetFromPhysics(), rope->GetToPhysics()}) {
                Ball* hanging = rope->GetDanglingBall(tie);
                // A rope between two bubbles in cells is met once from each, and a bubble may hang
                // from several ropes, so each is added only if it is not yet there. A second entry
                // would upset the colour counts.
                if (hanging && std::ranges::count(dangling, hanging) == 0) dangling.push_back(hanging);
            }
        }
    }
    return dangling;
}

// A broken rope simulation shows as NaN or infinity, which ordinary comparisons can let through.
bool isFinite(engine::Point point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// What the level follows a bubble for: a doll, a countdown or ropes. Such a bubble must be found by its id.
struct Followed {
    Followed(const Ball& ball, ArcadeLevelLayer& level)
        : isDoll(level.GetDollsBubbleManager()->isDoll(&ball)),
          counts(level.GetTurnBubbleManager()->isTurn(&ball)),
          ropes(ropesOf(level, ball)) {}
    bool any() const { return isDoll || counts || !ropes.empty(); }

    bool isDoll;
    bool counts;
    std::vector<BallRope*> ropes;
};

// Answers the first fault as a literal, which outlives the call, or null. An empty cell is settled
// first, because the tests after it are meant for a bubble that is there.
const char* faultOf(const Ball& ball, const Followed& followed, ArcadeLevelLayer& level, bool mayBeMulti) {
    const auto& [isDoll, counts, ropes] = followed;
    const bool hasCover = ball.GetIceLevel() > 0 || ball.GetIsSlime() || ball.GetIsSnow();
    if (ball.IsEmpty()) {
        const bool keepsSomething = isDoll || counts || hasCover || ball.GetIsBomb() || ball.GetSpreadingType() != 0;
        if (keepsSomething || ball.GetSecondaryColor() != kColorNone) return "is empty but keeps something";
        return ropes.empty() ? nullptr : "is empty but holds a rope";
    }
    if (ball.GetRow() < 0 || ball.GetCol() < 0 || ball.GetCol() >= BoardModel::kColumns) return "is off the board";
    const int code = ball.GetColor();
    // A multicoloured bubble is valid on the board only in a level that began with one.
    if (code < kColorNone || code > kColorBlackHole || code == kColorAvatar || (code == kColorMulti && !mayBeMulti)) {
        return "has no valid colour";
    }
    // Written as a negated "at most" so that a NaN position fails too; "greater than" would be
    // false for it and let it pass.
    if (!(ball.GetPosition().distanceTo(CellCentre(ball.GetCell())) <= kPlaceTolerance)) return "is out of its place";
    if (std::abs(ball.GetSprite()->scale() - ball.GetOriginalScale()) > kPlaceTolerance) return "is not at rest scale";
    if (ball.GetIsSnow() && ball.GetSpreadingType() != 0) return "is both water and snow";
    if (isDoll && (!IsPlainColor(code) || hasCover || ball.GetIsBomb())) return "cannot hold its doll";
    // The search must come back to this very bubble. If two shared an id, at least one of them
    // would fail here.
    if (followed.any() && level.getBallFromUID(ball.GetUID()) != &ball) {
        return "is not found by its id";
    }
    // A countdown that has reached 0 should already be a diamond when the board rests, so 1 is the
    // lowest that may be seen.
    if (counts && level.GetTurnBubbleManager()->GetShotsLeft(&ball) < 1) return "has counted below 1";
    for (const BallRope* rope : ropes) {
        if (rope->GetIsTense() == BallRope::kFree) return "is held by a freed rope";
        if (!isFinite(rope->GetFromPhysics()->position()) || !isFinite(rope->GetToPhysics()->position())) {
            return "holds a rope that is nowhere";
        }
    }
    return nullptr;
}

// Takes the registry by value, since sorting must not reorder the level's own. Equal entries end
// up side by side: A, B, A becomes A, A, B.
template <class Registry>
bool hasDuplicates(Registry registry) {
    std::ranges::sort(registry);
    return std::ranges::adjacent_find(registry) != registry.end();
}

}  // namespace

// These flags are read once, from the starting board, and later checks allow ropes, black holes
// and multicoloured bubbles by them. The level must be built by then.
Invariants::Invariants(ArcadeLevelLayer& level) : m_level(level) {
    const std::vector<Ball*> balls = level.GetAllBubbles();
    m_hasRopes = std::ranges::any_of(balls, [&](const Ball* ball) { return !ropesOf(level, *ball).empty(); });
    m_hasBlackHoles = level.GetTotalVezazez(kColorBlackHole) > 0;
    m_mayHoldMulti = level.GetTotalVezazez(kColorMulti) > 0;
    // Some boards may begin with bubbles that hang from nothing; that is put up with until
    // checkAtRest first finds none.
    m_mayHangLoose = checkHanging().has_value();
    m_census = takeCensus();
}

// Ice is the sum of the layers, not the number of iced bubbles: two bubbles with 2 and 1 layers
// give 3, so a single lost layer shows. Diamonds and countdowns go by id, so that one can be
// followed into the other.
Invariants::Census Invariants::takeCensus() const {
    Census census{.shots = m_level.GetShotsLeft(), .dolls = m_level.GetDollsLeft(), .score = m_level.GetScore()};
    census.water = static_cast<int>(m_level.GetAllSpreading().size());
    for (const Ball* ball : m_level.GetAllBubbles()) {
        census.filled += ball->IsEmpty() ? 0 : 1;
        census.ice += ball->GetIceLevel();
        if (ball->GetColor() == kColorDiamond) census.diamonds.insert(ball->GetUID());
        if (m_level.GetTurnBubbleManager()->isTurn(ball)) {
            census.countdowns[ball->GetUID()] = m_level.GetTurnBubbleManager()->GetShotsLeft(ball);
        }
    }
    return census;
}

Problem Invariants::checkAtRest(Turn turn) {
    const Problem loose = checkHanging();
    // Once cleared, this stays cleared: after one rest with nothing loose, a loose bubble is a
    // fault even in a level that began with some.
    m_mayHangLoose = m_mayHangLoose && loose;
    // From here m_census is the present and the copy is the past; the checks below rely on that.
    // It moves on even if a check fails.
    const Census before = std::exchange(m_census, takeCensus());
    // The list is built whole before the loop starts, so every check in it runs, and its order
    // only decides which problem is reported. The scroll is looked at only after a shot.
    for (const Problem& problem :
         {checkCells(), m_mayHangLoose ? Problem() : loose, checkCounts(), turn.fired > 0 ? checkScroll() : Problem(),
          checkProgress(turn, before), checkChanges(turn, before), checkCountdowns(turn, before)}) {
        if (problem) return "broken invariant: " + *problem;
    }
    return std::nullopt;
}

Problem Invariants::checkCells() const {
    std::set<int> ids;
    for (const auto& [row, cells] : m_level.GetVezazez()) {
        for (const auto& [col, ball] : cells) {
            const Followed followed(*ball, m_level);
            const char* fault = ball->GetCell() == Cell{row, col} ? faultOf(*ball, followed, m_level, m_mayHoldMulti)
                                                                  : "does not know its cell";
            if (fault) return fmt::format("the bubble at ({}, {}) {}", row, col, fault);
            // Only followed bubbles need an id of their own; for the others a shared one is let
            // pass.
            if (followed.any() && !ids.insert(ball->GetUID()).second) {
                return fmt::format("the bubble at ({}, {}) shares its id", row, col);
            }
        }
    }
    return std::nullopt;
}

// The model keeps only what hangs from the top row.
Problem Invariants::checkHanging() const {
    const BoardModel hanging(m_level);
    for (const Ball* ball : m_level.GetAllBubbles()) {
        // Cells outside the model are skipped, as looking them up would read past its array.
        if (ball->IsEmpty() || !BoardModel::holds(ball->GetCell())) continue;
        if (hanging.at(BoardModel::indexOf(ball->GetCell())).color == kColorNone) {
            return fmt::format("the bubble at ({}, {}) hangs from nothing", ball->GetRow(), ball->GetCol());
        }
    }
    return std::nullopt;
}

// The board counts its cells and the bubbles that dangle from ropes.
Problem Invariants::checkCounts() const {
    std::vector<Ball*> balls = m_level.GetAllBubbles();
    if (m_hasRopes) std::ranges::copy(danglingBalls(m_level), std::back_inserter(balls));
    for (int code = kColorDarkBlue; code <= kColorBlackHole; ++code) {
        // A bubble of two colours counts once for each, so three bubbles of a colour and one that
        // has it second make 4.
        const auto held = std::ranges::count_if(balls, [code](const Ball* ball) { return ball->GetColor() == code; }) +
                          std::ranges::count(balls, code, &Ball::GetSecondaryColor);
        if (m_level.GetTotalVezazez(code) != held) {
            return fmt::format("colour {} is counted {} times, but there are {}", code, m_level.GetTotalVezazez(code),
                               held);
        }
    }
    const auto differs = [&](auto registered, auto test) {
        // The registered number may be an unsigned size or a signed count, and this compares their
        // values whatever the sign. The test may answer a number: three layers of ice are just
        // true, and the bubble counts once.
        return std::cmp_not_equal(registered, std::ranges::count_if(balls, test));
    };
    const auto isDoll = [&](Ball* ball) { return m_level.GetDollsBubbleManager()->isDoll(ball); };
    if (differs(m_level.GetDollsLeft(), isDoll)) return "the dolls are miscounted";
    if (differs(m_level.GetAllIce().size(), &Ball::GetIceLevel)) return "the ice is miscounted";
    if (differs(m_level.GetAllBomb().size(), &Ball::GetIsBomb)) return "the mines are miscounted";
    if (differs(m_level.GetAllSpreading().size(), &Ball::GetSpreadingType)) return "the water is miscounted";
    // Equal counts do not prove equal contents: with A and B iced, a registry of A, A has the
    // right size.
    if (hasDuplicates(m_level.GetAllIce()) || hasDuplicates(m_level.GetAllBomb()) ||
        hasDuplicates(m_level.GetAllSpreading())) {
        return "a bubble is registered twice";
    }
    return std::nullopt;
}

Problem Invariants::checkScroll() const {
    // With 11 rows occupied and 8 in view, 3 are hidden and the board must be shifted by three row
    // heights; with 8 or fewer it must not be shifted at all.
    const int hidden = std::max(0, m_level.GetRules()->CheckIfLowInitRows().occupied - BoardModel::kRowsInView);
    const double offBy = m_level.GetVezazezNode()->y() - hidden * kRowPitch * BallWidth();
    return std::abs(offBy) <= kPlaceTolerance ? Problem() : fmt::format("the board is scrolled {} too far", offBy);
}

Problem Invariants::checkProgress(Turn turn, const Census& before) const {
    const Census& now = m_census;
    // One shot takes 12 to 11, while a swap or the arming of a boost must leave 12.
    if (now.shots != before.shots - turn.fired || now.shots < 0) {
        return fmt::format("the shots went from {} to {}", before.shots, now.shots);
    }
    if (now.dolls > before.dolls) return "a doll has come back";
    if (now.score < before.score || now.score % kScoreStep != 0) {
        return fmt::format("the score went from {} to {}", before.score, now.score);
    }
    if (now.score != m_level.GetRules()->GetScore()) {
        return fmt::format("the screen shows a score of {}, the rules count {}", now.score,
                           m_level.GetRules()->GetScore());
    }
    if (m_level.GetGiftsFound() > 1) return "more than one gift was found";
    // The offer may be up only when the shots are gone and dolls remain. It returns here because
    // the tests below expect a level that goes on.
    if (m_level.IsOfferUp()) return now.shots == 0 && now.dolls > 0 ? Problem() : "the level is lost without cause";
    if (turn.fired == 0) return std::nullopt;
    if (now.shots == 0 || now.dolls == 0) return "the level goes on although it is over";
    if (m_level.GetRules()->GetCurrentBoost() != BoostTypes::None) return "a boost is still armed";
    if (turn.boosted) return std::nullopt;
    // After a plain turn the cannon holds colours that are on the board, unless none is left.
    for (const Ball* shooter : {m_level.GetMyBall(), m_level.GetNextBall()}) {
        const int color = shooter->GetColor();
        const bool isLoaded = IsPlainColor(color) && m_level.GetTotalVezazez(color) > 0;
        // With no colours left to count, whatever the cannon holds is accepted.
        if (!isLoaded && !m_level.GetColorsCount().empty()) return fmt::format("the cannon holds colour {}", color);
    }
    return std::nullopt;
}

// What a plain turn may change: a shot that sticks adds its own bubble and scores nothing, and each body of water
// spreads by at most one bubble, and not after a boost.
Problem Invariants::checkChanges(Turn turn, const Census& before) const {
    const Census& now = m_census;
    if (now.ice > before.ice) return "the ice has grown";
    if (turn.fired == 0) {
        if (now.filled != before.filled || now.score != before.score) return "the board changed without a shot";
        return now.water == before.water ? Problem() : "the water spread without a shot";
    }
    // A group of one or two that bounced off the top pops and scores, and still lets the water spread.
    const int grown = now.water - before.water;
    // The census knows the number of water bubbles, not of bodies, but there cannot be more bodies
    // than bubbles. From 4 water bubbles a growth of 4 passes and 5 does not; from none, any
    // growth is a fault.
    if (grown > 0 && (turn.boosted || grown > before.water)) {
        return fmt::format("the water spread from {} by {}{}", before.water, grown,
                           turn.boosted ? " after a boost" : ", more than one for each body");
    }
    if (turn.boosted) return std::nullopt;
    const int added = now.filled - before.filled;
    if (now.score == before.score) {
        // In a level that began with black holes, a shot that scores nothing may also leave the
        // number of bubbles as it was.
        const bool stuck = added == 1 || (added == 0 && m_hasBlackHoles);
        return stuck ? Problem() : fmt::format("a shot that stuck changed {} bubbles", added);
    }
    // The ball counts among what it pops: if it joins two others and all three go, 30 bubbles
    // become 28. A ball that pops alone adds 0, so only a gain is wrong.
    return added <= 0 ? Problem() : fmt::format("a shot that scored also added {} bubbles", added);
}

// Each countdown ticks once a plain turn, and at its end it is a diamond that keeps the bubble's id.
Problem Invariants::checkCountdowns(Turn turn, const Census& before) const {
    const Census& now = m_census;
    // A countdown at 3 must stand at 2 after a plain shot, and still at 3 after a swap or a
    // boosted shot.
    const int ticks = turn.fired > 0 && !turn.boosted ? 1 : 0;
    for (const auto& [uid, shots] : before.countdowns) {
        const auto counting = now.countdowns.find(uid);
        // A countdown that is no longer listed is no fault in itself, since its bubble may have
        // gone from the board.
        if (counting != now.countdowns.end() && counting->second != shots - ticks) {
            return fmt::format("a countdown went from {} to {}", shots, counting->second);
        }
        // Only a countdown at 1 may turn, as 1 less 1 is 0. After a boosted shot or a swap nothing
        // is taken off, so none may.
        if (now.diamonds.contains(uid) && !before.diamonds.contains(uid) && shots - ticks != 0) {
            return fmt::format("a countdown at {} became a diamond", shots);
        }
    }
    for (const int uid : now.diamonds) {
        if (!before.diamonds.contains(uid) && !before.countdowns.contains(uid)) return "a diamond came from nothing";
    }
    return std::nullopt;
}

// Ten mines give 30 + 7 + 0.6 = 37.6 seconds. Asked after the mines have exploded, it would leave
// out their share.
float Invariants::longestWin() const {
    return kLongestWinSeconds + kSecondsPerMine * static_cast<float>(m_level.GetAllBomb().size()) +
           kSecondsBeforeLeaving;
}

Problem Invariants::checkWon(float seconds, float longest) const {
    if (m_level.GetDollsLeft() != 0) return "broken invariant: the level is won with dolls left";
    // The shots to spare are used up before the win is reported, so a caller who wants their
    // number must read it earlier.
    if (m_level.GetShotsLeft() != 0) return "broken invariant: the win has left shots unused";
    if (seconds > longest) return fmt::format("broken invariant: the win took {:.1f} s to report", seconds);
    return m_level.GetStars() > 0 ? Problem() : "broken invariant: the level is won without a star";
}
