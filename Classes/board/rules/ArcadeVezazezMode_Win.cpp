// The win sequence: the cheer, the mines that are left, the drop of the board, and a magic shot for each unused one.

#include <box2d/box2d.h>

#include <algorithm>

#include "Classes/board/attachments/BallRopeManager.h"
#include "Classes/board/rules/ArcadeVezazezMode.h"
#include "Classes/board/rules/RulesCommon.h"
#include "Classes/levels/LevelInitializer.h"
#include "engine/scene/MotionStreak.h"

using namespace engine;
using namespace rules;

namespace {

constexpr int kSecondsPerMagicShot = 5;
constexpr int kBonusPerStar = 5;

constexpr float kArmaturePollSeconds = 0.35f;
constexpr float kSecondsBetweenBombs = 0.7f;
constexpr float kMagicFuseSeconds = 0.5f;
// The last so many magic shots come a little more slowly.
constexpr int kSlowMagicShots = 5;

}  // namespace

void ArcadeVezazezMode::OnWin(WinStage stage) {
    // The stage is stored before the dispatch because later steps read it: HandleAvatarFalling
    // looks for DropBubbles while popRows is still emptying the board. Some stages enter the next
    // one inside this call, so m_winStage may already have moved on when it returns.
    m_winStage = stage;
    switch (stage) {
        case WinStage::Start: return StartWin();
        case WinStage::AwaitArmature: return AwaitWinArmature();
        case WinStage::ExplodeBombs: return ExplodeNextBomb();
        case WinStage::DropBubbles:
            // The false keeps these falls from scoring. With no shots left the board is not
            // dropped at all, and the sequence goes straight to its end.
            return m_currentMoves > 0 ? popRows(GoTo(WinStage::MagicTime), false) : OnWin(WinStage::End);
        case WinStage::MagicTime: return PlayMagicTime();
        case WinStage::End: return m_delegate->OnGameEnd(true, EOnGameEndReason::Won);
    }
}

ArcadeVezazezMode::Callback ArcadeVezazezMode::GoTo(WinStage stage) {
    // Naming the stage that is already running makes a loop, which is how the wait for the banner,
    // the mines and the shots repeat.
    return [this, stage] { OnWin(stage); };
}

void ArcadeVezazezMode::StartWin() {
    m_popIndex = 0;
    // From here on the shot counter holds the magic shots to come, whatever the level was limited by.
    switch (m_level->GetLevelMachanism()) {
        case LevelMachnism::Shots: break;
        case LevelMachnism::Seconds:
            // The remainder is dropped: a difference of 37 seconds gives 7 shots, and one of 4
            // gives none.
            m_currentMoves = (m_level->GetTime() - m_currentTime) / kSecondsPerMagicShot;
            break;
        case LevelMachnism::NoLimit: m_currentMoves = 0; break;
    }

    // A win is always worth a star.
    if (m_score < m_level->GetStar1Score()) AddScore(m_level->GetStar1Score() - m_score);
    // The star scores are compared after the top-up above, so the first one counts. With 7 shots
    // and two star scores reached the banner gets 7 + 5 + 5 = 17. The sum is only shown, not added
    // to m_score.
    int bonus = m_currentMoves;
    for (const int star : {m_level->GetStar1Score(), m_level->GetStar2Score(), m_level->GetStar3Score()}) {
        if (m_score >= star) bonus += kBonusPerStar;
    }

    m_delegate->WinArmature(m_level->GetLevelGoal() == LevelGoal::UnwrapAll ? 1 : 0);
    m_delegate->DrawGoodJob(bonus);
    m_scene->Runbearjump();
    m_scene->EnableAllGameFeatures(false);
    OnWin(WinStage::AwaitArmature);
}

void ArcadeVezazezMode::AwaitWinArmature() {
    // While the banner plays, this stage re-enters itself through the cannon's timer. What follows
    // must run a single time, so it stays behind this return.
    if (!m_delegate->IsWinArmatureFinished()) return dealymagictime(GoTo(WinStage::AwaitArmature));
    m_scene->RunWinAnimations();
    if (!m_delegate->GetAllBomb().empty()) return OnWin(WinStage::ExplodeBombs);
    // Without mines the next stage still runs, after a short pause, finds its list empty and moves
    // on to the drop.
    m_delegate->GetMyBall()->GetSprite()->run(After(0.3f, GoTo(WinStage::ExplodeBombs)));
}

void ArcadeVezazezMode::dealymagictime(Callback callback) {
    // The banner may have finished since the caller looked. The callback then runs inside this
    // call instead of after the delay.
    if (m_delegate->IsWinArmatureFinished()) return callback();
    m_delegate->GetCannon()->run(After(kArmaturePollSeconds, std::move(callback)));
}

void ArcadeVezazezMode::ExplodeNextBomb() {
    // The list is fetched again for each mine, because one blast may have taken others with it.
    const std::vector<Ball*> bombs = m_delegate->GetAllBomb();
    if (bombs.empty()) return OnWin(WinStage::DropBubbles);
    Ball* bomb = bombs.front();
    if (m_delegate->GetRopeManager()->GetRopesForBall(bomb).empty()) {
        // The next pass is queued behind the blast in one sequence, so it sees the board as that
        // blast left it.
        bomb->GetSprite()->run(sequence(After(kSecondsBetweenBombs, [this, bomb] { BlastBomb(bomb); }),
                                        call(GoTo(WinStage::ExplodeBombs))));
    } else {
        // A mine on a rope burns alone, without BlastBomb and its neighbours. The sequence then
        // depends on this end callback to go on.
        const auto burnt = [this] { SecondLastExplodeAnimationFinished(); };
        RemoveBall(bomb, GetBurningExplodeAnimation(), delay(kPopBeat), DoNothing, burnt, false);
    }
}

