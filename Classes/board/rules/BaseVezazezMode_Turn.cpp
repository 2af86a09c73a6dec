// The end of a turn, the change of balls, and the end of play.

#include "Classes/board/attachments/BallRopeManager.h"
#include "Classes/board/rules/BaseVezazezMode.h"
#include "Classes/board/rules/RulesCommon.h"
#include "Classes/levels/RandomLevelInitializer.h"

using namespace engine;
using namespace rules;

namespace {

// The pause before the balls at the cannon move on.
constexpr float kReloadPause = 0.112f;

// The end of a lost level.
constexpr int kShakes = 8;
constexpr float kShakeSeconds = 0.04f;
constexpr float kTumbleSeconds = 1.8f;

// Swings a quarter of a ball to the left and right of the place held at the start. Physics is
// switched on only when the moves are over, and a ball that is empty by then does not fall.
void ShakeAndDrop(Ball* ball) {
    const Point centre = ball->GetPosition();
    const Point swing{BallWidth() / 4, 0};
    const auto drop = [ball] {
        if (ball->IsEmpty()) return;
        ball->GetSprite()->SetUsePhysics(true);
        Tumble(*ball->GetBody());
    };
    const Action shake = sequence(moveTo(kShakeSeconds, centre - swing), moveTo(kShakeSeconds, centre + swing));
    ball->GetSprite()->run(sequence(repeat(shake, kShakes), call(drop)));
}

}  // namespace

void BaseVezazezMode::OnExplodeLastBallRemovedEnd(Ball* popped) {
    SecondAnimationFinished(popped);
    // The answer is taken before the board scrolls, so the callback has to ask CheckGameEnd again.
    const bool ended = RemoveAdditional();
    m_delegate->MoveBoard(CheckIfLowInitRows().occupied, [this, ended] {
        m_delegate->GetMyBall()->GetSprite()->setVisible(true);
        NewTurn();
        // A quick player may have bought more shots while the board was still scrolling.
        if (ended && (m_ifClose || CheckGameEnd(false))) {
            // NewTurn has already set a ball rolling, and its arrival calls UnlockUnlessOver.
            // Without m_ifBeforeClose that would clear m_ifTouched again.
            m_ifTouched = true;
            m_ifBeforeClose = true;
        } else {
            m_delegate->TurnEnded(m_delegate->GetMyBall());
            CheckGameEnd(true);
        }
    });
}

void BaseVezazezMode::OnBallPathAnimationFinishedDelayed() {
    m_delegate->MoveBoard(CheckIfLowInitRows().occupied, [this] {
        NewTurn();
        CheckGameEnd(true);
    });
    // This call stands outside the callback and passes null, where the end of a pop passes the
    // ball at the cannon.
    m_delegate->TurnEnded(nullptr);
}

// The order matters: SetCurrentBall copies the next ball into the cannon, and SetNextBall then
// gives that next ball a new colour. Reversed, the cannon would get a colour the player had not
// been shown.
void BaseVezazezMode::NewTurn() {
    SetCurrentBall();
    m_delegate->GetMyBall()->GetSprite()->setVisible(true);
    SetNextBall();
}

void BaseVezazezMode::SetCurrentBall() {
    m_delegate->SetCurrentBallCalled();
    Ball* next = m_delegate->GetNextBall();
    // A colour with a count of 0 is replaced before LoadCannon copies it. SetCurrentBallMagicShoot
    // leaves out this test and keeps the colour.
    if (m_delegate->GetTotalVezazez(next->GetColor()) == 0) {
        next->SetColor(DrawShooterColor());
        next->updateSprite();
    }
    LoadCannon();
}

void BaseVezazezMode::SetCurrentBallMagicShoot() {
    m_delegate->SetCurrentBallCalled();
    LoadCannon();
}

// The next ball stays at its stand. The current ball takes its content and rolls from there into the cannon.
void BaseVezazezMode::LoadCannon() {
    Ball* current = m_delegate->GetMyBall();
    const Ball* next = m_delegate->GetNextBall();
    current->copyVisualFrom(next, true);
    m_delegate->movedVezazez(current);
    // Both positions are read while the sequence is built, so the roll ends at the place the ball
    // had before it was put on the stand. Shooting is unlocked 0.1 seconds after it arrives.
    current->GetSprite()->run(sequence(place(next->GetPosition()), delay(kReloadPause),
                                       moveTo(ScaledDuration(0.2), current->GetPosition()),
                                       After(0.1f, [this] { OnCurrentBallEnds(); })));
}

void BaseVezazezMode::SetNextBall() {
    ShowNextBall(DrawShooterColor());
}

void BaseVezazezMode::SetNextBallMagicShoots() {
    ShowNextBall(DrawColorFromPool());
}

int BaseVezazezMode::DrawShooterColor() {
    return m_delegate->GetNewColor();
}

int BaseVezazezMode::DrawColorFromPool() {
    // On a level of another kind the cast gives null, which is passed on.
    return m_delegate->GetNewColorFromLvl(dynamic_cast<const RandomLevelInitializer*>(m_level));
}

void BaseVezazezMode::ShowNextBall(int color) {
    Ball* next = m_delegate->GetNextBall();
    next->SetColor(color);
    next->SetSecondaryColor(kColorNone);
    next->SetUID(Ball::GenerateUID());
    next->updateSprite();
    // Waits as long as the current ball rests on the stand, so the new ball grows when the old one
    // rolls off.
    next->GetSprite()->run(After(kReloadPause, [next] { next->runScaleAnimation(0.05f, ScaledDuration(0.25)); }));
}

void BaseVezazezMode::OnCurrentBallEnds() {
    UnlockUnlessOver();
}

void BaseVezazezMode::UnlockUnlessOver() {
    if (!m_ifClose && !m_ifBeforeClose) m_ifTouched = false;
}

// Counts rows down from row 0 to the first gap, relying on FilledCells to go row by row. Balls in
// rows 0, 1 and 3 give occupied 2, because row 3 is past the gap. The plain count is the last such
// row with a plain colour, plus one.
BaseVezazezMode::RowCounts BaseVezazezMode::CheckIfLowInitRows() const {
    RowCounts counts;
    for (const Ball* ball : FilledCells()) {
        const int row = ball->GetRow();
        if (row > counts.occupied) break;
        counts.occupied = row + 1;
        if (IsPlainColor(ball->GetColor())) counts.plain = row + 1;
    }
    return counts;
}

int BaseVezazezMode::RemainingColors() const {
    return static_cast<int>(m_delegate->GetColorsCount().size());
}

// Bubbles without a plain colour do not hold up the win. With apply false this only asks and
// reports nothing.
bool BaseVezazezMode::CheckGameEnd(bool apply) {
    if (CheckIfLowInitRows().plain > 0) return false;
    if (apply) m_delegate->OnGameEnd(true, EOnGameEndReason::Won);
    return true;
}

void BaseVezazezMode::GameIsOver() {
    m_ifTouched = true;
    // Keeps UnlockUnlessOver from releasing m_ifTouched when a ball still rolling arrives.
    m_ifClose = true;
    for (Ball* ball : m_delegate->GetAllBubbles()) {
        ShakeAndDrop(ball);
        m_delegate->GetRopeManager()->BallRemoved(ball);
    }
    // Eight shakes of two 0.04-second moves take 0.64 seconds, and the tumble 1.8, so the callback
    // comes after 2.44 seconds.
    m_delegate->GetVezazezNode()->run(
        After(kShakes * 2 * kShakeSeconds + kTumbleSeconds, [this] { m_delegate->OnGameOverAnimEnd(); }));
}
