/*
 * Follows a ball step by step from its start to the cell where it comes to rest. Trace sets the
 * step with CreateDeltas and then calls CalculateMove once for each straight leg. A leg that ends
 * at a wall or the ceiling leaves an inverse flag raised, and Trace turns the step and goes on;
 * EndFlight lowers both flags, which ends the loop. Position, step, flags and the last free cell
 * all live in SharedMembers, so CreateDeltas must come before Step or CalculateMove, and two
 * traces cannot be interleaved.
 */
#include "Classes/board/rules/VezazezAlgorithm.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Classes/board/Ball.h"
#include "Classes/board/BoardGeometry.h"
#include "Classes/board/BoardProtocol.h"
#include "Classes/board/VezazezNode.h"
#include "Classes/foundation/shared/SharedMembers.h"

using namespace engine;

namespace {

constexpr double kStep = 6;
// In ball widths: a ball this close to a bubble sticks to it.
constexpr float kReach = 0.7f;

SharedMembers& Shared() {
    return *SharedMembers::getInstance();
}

// A ball object without a colour counts as an empty cell, so shots fly through it.
const Ball* BubbleIn(const BoardProtocol& board, Cell cell) {
    const Ball* ball = board.GetBubbleAt(cell);
    return ball && ball->GetColor() > kColorNone ? ball : nullptr;
}

// A wall or the ceiling turns back only a ball that is heading into it. One step may cross both at a corner, and the
// ball would otherwise be turned on every step and never get out again.
bool Bounces(Point ball, const Transform& boardToWindow) {
    SharedMembers& shared = Shared();
    const double margin = shared.GetBallWidth() / 6;
    const double dx = shared.GetDeltaX();
    // The ball may go a sixth of its width past the edge: 8 points for a width of 48. At a corner
    // the side wall comes first, and the ceiling is found on a later step, since the ball is still
    // rising.
    if ((dx > 0 && ball.x >= shared.GetEndX() + margin) || (dx < 0 && ball.x <= shared.GetStartX() - margin)) {
        shared.SetIfInverse(true);
    } else if (shared.GetDeltaY() < 0 && boardToWindow.apply(ball).y >= shared.GetTopHeight()) {
        shared.SetIfInverseY(true);
    } else {
        return false;
    }
    shared.SetMovementCoefficient(-shared.GetMovementCoefficient());
    return true;
}

// The bubbles above are measured by their distance, and those to either side by x alone.
bool TouchesNeighbour(const BoardProtocol& board, Cell cell, Point ball) {
    // For a width of 48 the reach is about 33.6 points, so a left neighbour centred at x = 100
    // catches a ball below x = 133.6. The row beneath is not looked at.
    const double reach = kReach * BallWidth();
    for (const int col : {cell.col, cell.DiagonalCol()}) {
        const Ball* above = BubbleIn(board, {cell.row - 1, col});
        if (above && (ball - above->GetPosition()).lengthSquared() < reach * reach) return true;
    }
    const Ball* left = BubbleIn(board, {cell.row, cell.col - 1});
    if (left && ball.x - left->GetPosition().x < reach) return true;
    const Ball* right = BubbleIn(board, {cell.row, cell.col + 1});
    return right && right->GetPosition().x - ball.x < reach;
}

Point EndFlight(Cell cell, Point ball) {
    SharedMembers& shared = Shared();
    shared.SetLastCoordinates(CellCentre(cell));
    shared.SetLastIntCoordinates({cell.row, cell.col});
    shared.SetIfInverse(false);
    shared.SetIfInverseY(false);
    // In the top row the point of contact is drawn at the ceiling's height, whatever height the
    // last step reached.
    return cell.row == 0 ? Point(ball.x, shared.GetTopHeight()) : ball;
}

}  // namespace

