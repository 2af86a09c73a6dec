/*
 * Builds balls ahead of need and lends them out again and again. Each entry pairs a ball with a
 * mark: Lend hands out unmarked ones and shows their sprites, and TakeBack resets a ball, hides it
 * and clears its mark. A ball joins the view once, when it is built.
 */
#include "Classes/board/FallingBallPool.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "Classes/board/Ball.h"
#include "Classes/board/BoardGeometry.h"
#include "Classes/board/VezazezNode.h"

using namespace engine;

FallingBallPool::FallingBallPool(SharedWorld world, VezazezNode* view) : m_world(std::move(world)), m_view(view) {
    while (GetSize() < kPreparedBalls) Grow();
}

void FallingBallPool::Grow() {
    const auto width = static_cast<float>(BallWidth());
    m_entries.push_back({make<Ball>(m_world, 0, 0, width, width, kColorNone)});
    m_view->addBubble(m_entries.back().ball);
}

void FallingBallPool::Lend(int count, std::vector<Ball*>& out) {
    for (int index = 0; std::ssize(out) < count; ++index) {
        // Growing comes before the reference below is taken, since push_back can move the entries.
        // With 30 entries all lent, index 30 adds the 31st.
        if (index == GetSize()) Grow();
        Entry& entry = m_entries[index];
        if (std::exchange(entry.lent, true)) continue;
        entry.ball->GetSprite()->setVisible(true);
        out.push_back(entry.ball);
    }
}

void FallingBallPool::TakeBack(Ball* ball) {
    ball->GetBody()->SetType(b2_staticBody);
    ball->GetBody()->SetLinearDamping(Ball::kRestDamping);
    ball->GetSprite()->SetUsePhysics(false);
    ball->GetAvatar()->stopAllActions();
    ball->setNone(true, true);
    ball->GetSprite()->setVisible(false);
    for (Entry& entry : m_entries) {
        if (entry.ball == ball) entry.lent = false;
    }
}

int FallingBallPool::GetLentCount() const {
    return static_cast<int>(std::ranges::count_if(m_entries, &Entry::lent));
}
