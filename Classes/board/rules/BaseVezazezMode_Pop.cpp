// What a hit does to a bubble, what it scores, and the blasts of mines.

#include <algorithm>

#include "Classes/board/attachments/BallRopeManager.h"
#include "Classes/board/attachments/DollsBubbleManager.h"
#include "Classes/board/rules/BaseVezazezMode.h"
#include "Classes/board/rules/RulesCommon.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;
using namespace rules;

namespace {

constexpr int kSnowSpreadsTo = 2;

// Each hit takes one layer, the outermost in this order. A bubble with shield 1 and ice level 2
// needs four hits: shield, ribbon, ice, and then the bubble itself.
Reaction ReactionOf(const Ball& ball) {
    if (ball.GetShield() > 0) return ball.GetShield() == 2 ? Reaction::LostOuterShield : Reaction::LostShield;
    if (ball.GetSpreadingType() == kSpreadingWater) return Reaction::LostWater;
    if (ball.GetIsSnow()) return Reaction::LostSnow;
    if (ball.GetIceLevel() > 0) return ball.GetIceLevel() == 2 ? Reaction::LostRibbon : Reaction::LostIce;
    return Reaction::Removed;
}

bool SoundsAsAPop(Reaction reaction) {
    return reaction == Reaction::Removed || reaction == Reaction::LostWater;
}

const char* SoundOf(Reaction reaction, int popIndex) {
    if (SoundsAsAPop(reaction)) return Files().GetExplodeSound(popIndex);
    switch (reaction) {
        case Reaction::LostSnow: return Files().GetIceExplodeSound();
        default: return Files().GetPaperSound();
    }
}

// The ball whose sprites are refreshed when its pop has played. An iced one keeps them as they are.
Ball* RefreshedAfterPop(Ball* ball) {
    return ball->GetIceLevel() == 0 ? ball : nullptr;
}

}  // namespace

void BaseVezazezMode::RemoveBalls() {
    RemoveBalls(false, false);
}

// The lead grows by 0.03 seconds for each pop and stops at the seventh: index 4 gives 0.12, and
// index 9 gives 0.18, the same as index 6.
float BaseVezazezMode::PopSoundLead(int popIndex) {
    constexpr float kPopSoundStep = 0.03f;
    constexpr int kClimbingPops = 6;
    return kPopSoundStep * static_cast<float>(std::clamp(popIndex, 0, kClimbingPops));
}

// Handles the one ball at m_popIndex. Each ball before the last hands on to OnExplode1BallRemoved,
// and the last one to OnExplodeLastBallRemovedEnd, so every path through here must reach one of
// the two or the turn stalls.
void BaseVezazezMode::RemoveBalls(bool silent, bool noLabel, float soundAfter) {
    if (!log::check(m_popIndex < GroupSize(), "A pop outside the group")) return;
    Ball* ball = m_matchGroup[m_popIndex];
    const bool last = m_popIndex == GroupSize() - 1;
    // A blast may have taken it already.
    if (ball->IsEmpty()) return last ? OnExplodeLastBallRemovedEnd(nullptr) : OnExplode1BallRemoved();

    // The first three score alike, and each one after that more. A mine scores by its blast.
    if (!ball->GetIsBomb()) {
        // Indices 0 to 2 give a factor of 1, index 3 gives 2 and index 4 gives 3.
        const int points = PopScore() * std::max(1, m_popIndex - 1);
        AddScore(points);
        if (!noLabel) ball->runScoreAnimation(points);
    }

    // Runs between the two animations, so the next pop starts while this one is still finishing.
    const auto middle = [this, last] {
        if (!last) OnExplode1BallRemoved();
    };
    // RefreshedAfterPop reads the ice level here, before RemoveBall peels it. A ball at level 1
    // therefore counts as iced, though the hit brings it to 0.
    const auto end = [this, last, popped = RefreshedAfterPop(ball)] {
        last ? OnExplodeLastBallRemovedEnd(popped) : SecondAnimationFinished(popped);
    };
    const Reaction reaction =
        RemoveBall(ball, GetFirstExplodeAnim(Ball::GetColor(ball)), GetSecondExplodeAnim(), middle, end, true);
    if (silent) return;
    const char* sound = SoundOf(reaction, m_popIndex);
    // Only pop sounds wait. The sounds of snow, paper and the like play at once whatever
    // soundAfter says.
    if (soundAfter > 0 && SoundsAsAPop(reaction)) {
        m_delegate->GetVezazezNode()->run(After(soundAfter, [sound] { PlaySound(sound); }));
    } else {
        PlaySound(sound);
    }
}