ShotPath VezazezAlgorithm::Trace(const BoardProtocol* board, double angle, Point start) const {
    SharedMembers& shared = Shared();
    shared.SetIfInverse(false);
    shared.SetIfInverseY(false);
    shared.SetBouncedFromTopUnused(false);
    shared.SetCurrRowNumForAlgorithm(0);
    shared.SetCurrColNumForAlgorithm(0);
    shared.SetWallWidth(0);
    CreateDeltas(std::clamp(angle, -kWidestAim, kWidestAim), start);

    ShotPath path{{start}};
    do {
        // The step is turned before the flags are lowered, as they are the only record of what the
        // ball hit.
        if (shared.GetIfInverse()) shared.SetDeltaX(-shared.GetDeltaX());
        if (shared.GetIfInverseY()) shared.SetDeltaY(-shared.GetDeltaY());
        shared.SetIfInverse(false);
        shared.SetIfInverseY(false);
        path.points.push_back(CalculateMove(board));
    } while (shared.GetIfInverse() || shared.GetIfInverseY());

    path.points.push_back(shared.GetLastCoordinates());
    const Point cell = shared.GetLastIntCoordinates();
    path.cell = {static_cast<int>(cell.x), static_cast<int>(cell.y)};
    path.cameBack = shared.GetBouncedFromTopUnused();
    return path;
}

// DeltaY counts downward: it is negative for a rising ball.
void VezazezAlgorithm::CreateDeltas(double angle, Point start) const {
    SharedMembers& shared = Shared();
    const double slope = std::tan(angle * std::numbers::pi / 180);
    const bool flat = std::abs(angle) >= 45;
    // At 30 degrees the step is about (3.46, -6), and at 60 degrees (6, -3.46). At -60 both slope
    // and sign turn, so DeltaY stays negative and the ball still rises. The division is reached
    // only from 45 degrees on, where the slope cannot be zero.
    shared.SetDeltaX(flat ? std::copysign(kStep, angle) : kStep * slope);
    shared.SetDeltaY(flat ? -std::copysign(kStep, angle) / slope : -kStep);
    shared.SetCurrBallX(start.x);
    shared.SetCurrBallY(start.y);
}

Point VezazezAlgorithm::Step() const {
    SharedMembers& shared = Shared();
    const Point ball{shared.GetCurrBallX() + shared.GetDeltaX(), shared.GetCurrBallY() - shared.GetDeltaY()};
    shared.SetCurrBallX(ball.x);
    shared.SetCurrBallY(ball.y);
    return ball;
}

Point VezazezAlgorithm::CalculateMove(const BoardProtocol* board) const {
    SharedMembers& shared = Shared();
    // The ceiling is the top of the screen's play area, wherever the board has scrolled to.
    const Transform boardToWindow = board->GetVezazezNode()->toWindow();
    // The cannon is brought into the board's space, where the ball's coordinates are.
    const float cannonY = boardToWindow.inverse().apply(board->GetCannonPosition()).y;

    for (;;) {
        const Point ball = Step();
        if (Bounces(ball, boardToWindow)) return ball;

        Cell cell = CellUnderBall(ball);
        // A ball slightly past a wall can fall in a column off the board, so the cell is pulled
        // back to the nearest valid one.
        cell = {std::max(cell.row, 0), std::clamp(cell.col, 0, shared.GetTotalColumns() - 1)};
        if (ball.y < cannonY) {
            shared.SetBouncedFromTopUnused(true);
            return EndFlight(cell, ball);
        }
        // The step has carried the ball into a taken cell, so it lands in the cell stored by the
        // previous step.
        if (BubbleIn(*board, cell)) {
            return EndFlight({shared.GetCurrRowNumForAlgorithm(), shared.GetCurrColNumForAlgorithm()}, ball);
        }
        // The top row holds a ball without any neighbour.
        if (cell.row == 0 || TouchesNeighbour(*board, cell, ball)) return EndFlight(cell, ball);

        // Stored only once the cell has proved free and the ball flies on, which makes it the
        // fallback for the next step.
        shared.SetCurrRowNumForAlgorithm(cell.row);
        shared.SetCurrColNumForAlgorithm(cell.col);
    }
}
