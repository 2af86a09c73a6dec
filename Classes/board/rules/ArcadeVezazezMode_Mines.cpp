// Events that change a bubble somewhere else on the board: the mines of a big group, and what a candy turns into.

#include <algorithm>

#include "Classes/board/attachments/DollsBubbleManager.h"
#include "Classes/board/attachments/TurnBubbleManager.h"
#include "Classes/board/rules/ArcadeVezazezMode.h"
#include "Classes/board/rules/RulesCommon.h"

using namespace engine;
using namespace rules;

namespace {

constexpr int kMostDraws = 20;
constexpr float kFlightSeconds = 0.3f;
// The ball width that the mine's star is drawn for.
constexpr double kStarBallWidth = 35;
constexpr int kBubblesChangedByCandy = 2;

void Recolor(Ball& ball, int color) {
    ball.SetColor(color);
    ball.SetSecondaryColor(kColorNone);
    ball.SetIceLevel(0);
    ball.SetIsCandy(false, false);
    if (color == kColorDiamond) {
        ball.SetIsSlime(false, false);
        ball.SetIsBomb(false);
        ball.SetIsSnow(false, false);
    }
    ball.updateSprite();
}

}  // namespace

// The last draw is made but never used. The search that follows it may settle for a bubble that is about to pop.
Ball* ArcadeVezazezMode::PickBubble(const BallTest& accept) const {
    for (int draw = 1; draw <= kMostDraws; ++draw) {
        Ball* ball = m_delegate->GetRandomBubble();
        if (ball && draw < kMostDraws && accept(ball) && !IsInGroup(ball)) return ball;
    }
    const std::vector<Ball*> cells = m_delegate->GetAllBubbles();
    const auto first = std::ranges::find_if(cells, accept);
    return first == cells.end() ? nullptr : *first;
}

// The chosen cell may have been emptied by the time the sprite arrives.
bool ArcadeVezazezMode::AddRandomBubble(BallCallback onHit, const BallTest& accept, Sprite* sprite, Callback onDone,
                                        Point from) {
    Ball* target = PickBubble(accept);
    if (!target) return false;
    const auto arrive = [onHit = std::move(onHit), onDone = std::move(onDone), sprite, target] {
        onHit(target);
        sprite->removeFromParent();
        if (onDone) onDone();
    };
    sprite->setPosition(from);
    VezazezNode::ViewOf(*target->GetSprite())->addChild(sprite);
    sprite->run(sequence(moveTo(kFlightSeconds, target->GetPosition()), call(arrive)));
    sprite->run(forever(rotateBy(0.0004f, 10)));
    return true;
}

bool ArcadeVezazezMode::AddRandomMine(Callback onDone, Point from, bool playSound) {
    auto star = Sprite::create("stars_magic_particle.png");
    star->setScale(static_cast<float>(BallWidth() / kStarBallWidth));
    const auto accept = [this](Ball* ball) {
        return IsBreakableColor(ball->GetColor()) && !ball->GetIsBomb() &&
               !m_delegate->GetDollsBubbleManager()->isDoll(ball);
    };
    const auto onHit = [this, playSound](Ball* ball) {
        if (playSound) PlaySound(Files().GetMineApearSound());
        if (!ball->IsEmpty()) ball->SetIsBomb(true);
        m_delegate->RunParticles(Files().GetStarsMagicParticle(), ball->GetPosition(), true, 0);
    };
    return AddRandomBubble(onHit, accept, star, std::move(onDone), from);
}

bool ArcadeVezazezMode::AddRandomColor(int color, Callback onDone, Point from, bool playSound) {
    auto bubble = Sprite::fromFrame(Ball::GetAnimationAtlas(color, BallVariant::Main));
    bubble->setScale(m_delegate->GetMyBall()->GetSprite()->scale());
    const auto accept = [this, color](Ball* ball) {
        return IsBreakableColor(ball->GetColor()) && ball->GetColor() != color &&
               !m_delegate->GetTurnBubbleManager()->isTurn(ball);
    };
    const auto onHit = [color, playSound](Ball* ball) {
        if (playSound) PlaySound(Files().GetMineApearSound());
        if (!ball->IsEmpty()) Recolor(*ball, color);
    };
    return AddRandomBubble(onHit, accept, bubble, std::move(onDone), from);
}

// The sixth member of a group sends a mine, and every fifth after it.
void ArcadeVezazezMode::CheckForAdditionalCombos() {
    if (m_popIndex == 0 || m_popIndex % Tuning().ExplodeMineRatio() != 0) return;
    AddRandomMine({}, m_matchGroup[m_popIndex]->GetPosition(), true);
}

void ArcadeVezazezMode::AdditionalExplodeEffect(Ball* ball) {
    if (!ball->GetIsCandy()) return;
    ball->SetIsCandy(false, false);
    const int color = random::below(2) == 1 ? kColorMulti : kColorDiamond;
    for (int i = 0; i < kBubblesChangedByCandy; ++i) AddRandomColor(color, {}, ball->GetPosition(), true);
}
