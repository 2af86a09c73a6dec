#pragma once

#include <map>

#include "engine/core/Object.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class Ball;
class BoardProtocol;

// The dolls that are trapped in bubbles: each is a teddy's face that rides on its bubble until it is freed.
class DollsBubbleManager {
public:
    // The faces are shown under `parent`, which must move with the board.
    DollsBubbleManager(engine::Node* parent, BoardProtocol* board) : m_parent(parent), m_board(board) {}

    void addDollbuble(Ball* ball);
    bool isDoll(const Ball* ball) const { return getTeddyFrameName(ball) != nullptr; }
    // "teddy", "teddy1" or "teddy2"; null when the bubble holds no doll.
    const char* getTeddyFrameName(const Ball* ball) const;
    // How many are still trapped.
    int getAllDolls() const { return static_cast<int>(m_dolls.size()); }

    void BallRemoved(const Ball* ball);
    void clear();

    // Makes a baby's face blink every 7 to 9 seconds.
    static void runRandomBlink(engine::Sprite* sprite);

private:
    struct SBallToFont {
        engine::Ref<engine::Sprite> sprite;
        const char* word = nullptr;
    };

    void Remove(int uid);

    engine::Node* m_layer = nullptr;
    engine::Node* m_parent;
    BoardProtocol* m_board;
    // By UID.
    std::map<int, SBallToFont> m_dolls;
};