// For an empty ball neither callback runs, so a caller that depends on them must test for that
// first, as RemoveBalls does. Otherwise both run, whichever animations end up being played.
Reaction BaseVezazezMode::RemoveBall(Ball* ball, Action first, Action second, Callback middle, Callback end,
                                     bool showLabel) {
    if (ball->IsEmpty()) return Reaction::Removed;

    const Reaction reaction = ReactionOf(*ball);
    // A bubble that only loses a layer keeps its place and colour, and the caller's explosion is
    // replaced by the effect of that layer.
    if (reaction != Reaction::Removed) {
        first = PeelLayer(ball, reaction);
        second = delay(kPopBeat);
    } else {
        // The colour is read before ClearBubble wipes it, because Detonate still needs it for the
        // label and the swirl.
        const int color = ball->GetColor();
        ClearBubble(ball);
        if (ball->GetIsBomb()) {
            first = Detonate(ball, color, showLabel);
            second = delay(kPopBeat);
        }
    }
    ball->GetSprite()->run(
        sequence(std::move(first), call(std::move(middle)), std::move(second), call(std::move(end))));
    RecoilNeighbours(ball);
    return reaction;
}

Action BaseVezazezMode::PeelLayer(Ball* ball, Reaction reaction) {
    Node& boardNode = *m_delegate->GetVezazezNode();
    switch (reaction) {
        case Reaction::LostWater:
            ball->SetSpreadingType(0);
            return sequence(ParticlesOnBoard(Files().GetWaterSplashParticle()), delay(kPopBeat));
        case Reaction::LostSnow:
            SpreadSnow(ball);
            ShowShatter(*ball, *ball->GetSnowSprite(), 5, 4, boardNode);
            ball->SetIsSnow(false);
            return delay(kPopBeat);
        case Reaction::LostRibbon:
        case Reaction::LostIce:
            // Level 2 falls to 1 with the ribbon, and level 1 to 0 with the ice. The next hit
            // after that removes the bubble.
            ball->SetIceLevel(ball->GetIceLevel() - 1);
            ball->SetIsHint(false);
            if (reaction == Reaction::LostRibbon) {
                return sequence(call([ball] { ShowRibbonComingOff(*ball); }), delay(kPopBeat));
            }
            ShowShatter(*ball, *ball->GetWrapperSprite(), 2, 2, boardNode);
            ShowShatter(*ball, *ball->GetWrapperSpriteHalf(), 2, 2, boardNode);
            return delay(kPopBeat);
        // Both shield reactions end here, with a much shorter wait before the middle callback.
        default: ball->SetShield(ball->GetShield() - 1); return delay(0.01f);
    }
}

void BaseVezazezMode::SpreadSnow(const Ball* from) {
    std::vector<Ball*> candidates = Neighbours(from);
    // Members of the group are left out because the same shot hits them too.
    std::erase_if(candidates, [this](const Ball* ball) {
        return !IsBreakableColor(ball->GetColor()) || ball->GetIsSnow() || IsInGroup(ball) ||
               m_delegate->GetDollsBubbleManager()->isDoll(ball);
    });
    // With fewer than two candidates, all of them turn to snow. Each chosen one leaves the list,
    // so none is drawn twice.
    for (int i = 0; i < kSnowSpreadsTo && !candidates.empty(); ++i) {
        const auto chosen = candidates.begin() + random::below(candidates.size());
        (*chosen)->SetIsSnow(true);
        candidates.erase(chosen);
    }
}

