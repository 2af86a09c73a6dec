#pragma once

#include <vector>

#include "Classes/board/Physics.h"
#include "engine/core/Object.h"

class Ball;
class VezazezNode;

// The balls that a level screen lends to the rules, to carry falling bubbles. The pool only grows.
class FallingBallPool {
public:
    static constexpr int kPreparedBalls = 30;

    // The balls have bodies in `world` and are shown in `view`.
    FallingBallPool(SharedWorld world, VezazezNode* view);

    // Appends empty balls to `out` until it holds `count`.
    void Lend(int count, std::vector<Ball*>& out);
    // Empties the ball and puts it to rest. Its sprite's actions run on.
    void TakeBack(Ball* ball);

    int GetSize() const { return static_cast<int>(m_entries.size()); }
    int GetLentCount() const;

private:
    struct Entry {
        engine::Ref<Ball> ball;
        bool lent = false;
    };

    void Grow();

    SharedWorld m_world;
    VezazezNode* m_view;
    std::vector<Entry> m_entries;
};
