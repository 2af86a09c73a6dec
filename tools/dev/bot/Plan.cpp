/*
 * Chooses the next shot by trying many on copies of a BoardModel and scoring what each one leaves.
 * A Planner reads the board and works out the reachable aims once, when it is built. tryBall and
 * tryBoost then add candidates, and ranked judges the best of them a second time and turns them
 * into plans. planShots decides which balls and boosts are tried, and the plan it returns is left
 * for the caller to carry out.
 */
#include "tools/dev/bot/Plan.h"

#include <algorithm>

#include "Classes/board/Ball.h"
#include "Classes/board/BallColor.h"
#include "Classes/board/BoardGeometry.h"
#include "Classes/board/VezazezNode.h"
#include "Classes/board/rules/ArcadeVezazezMode.h"
#include "Classes/foundation/economy/Boost.h"
#include "Classes/level_screen/ArcadeLevelLayer.h"
#include "engine/core/Log.h"
#include "tools/dev/bot/Judgement.h"

using namespace engine;

namespace {

constexpr double kWidestTry = kRefusedAim - 0.5;
// A path bends only at the walls, so it has few points.
constexpr std::size_t kMostPathPoints = 20;
constexpr double kBallStep = 0.25;
constexpr double kFireballStep = 2;
constexpr std::size_t kLookedAhead = 8;
// A lantern is kept until it does this much better than a plain ball.
constexpr float kLanternWorth = 0.5f;
// A pop keeps up the run that lights the fireball's lantern, and keeps water from spreading.
constexpr float kPopWorth = 0.2f;

struct Aim {
    double degrees;
    int cell;
    // How many of the tried directions in a row land there.
    int width;
    // Taken from the first direction of the run. For such an aim tryBall leaves the board as it
    // was.
    bool cameBack;
};

struct Candidate {
    Plan plan;
    BoardModel after;
    // The colour that is in hand afterwards.
    int heldColor;
    // Kept apart from plan.workLeft because ranked overwrites that number and must add this again.
    float handicap;
};

Point cannonOnBoard(ArcadeLevelLayer& level) {
    return level.GetVezazezNode()->windowToLocal(level.GetCannonPosition());
}

// One aim for each cell that can be reached: the middle of the widest run of directions that land there.
std::vector<Aim> findAims(ArcadeLevelLayer& level, const BoardModel& board) {
    std::vector<Aim> runs;
    for (double degrees = -kWidestTry; degrees <= kWidestTry; degrees += kBallStep) {
        const ShotPath path = level.GetRules()->Algorithm().Trace(&level, degrees, cannonOnBoard(level));
        if (path.points.size() >= kMostPathPoints) {
            log::error("broken invariant: the path at {} degrees has {} points", degrees, path.points.size());
        }
        // -1 stands for a path that ends off the board. Such directions form runs too, so they
        // separate the runs on either side, and are dropped below.
        const int cell = BoardModel::holds(path.cell) ? BoardModel::indexOf(path.cell) : -1;
        if (runs.empty() || runs.back().cell != cell) {
            runs.push_back({degrees, cell, 1, path.cameBack});
        } else {
            // Half a step for each further direction keeps this at the middle: for 10, 10.25 and
            // 10.5 degrees it ends at 10 + 2 * 0.125 = 10.25.
            runs.back().degrees += kBallStep / 2;
            ++runs.back().width;
        }
    }
    std::erase_if(runs, [&](const Aim& aim) { return aim.cell < 0 || board.at(aim.cell).color != kColorNone; });
    // Sorting by cell puts the runs of one cell side by side, as unique needs, and the widest
    // comes first, which is the one that unique keeps. Between equal widths the smaller angle
    // wins, since the sort is stable.
    std::ranges::stable_sort(runs, {}, [](const Aim& aim) { return std::pair(aim.cell, -aim.width); });
    runs.erase(std::ranges::unique(runs, {}, &Aim::cell).begin(), runs.end());
    return runs;
}

}  // namespace

Point placeOfCell(ArcadeLevelLayer& level, int cell) {
    return level.GetVezazezNode()->localToWindow(
        CellCentre({cell / BoardModel::kColumns, cell % BoardModel::kColumns}));
}

namespace {

// Walks straight from the cannon, 0 degrees being up, in steps of an eighth of a ball, and lists
// each cell once in the order met. A black hole ends the line and is not listed. Otherwise the
// line ends once the point two ball widths above it is outside the level.
std::vector<int> fireballLine(ArcadeLevelLayer& level, const BoardModel& board, double degrees) {
    const float radians = toRadians(static_cast<float>(degrees));
    const Point step = Point(std::sin(radians), std::cos(radians)) * static_cast<float>(BallWidth() / 8);
    std::vector<int> cells;
    for (Point at = cannonOnBoard(level);; at += step) {
        const Point onScreen = level.GetVezazezNode()->localToWindow(at);
        if (!level.covers(onScreen + Point(0, 2 * BallWidth()))) return cells;
        if (!BoardModel::holds(CellUnderBall(at))) continue;
        const int cell = BoardModel::indexOf(CellUnderBall(at));
        if (board.at(cell).color == kColorBlackHole) return cells;
        if (std::ranges::count(cells, cell) == 0) cells.push_back(cell);
    }
}

class Planner {
public:
    explicit Planner(ArcadeLevelLayer& level) : m_level(level), m_board(level), m_aims(findAims(level, m_board)) {}

