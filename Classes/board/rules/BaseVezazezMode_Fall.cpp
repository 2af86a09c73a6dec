// The fall step: whatever no longer hangs from the top row falls, dangles from its rope or sticks further up.

#include <box2d/box2d.h>

#include <algorithm>

#include "Classes/board/attachments/BallRope.h"
#include "Classes/board/attachments/BallRopeManager.h"
#include "Classes/board/attachments/DollsBubbleManager.h"
#include "Classes/board/attachments/TurnBubbleManager.h"
#include "Classes/board/rules/BaseVezazezMode.h"
#include "Classes/board/rules/RulesCommon.h"
#include "engine/scene/Director.h"

using namespace engine;
using namespace rules;

namespace {

// One label sums up so many falling bubbles.
constexpr int kBubblesPerLabel = 7;

// How long a borrowed ball is kept, so that it is far out of sight when it goes back.
constexpr float kFallSeconds = 10;
// This goes by colour, so an avatar bubble that tumbles is also kept this long.
constexpr float kFloatSeconds = 60;
// Box2D's damping sets a top speed of about gravity divided by this value: with a gravity of 10
// the bubble would sink at about 5.
constexpr float kFloatDamping = 2;

// The empty cell at the top of the gap above a loose bubble, or null. Other loose bubbles hold nothing up.
Ball* FindCellToStickIn(const BoardProtocol& board, const Ball& loose, const std::vector<Ball*>& stillLoose) {
    const auto emptyCellIn = [&](int row) {
        Ball* ball = board.GetBubbleAt({row, loose.GetCol()});
        return ball && ball->IsEmpty() ? ball : nullptr;
    };
    // Walks up the column to the first bubble that holds. For a loose bubble in row 6, with rows 5
    // and 4 empty and row 3 held, the answer is row 4. If row 5 is held, the candidate is the
    // bubble's own cell, which is not empty, so the answer is null.
    for (int row = loose.GetRow() - 1; row >= 0; --row) {
        const Ball* above = board.GetBubbleAt({row, loose.GetCol()});
        if (above && !above->IsEmpty() && std::ranges::count(stillLoose, above) == 0) return emptyCellIn(row + 1);
    }
    // Nothing holds in this column, so the bubble may go up to the top row if that cell is free.
    return emptyCellIn(0);
}

}  // namespace

bool BaseVezazezMode::RemoveAdditional() {
    const std::vector<Ball*> loose = FindLooseBubbles();
    const int count = static_cast<int>(loose.size());
    m_droppedCount = count;
    // Each loose bubble gets a carrier before its fate is known. One that sticks gives it back at
    // once, one on a rope hands it to the rope, and one that falls returns it through EndFall.
    const std::vector<Ball*> borrowed = BorrowBalls(count);

    // This copy shrinks as bubbles stick, so that those handled later can stick beneath them.
    std::vector<Ball*> stillLoose = loose;
    bool anythingFell = false;
    for (int i = 0; i < count; ++i) {
        Ball* cell = loose[i];
        cell->SetIsHint(false);
        if (DrawsToStick(cell)) {
            StickUpward(cell, stillLoose);
            m_delegate->ReleaseBallToFall(borrowed[i]);
        } else if (BallRope* rope = m_delegate->GetRopeManager()->BallShouldFall(cell)) {
            HangOnRope(rope, cell, borrowed[i]);
        } else {
            anythingFell = true;
            if (ScoreFall(cell, i, count)) {
                m_delegate->RunParticles(Files().GetStarsMagicParticle(), cell->GetPosition(), true, 0);
            }
            // The doll is looked up by its cell, so it has to be freed before DropCell empties
            // that cell.
            FreeDoll(cell);
            DropCell(cell, borrowed[i]);
        }
    }

    // The end is judged after all the loose bubbles have been dealt with. Its answer also holds
    // back the combo banner, though not the sound.
    const bool ended = CheckEndAfterFall(anythingFell);
    if (count > 0) {
        PlaySound(Files().GetComboSound());
        if (!ended) m_delegate->DrawCombo(count);
    }
    return ended;
}

