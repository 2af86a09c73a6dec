#pragma once

#include <map>

#include "engine/core/Object.h"

namespace engine {
class CharMapLabel;
class Node;
}  // namespace engine

class Ball;
class BoardProtocol;

// The countdown bubbles. Each shows a number under a film of frost; every shot counts it down, and at zero the bubble
// freezes into a diamond.
class TurnBubbleManager {
public:
    // The numbers and the frost are shown under `parent`, which must move with the board.
    TurnBubbleManager(engine::Node* parent, BoardProtocol* board) : m_parent(parent), m_board(board) {}

    void addTurnBubble(Ball* ball, int shots);
    bool isTurn(const Ball* ball) const { return GetShotsLeft(ball) != kNoCountdown; }
    static constexpr int kNoCountdown = -1;
    int GetShotsLeft(const Ball* ball) const;

    // A shot has been taken.
    void nextTurn();
    // Forgets the countdown. Its pictures are followers, and go the way of the bubble.
    void BallRemoved(const Ball* ball);

private:
    struct STurnBubbleData {
        engine::Ref<engine::CharMapLabel> label;
        // The same number in the bubble's colour, lying on the first.
        engine::Ref<engine::CharMapLabel> coloredLabel;
        int shotsLeft = 0;
    };

    void Freeze(int uid, engine::CharMapLabel* label);

    engine::Node* m_labelsLayer = nullptr;
    engine::Node* m_parent;
    engine::Node* m_frostLayer = nullptr;
    BoardProtocol* m_board;
    // By UID.
    std::map<int, STurnBubbleData> m_countdowns;
};