    void tryBall(int color, int heldColor, bool swap) {
        for (const Aim& aim : m_aims) {
            BoardModel after = m_board;
            const bool popped = !aim.cameBack && after.shoot(aim.cell, color);
            add({.swap = swap, .degrees = aim.degrees}, after, heldColor, popped ? -kPopWorth : 0);
        }
    }

    // `kind` is the boost whose effect is tried, and `arm` is what the plan asks to be armed
    // first: the same boost, or None if it is armed already. The current ball counts as still in
    // hand afterwards.
    void tryBoost(BoostTypes kind, BoostTypes arm) {
        const auto tryBlast = [&](double degrees, std::span<const int> cells, int target = -1) {
            BoardModel after = m_board;
            after.blast(cells);
            add({.arm = arm, .degrees = degrees, .cell = target}, after, m_level.GetMyBall()->GetColor(),
                kLanternWorth);
        };
        if (kind == BoostTypes::Sniper) {
            // It takes the one bubble that it is sent to, where the rules let it reach.
            for (int cell = 0; cell < m_board.rows() * BoardModel::kColumns; ++cell) {
                const int color = m_board.at(cell).color;
                const Point tap = placeOfCell(m_level, cell);
                if (!IsBreakableColor(color) || !m_level.covers(tap) || !IsInSniperReach(tap)) continue;
                const int target[] = {cell};
                tryBlast(0, target, cell);
            }
        } else if (kind == BoostTypes::Fireball) {
            for (double degrees = -kWidestTry; degrees <= kWidestTry; degrees += kFireballStep) {
                tryBlast(degrees, fireballLine(m_level, m_board, degrees));
            }
        } else {
            // findAims keeps only empty cells, so there is nothing to blast in the cell aimed at,
            // only around it.
            for (const Aim& aim : m_aims) tryBlast(aim.degrees, BoardModel::neighboursOf(aim.cell));
        }
    }

    // Best first. The best few are judged one shot further before they are ranked.
    std::vector<Plan> ranked(std::size_t count) {
        std::ranges::stable_sort(m_candidates, {}, [](const Candidate& each) { return each.plan.workLeft; });
        // A view into m_candidates, so the new scores land in the candidates themselves. The rest
        // are left out, as their scores look one shot less ahead and do not compare; hence at most
        // kLookedAhead plans come back, whatever `count` is.
        const std::span judged = std::span(m_candidates).first(std::min(kLookedAhead, m_candidates.size()));
        for (Candidate& each : judged) {
            each.plan.workLeft = workLeftAfterNextShot(each.after, each.heldColor) + each.handicap;
        }
        std::vector<Plan> plans;
        for (const Candidate& each : judged) plans.push_back(each.plan);
        std::ranges::stable_sort(plans, {}, &Plan::workLeft);
        // Without any candidate a default plan stands in, so that planShot has a front to take.
        if (plans.empty()) plans.emplace_back();
        plans.resize(std::min(plans.size(), count));
        return plans;
    }

private:
    void add(Plan plan, const BoardModel& after, int heldColor, float handicap) {
        plan.workLeft = workLeft(after) + handicap;
        m_candidates.push_back({plan, after, heldColor, handicap});
    }

    ArcadeLevelLayer& m_level;
    // Must stay declared before m_aims, whose initializer reads it: members are built in order of
    // declaration.
    BoardModel m_board;
    std::vector<Aim> m_aims;
    std::vector<Candidate> m_candidates;
};

// A lit lantern, or one in the stock, that a button of the level offers.
bool mayArm(ArcadeLevelLayer& level, BoostTypes kind) {
    if (!level.GetBoostButton(kind)) return false;
    if (level.IsLanternLit(kind)) return true;
    Boost stock(kind);
    stock.Load();
    return stock.GetCount() > 0;
}

}  // namespace

std::vector<Plan> planShots(ArcadeLevelLayer& level, bool mayChangeBall, std::size_t count) {
    Planner planner(level);
    // With a boost armed, no ball is tried and mayChangeBall plays no part.
    if (const BoostTypes armed = level.GetRules()->GetCurrentBoost(); armed != BoostTypes::None) {
        planner.tryBoost(armed, BoostTypes::None);
        return planner.ranked(count);
    }
    const int current = level.GetMyBall()->GetColor();
    const int next = level.GetNextBall()->GetColor();
    planner.tryBall(current, next, false);
    if (mayChangeBall) {
        // Two balls of one colour would only repeat the same boards.
        if (next != current) planner.tryBall(next, current, true);
        for (const BoostTypes boost : {BoostTypes::Fireball, BoostTypes::Bomb, BoostTypes::Sniper}) {
            if (mayArm(level, boost)) planner.tryBoost(boost, boost);
        }
    }
    return planner.ranked(count);
}

Plan planShot(ArcadeLevelLayer& level, bool mayChangeBall) {
    return planShots(level, mayChangeBall, 1).front();
}
