/*
 * Owns the ropes and finds them by the UIDs of the bubbles they tie. A bubble that is removed has
 * its ropes cut, while one that should fall is left hanging on a rope if it has one. A cut rope
 * drops out of the lookup at once but stays in the world for a while; then it is deleted and the
 * fall of its balls is ended.
 */
#include "Classes/board/attachments/BallRopeManager.h"

#include "Classes/board/Ball.h"
#include "Classes/board/attachments/BallRope.h"
#include "Classes/board/rules/BaseVezazezMode.h"
#include "engine/actions/Actions.h"

using namespace engine;

namespace {

constexpr float kSecondsUntilDeletion = 30;

std::vector<Ball*> DanglingBalls(const BallRope& rope) {
    std::vector<Ball*> balls{rope.GetDanglingBall(rope.GetFromPhysics()), rope.GetDanglingBall(rope.GetToPhysics())};
    std::erase(balls, nullptr);
    return balls;
}

}  // namespace

BallRopeManager::BallRopeManager(SharedWorld world, Node* ropeLayer, Node* tieLayer)
    : m_world(std::move(world)), m_ropeLayer(ropeLayer), m_tieLayer(tieLayer) {}

BallRopeManager::~BallRopeManager() = default;

void BallRopeManager::addRope(Ball* from, Ball* to) {
    if (!from || !to || from->IsEmpty() || to->IsEmpty()) return;
    m_ropes.push_back(std::make_unique<BallRope>(m_world, from, to, m_ropeLayer, m_tieLayer, m_mode->GetDelegate()));
    for (const Ball* end : {from, to}) m_ropesByBall[end->GetUID()].push_back(m_ropes.back().get());
}

std::vector<BallRope*> BallRopeManager::GetRopesForBall(const Ball* ball) const {
    // The result is a copy, so callers can cut ropes while they walk it. It can hold nulls, which
    // FreeRope leaves behind.
    const auto ropes = m_ropesByBall.find(ball->GetUID());
    return ropes == m_ropesByBall.end() ? std::vector<BallRope*>{} : ropes->second;
}

void BallRopeManager::BallRemoved(const Ball* ball) {
    for (BallRope* rope : GetRopesForBall(ball)) {
        if (rope) Cut(rope);
    }
}

BallRope* BallRopeManager::BallShouldFall(const Ball* ball) {
    BallRope* holding = nullptr;
    for (BallRope* rope : GetRopesForBall(ball)) {
        if (!rope) continue;
        // The first live rope holds the bubble and the others are cut: of three, the second and
        // third go.
        if (holding) {
            Cut(rope);
        } else {
            holding = rope;
            rope->BallShouldFall(ball);
        }
    }
    return holding;
}

void BallRopeManager::Cut(BallRope* rope) {
    rope->DestroyRope();
    FreeRope(rope);
}

void BallRopeManager::FreeRope(BallRope* rope) {
    bool wasListed = false;
    for (auto& [uid, ropes] : m_ropesByBall) {
        for (BallRope*& entry : ropes) {
            // A second call for the same rope finds no entry, so its balls are freed and its
            // deletion is scheduled just once.
            if (entry == rope) wasListed = std::exchange(entry, nullptr) != nullptr;
        }
    }
    if (!wasListed) return;
    for (Ball* ball : DanglingBalls(*rope)) FreeRopeVezazez(ball);
    rope->GetFromPhysics()->run(sequence(delay(kSecondsUntilDeletion), call([this, rope] { DeleteRope(rope); })));
}

// A dangling bubble still counts as part of the board. Now it falls for good.
void BallRopeManager::FreeRopeVezazez(Ball* dangling) {
    if (IsAvatarColor(dangling->GetColor())) {
        m_mode->HandleAvatarFalling(dangling);
    } else {
        m_mode->FreeDoll(dangling);
    }
    // Comes last, so that the mode handles the ball before the board is taken from it.
    dangling->SetBoard(nullptr);
}

void BallRopeManager::DeleteRope(BallRope* rope) {
    // Collected first, because the rope's record of its balls goes with it. EndFall waits until
    // the rope's destructor has taken the sprites off the ties.
    const std::vector<Ball*> fallen = DanglingBalls(*rope);
    std::erase_if(m_ropes, [rope](const auto& owned) { return owned.get() == rope; });
    for (Ball* ball : fallen) m_mode->EndFall(ball);
}
