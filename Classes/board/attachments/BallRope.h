#pragma once

#include <array>
#include <vector>

#include "Classes/board/Physics.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
}

class Ball;
class BoardProtocol;
class TrackableSprite;

// A chain of small bodies between two ties, each of which rides on a bubble until that end is released.
class BallRope {
public:
    // How many ends have been released.
    enum Tension {
        kTied = 0,
        kHanging = 1,  // One bubble dangles from the other.
        kFree = 2,
    };

    BallRope(const SharedWorld& world, Ball* from, Ball* to, engine::Node* ropeLayer, engine::Node* tieLayer,
             BoardProtocol* board);
    // Takes the rope out of the world and the scene.
    ~BallRope();
    BallRope(const BallRope&) = delete;
    BallRope& operator=(const BallRope&) = delete;

    // Releases the end that is tied to the ball.
    void BallShouldFall(const Ball* ball);
    // Releases both ends.
    void DestroyRope();

    // Hangs a falling ball on the end that has the ball's UID. It goes wherever that tie goes.
    void Dangle(Ball* ball);
    // The ball that hangs on a tie, or null.
    Ball* GetDanglingBall(const TrackableSprite* tie) const;

    // The UID of the first bubble.
    int GetFrom() const { return m_ends[0].uid; }
    int GetIsTense() const { return m_tension; }
    TrackableSprite* GetFromPhysics() const { return m_ends[0].tie; }
    TrackableSprite* GetToPhysics() const { return m_ends[1].tie; }

private:
    struct End {
        int uid = 0;
        engine::Ref<TrackableSprite> tie;
        engine::Ref<Ball> dangling;
    };

    End TieTo(Ball* ball, const SharedWorld& world, engine::Node* tieLayer, float radius);
    void LayChain(int segmentCount, const SharedWorld& world, engine::Node* ropeLayer, float radius);
    End& EndOf(const Ball* ball);
    void Release(End& end);

    BoardProtocol* m_board;
    int m_tension = kTied;
    std::array<End, 2> m_ends;
    std::vector<engine::Ref<TrackableSprite>> m_segments;
};
