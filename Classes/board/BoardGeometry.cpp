/*
 * Converts between cells and places on the board, and scales times to the ball's width. Every
 * measure is read from SharedMembers at each call, so nothing here is cached. Odd rows lie half a
 * ball to the right, and rows count downwards while y grows upwards.
 */
#include "Classes/board/BoardGeometry.h"

#include <cmath>

#include "Classes/foundation/shared/SharedMembers.h"
#include "engine/core/Numbers.h"

using namespace engine;

// The mix of float and double below decides cells at their very edges, and so whether a seed replays. Leave it be.

double BallWidth() {
    return SharedMembers::getInstance()->GetBallWidth();
}

Point CellCentre(Cell cell) {
    const SharedMembers& shared = *SharedMembers::getInstance();
    const double width = shared.GetBallWidth();
    const double shift = cell.IsOddRow() ? width / 2 : 0;
    return {cell.col * width + shared.GetStartX() + shift, shared.GetTopHeight() - cell.row * width * kRowPitch};
}

bool IsInSniperReach(Point point) {
    return point.y < SharedMembers::getInstance()->GetTopHeight() + BallWidth() / 2;
}

Cell CellUnderBall(Point centre) {
    const SharedMembers& shared = *SharedMembers::getInstance();
    const double width = shared.GetBallWidth();
    Cell cell;
    cell.row = saturatedInt((shared.GetTopHeight() - (centre.y + width / 2)) / (kRowPitch * width) + 0.5);
    const float fromLeft = centre.x - shared.GetStartX();
    // The row has to be known first, because it decides whether the half-ball shift applies.
    cell.col = saturatedInt((fromLeft - (cell.IsOddRow() ? width / 2 : 0)) / width + 0.5);
    return cell;
}

Cell CellUnderFinger(Point point) {
    const SharedMembers& shared = *SharedMembers::getInstance();
    const float width = static_cast<float>(shared.GetBallWidth());
    Cell cell;
    cell.row = saturatedInt(std::floor((shared.GetTopHeight() - point.y) / (kRowPitch * width) + 0.5));
    // In an odd row the shift of half a ball and the 0.5 for rounding cancel out, hence the 0.
    cell.col = saturatedInt(std::floor((point.x - shared.GetStartX()) / width + (cell.IsOddRow() ? 0 : 0.5)));
    return cell;
}

float ScaledDuration(double seconds) {
    constexpr double kReferenceWidth = 24;
    // With balls 48 wide, 0.3 seconds become 0.15.
    return static_cast<float>(seconds / (BallWidth() / kReferenceWidth));
}