// The mine heads its own blast and so goes off a second time inside it, which scores again.
void ArcadeVezazezMode::BlastBomb(Ball* bomb) {
    // The label shows all that the blast scored, the second explosion included: from 1200 to 1290
    // it reads 90. Points from bubbles that fall afterwards are not in it, as RemoveAdditional
    // comes last.
    const int before = m_score;
    RemoveCombos(InnerRemoveCalc(bomb->GetRow(), bomb->GetCol(), 1), false);
    bomb->SetIsBomb(false);
    if (m_score > before) bomb->runScoreAnimation(m_score - before);
    RemoveAdditional();
}

void ArcadeVezazezMode::popRows(Callback onDone, bool withFallScore) {
    const std::vector<Ball*> cells = FilledCells();
    if (cells.empty()) return m_delegate->GetCannon()->run(After(1, std::move(onDone)));

    const int count = static_cast<int>(cells.size());
    // One carrier for each filled cell, paired by index. Both lists are complete before the loop,
    // since DropCell empties the cells as it goes.
    const std::vector<Ball*> borrowed = BorrowBalls(count);
    for (int i = 0; i < count; ++i) {
        if (withFallScore) ScoreFall(cells[i], i, count);
        m_delegate->GetRopeManager()->BallRemoved(cells[i]);
        DropCell(cells[i], borrowed[i]);
    }
    // The wait is fixed and does not follow the carriers, which are still falling or floating when
    // the shots begin.
    m_delegate->GetCannon()->run(After(1.8f, std::move(onDone)));
}

// A gift that only drops with the rest of the board has not been earned.
bool ArcadeVezazezMode::HandleAvatarFalling(Ball* falling) {
    // Answering false also makes the bubble tumble like the others instead of floating down.
    if (m_ifClose && m_winStage == WinStage::DropBubbles) return false;
    return BaseVezazezMode::HandleAvatarFalling(falling);
}

void ArcadeVezazezMode::OnMoveDownEnded() {
    // During the win sequence the base version would start a new turn and reload the cannon
    // between the stages.
    if (!m_cannonShotsWin) BaseVezazezMode::OnMoveDownEnded();
}

void ArcadeVezazezMode::PlayMagicTime() {
    if (m_currentMoves <= 0) return OnWin(WinStage::End);
    // This stage is entered again for each shot, but the exchange lets the banner through only the
    // first time.
    if (!std::exchange(m_magicTimeShown, true)) m_delegate->DrawMagicTime();
    ShotRandomBall(GoTo(WinStage::MagicTime));
}

// Each shot calls back as soon as the next may leave, and the last one when it has exploded.
bool ArcadeVezazezMode::ShotRandomBall(const Callback& onDone) {
    const int shots = std::max(m_currentMoves, 0);
    SetCurrentMoves(shots - 1);
    // The launch copies the colour of the ball at the cannon, so it has to come before that ball
    // is replaced.
    Ball* ball = LaunchMagicBall();
    SetCurrentBallMagicShoot();
    m_delegate->GetMyBall()->GetSprite()->setVisible(true);
    SetNextBallMagicShoots();

    const bool more = shots > 1;
    const auto explode = [this, ball, more, onDone] {
        ExplodeMagicBall(ball);
        if (!more) onDone();
    };
    // With 3 shots left, the first two call back after 0.1 seconds, while their own fuses still
    // burn. The third calls back after 0.1 + 0.5 seconds, so the level cannot end before its
    // explosion.
    ball->GetSprite()->run(After(shots > kSlowMagicShots ? 0.09f : 0.1f, [ball, more, onDone, explode] {
        if (more) onDone();
        ball->GetSprite()->run(After(kMagicFuseSeconds, explode));
    }));
    return more;
}

// The level ends with these shots, so their balls are never given back.
Ball* ArcadeVezazezMode::LaunchMagicBall() {
    const auto angle = static_cast<float>(random::below(20) - 10);
    const auto extraSpeed = static_cast<float>(random::below(6) - 3);
    Sprite* cannon = m_delegate->GetCannon();
    cannon->stopAllActions();
    cannon->setRotation(angle);
    PlaySound(Files().GetShootingSound());
    const Ball* current = m_delegate->GetMyBall();
    current->GetSprite()->stopAllActions();

    Ball* ball = BorrowBalls(1).front();
    TrackableSprite* sprite = ball->GetSprite();
    ball->SetColor(current->GetColor());
    ball->updateSprite();
    sprite->stopAllActions();
    sprite->setPosition(ToBoard(current->GetPosition()));
    sprite->SetUsePhysics(true);
    ball->GetBody()->SetType(b2_dynamicBody);
    // Box2D ignores a velocity given to a static body, so the type is set first. Draws of 15 and 5
    // give an angle of 5 and an extra speed of 2, hence a velocity of (0.25, 7.2).
    ball->GetBody()->SetLinearVelocity({angle / 20, extraSpeed / 10 + 7});

    m_delegate->GetMotionStreak()->run(follow(sprite));
    RecoilCannon();
    return ball;
}

void ArcadeVezazezMode::ExplodeMagicBall(Ball* ball) {
    PlaySound(Files().GetPowerupBombSound());
    ResetMotionStreak();
    ball->runScoreAnimation(Tuning().GetMagicShootScore());
    AddScore(Tuning().GetMagicShootScore());
    // The label is off because the magic score has already been shown and added. Both callbacks
    // are empty, since the caller carries the sequence on.
    RemoveBall(ball, GetFirstExplodeAnim(Ball::GetColor(ball)), delay(kPopBeat), DoNothing, DoNothing, false);
}
