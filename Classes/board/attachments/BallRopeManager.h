#pragma once

#include <map>
#include <memory>
#include <vector>

#include "Classes/board/Physics.h"

namespace engine {
class Node;
}

class Ball;
class BallRope;
class BaseVezazezMode;

// Owns the ropes of a level and finds them by bubble.
class BallRopeManager {
public:
    // The segments and the ties are shown in the two layers, which must move with the board.
    BallRopeManager(SharedWorld world, engine::Node* ropeLayer, engine::Node* tieLayer);
    ~BallRopeManager();

    // Must come before the first rope.
    void SetMode(BaseVezazezMode* mode) { m_mode = mode; }

    // Does nothing unless both ends hold a bubble.
    void addRope(Ball* from, Ball* to);
    // A freed rope leaves a null in the lists of its bubbles.
    std::vector<BallRope*> GetRopesForBall(const Ball* ball) const;

    // The bubble has popped: all its ropes are freed.
    void BallRemoved(const Ball* ball);
    // The bubble has come loose. Answers the rope that it now hangs on, if any; its other ropes are freed.
    BallRope* BallShouldFall(const Ball* ball);
    // The rope falls away with whatever dangles from it, and is deleted half a minute later.
    void FreeRope(BallRope* rope);

private:
    void FreeRopeVezazez(Ball* dangling);
    void Cut(BallRope* rope);
    void DeleteRope(BallRope* rope);

    BaseVezazezMode* m_mode = nullptr;
    std::vector<std::unique_ptr<BallRope>> m_ropes;
    // By UID.
    std::map<int, std::vector<BallRope*>> m_ropesByBall;
    SharedWorld m_world;
    engine::Node* m_ropeLayer;
    engine::Node* m_tieLayer;
};
