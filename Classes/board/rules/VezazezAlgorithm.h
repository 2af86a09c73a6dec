#pragma once

#include <vector>

#include "Classes/board/Cell.h"
#include "engine/core/Geometry.h"

class BoardProtocol;

// A shot is refused from this many degrees to either side of upright.
inline constexpr float kRefusedAim = 65;
// The cannon turns no further than this.
inline constexpr double kWidestAim = 87;

// Where a shot goes. Places are in the board node's space.
struct ShotPath {
    // The start, one point for each bounce, the point of contact, and the centre of the landing cell.
    std::vector<engine::Point> points;
    // It may be taken already, and then the shot cannot be fired.
    Cell cell;
    // The ball bounced off the ceiling and came all the way back below the cannon.
    bool cameBack = false;
};

// Traces shots in fixed steps, off the walls and the ceiling, to the cell where the ball snaps in.
//
// Tracing changes nothing on the board and draws no random number. Its working state is scratch in SharedMembers that
// the rules do not rely on afterwards, so anybody may trace at any time: the rules, the aiming guide, a bot.
class VezazezAlgorithm {
public:
    // The whole flight. The angle is in degrees from upright, positive to the right, and is held to kWidestAim.
    ShotPath Trace(const BoardProtocol* board, double angle, engine::Point start) const;

    // Puts the ball at `start` and sets its step, whose longer component is always 6 points.
    void CreateDeltas(double angle, engine::Point start) const;
    // Moves the ball one step, and answers where it is then.
    engine::Point Step() const;
    // Advances the ball to its next bounce, which raises one of the inverse flags, or to the end of its flight.
    engine::Point CalculateMove(const BoardProtocol* board) const;
};