// When bubbles are falling, the player gets a second to watch them before the level ends.
bool BaseVezazezMode::CheckEndAfterFall(bool anythingFell) {
    // With nothing to watch, the level ends at once. Otherwise the first check only asks, and the
    // timer applies the end a second later, yet the answer is already true so that the caller can
    // keep the input locked. The timer sits on the cannon, which also blocks firing.
    if (!anythingFell && CheckGameEnd(true)) return true;
    if (!CheckGameEnd(false)) return false;
    m_delegate->GetCannon()->run(After(1, [this] { CheckGameEnd(true); }));
    return true;
}

std::vector<Ball*> BaseVezazezMode::FilledCells() const {
    std::vector<Ball*> cells = m_delegate->GetAllBubbles();
    std::erase_if(cells, [](const Ball* ball) { return ball->IsEmpty(); });
    return cells;
}

std::vector<Ball*> BaseVezazezMode::BorrowBalls(int count) {
    std::vector<Ball*> balls;
    // Callers index the result up to `count`, so the screen has to supply that many balls.
    m_delegate->AllocBallsToFall(count, balls);
    return balls;
}

std::vector<Ball*> BaseVezazezMode::FindLooseBubbles() {
    std::vector<Ball*> bubbles = FilledCells();
    // The marks stay on the bubbles from the last search, so they are cleared first. The search
    // then spreads from the top row, and whatever is left unmarked is loose.
    for (Ball* ball : bubbles) ball->SetIfChecked(false);
    for (const Ball* ball : bubbles) {
        if (ball->GetRow() == 0) RemoveAdditionalCalc(ball->GetCell());
    }
    std::erase_if(bubbles, [](const Ball* ball) { return ball->GetIfChecked(); });
    return bubbles;
}

// Checks the bubble, and all that hang from it.
void BaseVezazezMode::RemoveAdditionalCalc(Cell cell) {
    Ball* ball = m_delegate->GetBubbleAt(cell);
    // The recursion stops at the board's edge, at empty cells and at marked bubbles. The mark is
    // set before the neighbours are visited, or two of them would call each other without end.
    if (!ball || ball->IsEmpty() || ball->GetIfChecked()) return;
    ball->SetIfChecked(true);
    for (const Cell next : cell.SearchOrder()) RemoveAdditionalCalc(next);
}

bool BaseVezazezMode::DrawsToStick(const Ball* loose) const {
    const int percent = m_delegate->GravityPercent();
    // At zero percent nothing sticks. An avatar bubble is left out so that it can fall.
    return percent > 0 && loose->GetColor() != kColorAvatar && random::below(100) <= percent;
}

void BaseVezazezMode::StickUpward(Ball* loose, std::vector<Ball*>& stillLoose) {
    log::info("Processing bubble ({}, {})", loose->GetRow(), loose->GetCol());
    Ball* target = FindCellToStickIn(*m_delegate, *loose, stillLoose);
    if (!target) return;
    log::info("Stick to bubble ({}, {})", target->GetRow(), target->GetCol());
    target->copyVisualFrom(loose, true);
    m_delegate->movedVezazez(target);
    target->GetSprite()->run(
        sequence(place(loose->GetPosition()), ease(moveTo(0.2f, CellCentre(target->GetCell())), Ease::BounceIn)));
    // The old cell is emptied last, because the copy and the start of the animation read from it.
    loose->setNone(true, true);
    // The emptied cell may be filled again and must then count as support. With row 1 held and
    // rows 3, 4 and 5 loose, taken from the top down, they move to 2, 3 and 4; if row 3 were still
    // listed, the last would find no place.
    std::erase(stillLoose, loose);
}

// The bubble leaves its cell but stays attached to the board, and so still counts, until its rope is freed.
void BaseVezazezMode::HangOnRope(BallRope* rope, Ball* cell, Ball* falling) {
    // A rope that cannot hold still takes the bubble, but is freed a few lines below, so that the
    // two come down together.
    const bool holds = rope->GetIsTense() == BallRope::kHanging;
    if (holds) PlaySound(Files().GetRopeStrechSound());
    falling->copyVisualFrom(cell, true);
    falling->SetBoard(m_delegate);
    rope->Dangle(falling);
    m_delegate->movedVezazez(falling);
    if (!holds) m_delegate->GetRopeManager()->FreeRope(rope);
    cell->setNone(true, true);
}