// Leaves the bomb flag for Detonate.
void BaseVezazezMode::ClearBubble(Ball* ball) {
    // The frame name is fetched first, since the calls and resets below strip the ball of the
    // state that describes it.
    const char* teddy = m_delegate->GetDollsBubbleManager()->getTeddyFrameName(ball);
    m_delegate->explodeBubble(ball);
    m_delegate->GetRopeManager()->BallRemoved(ball);
    if (teddy) AnimateBabyFall(ball->GetPosition(), ball, teddy);
    AdditionalExplodeEffect(ball);

    ball->SetColor(kColorNone);
    ball->SetSecondaryColor(kColorNone);
    ball->SetIsSlime(false, false);
    ball->SetSpreadingType(0);
    ball->SetIsSnow(false, false);
    ball->SetIsCandy(false, false);
    ball->SetIsHint(false);
    // The sprite is updated once, after all the flags and colours have changed.
    ball->updateSprite();
}

Action BaseVezazezMode::Detonate(Ball* ball, int color, bool showLabel) {
    // The flag must go before the blast, whose list begins with this very ball. Mines among the
    // neighbours go off inside RemoveCombos, through RemoveBall.
    ball->SetIsBomb(false);
    const int before = m_score;
    RemoveCombos(InnerRemoveCalc(ball->GetRow(), ball->GetCol(), 1), !showLabel);
    // The difference takes in the points of mines set off by this one. Those get showLabel false,
    // so a chain shows one label and plays one magic sound.
    if (showLabel && m_score > before) ball->runScoreAnimation(m_score - before, color);

    AddFireSwirl(*ball, Ball::GetColor(color), Ball::GetColor(color)).settings().duration = 0.3f;
    return sequence(ParticlesOnBoard(Files().GetStarsMagicParticle()), GetBurningExplodeAnimation());
}

// The mine's own cell heads the list and counts for the points, even when it is empty by now.
int BaseVezazezMode::RemoveCombos(const std::vector<Ball*>& balls, bool silent) {
    if (balls.empty()) return 0;
    if (!silent) PlaySound(Files().GetMagicExplodeSound());
    // At pop index 2, a mine and four neighbours give 3 * 5 = 15 times PopScore. A neighbour that
    // merely loses a layer counts in full.
    const int points = PopScore() * (m_popIndex + 1) * static_cast<int>(balls.size());
    AddScore(points);
    for (Ball* ball : balls) {
        const auto end = [this, popped = RefreshedAfterPop(ball)] { SecondAnimationFinished(popped); };
        // DoNothing stands in the middle so that blasted balls do not advance m_popIndex's chain;
        // the mine's own callbacks do that.
        RemoveBall(ball, GetBurningExplodeAnimation(), delay(kPopBeat), DoNothing, end, false);
    }
    return points;
}

// Null means that the ball keeps its sprites, or that there was none to pop.
void BaseVezazezMode::SecondAnimationFinished(Ball* ball) {
    if (ball) ball->updateSprite();
}

Action BaseVezazezMode::GetFirstExplodeAnim(Rgb color) {
    // The colour is captured by value, as the ball has lost its own by the time the action runs.
    const auto explode = [this, color](Node& sprite) {
        m_delegate->RunExplosionParticles("bubble_blast_particle.plist", sprite.position(), 10, color);
    };
    return sequence(callWith(explode), delay(kPopBeat));
}

Action BaseVezazezMode::GetSecondExplodeAnim() {
    return delay(kPopBeat);
}

Action BaseVezazezMode::GetBurningExplodeAnimation() {
    return sequence(ParticlesOnBoard(Files().GetBurningParticle()), delay(kPopBeat));
}

Action BaseVezazezMode::ParticlesOnBoard(const char* plist) {
    // The position is read when the action runs, not when it is built.
    return callWith([this, plist](Node& sprite) { m_delegate->RunParticles(plist, sprite.position(), true, 0); });
}