bool BaseVezazezMode::ScoreFall(Ball* cell, int index, int count) {
    AddScore(FallScore());
    // At 100 points each, ten bubbles give two labels: 700 at index 6 and 300 at index 9. The
    // score itself grows with each bubble.
    const int inThisRun = index % kBubblesPerLabel + 1;
    if (inThisRun < kBubblesPerLabel && index + 1 < count) return false;
    cell->runScoreAnimation(inThisRun * FallScore());
    return true;
}

void BaseVezazezMode::DropCell(Ball* cell, Ball* falling) {
    // The countdown is taken off while the cell still holds its bubble, as the next call moves the
    // content out.
    m_delegate->GetTurnBubbleManager()->BallRemoved(cell);
    AnimateFallingBall(cell, falling, [this, falling] { EndFall(falling); });
    m_delegate->movedVezazez(falling);
}

void BaseVezazezMode::AnimateFallingBall(Ball* cell, Ball* falling, Callback done) {
    falling->copyVisualFrom(cell, true);
    falling->SetShield(0);
    TrackableSprite* sprite = falling->GetSprite();
    sprite->setPosition(cell->GetPosition());
    sprite->setVisible(true);
    sprite->SetUsePhysics(true);

    const bool avatar = IsAvatarColor(falling->GetColor());
    // HandleAvatarFalling also announces the bubble, so it is called once, and only for avatar
    // colours.
    const bool floats = avatar && HandleAvatarFalling(falling);
    const auto letGo = [body = falling->GetBody(), floats] {
        if (!floats) return Tumble(*body);
        body->SetType(b2_dynamicBody);
        body->SetLinearDamping(kFloatDamping);
    };
    sprite->run(sequence(call(letGo), After(avatar ? kFloatSeconds : kFallSeconds, std::move(done))));
    // The cell is free as soon as the fall begins, so the turn can go on while the carrier is
    // still in the air.
    cell->setNone(true, true);
}

void BaseVezazezMode::EndFall(Ball* fallen) {
    // A countdown that fell with a rope has been running until now.
    m_delegate->GetTurnBubbleManager()->BallRemoved(fallen);
    m_delegate->fallBubble(fallen);
    // The ball goes back last, since after that the screen may lend it out for another fall.
    m_delegate->ReleaseBallToFall(fallen);
}

bool BaseVezazezMode::HandleAvatarFalling(Ball* falling) {
    if (falling->GetColor() == kColorGift) {
        m_delegate->FoundGift();
    } else {
        PlaySound(Files().GetWeeeSound());
    }
    // The colour is tested again because ropes call this too, not only the fall step.
    if (IsAvatarColor(falling->GetColor())) ShowAvatarFalling(*falling);
    return true;
}

void BaseVezazezMode::FreeDoll(Ball* ball) {
    DollsBubbleManager& dolls = *m_delegate->GetDollsBubbleManager();
    const char* teddy = dolls.getTeddyFrameName(ball);
    if (!teddy) return;
    dolls.BallRemoved(ball);
    AnimateBabyFall(ball->GetPosition(), ball, teddy);
}

void BaseVezazezMode::AnimateBabyFall(Point onBoard, const Ball* ball, const char* teddy) {
    const Point from = ToScreen(onBoard);
    const float hop = std::min<float>(BallWidth() * 1.5, (windowSize().height - ball->GetPosition().y) / 3);
    ShowDollFlying(teddy, from, hop, m_delegate->GetTargetPosition(), *VezazezNode::ScreenOf(*ball->GetSprite()));
    ShowDollShellFalling(teddy, from, *m_delegate->getDollsNode());
    PlaySound(Files().GetWeeeSound());
}

void BaseVezazezMode::OnMoveDownEnded() {
    const bool ended = RemoveAdditional();
    NewTurn();
    // The lock is set after NewTurn, so that nothing done there can let a shot through while the
    // end of the level is still waiting on its timer.
    if (ended) m_ifTouched = true;
}
