// The level's limit and goal, the lanterns, and what they add to a turn.

#include "Classes/board/rules/ArcadeVezazezMode.h"

#include "Classes/board/attachments/DollsBubbleManager.h"
#include "Classes/board/rules/RulesCommon.h"
#include "Classes/foundation/bridges/Achievements.h"
#include "Classes/levels/LevelInitializer.h"

using namespace engine;
using namespace rules;

namespace {

// A level that is played for its score is won outright with so few colours left.
constexpr int kFewColors = 2;
// From this many popping shots in a row, each is reported for an achievement.
constexpr int kReportedBurst = 7;

}  // namespace

ArcadeVezazezMode::ArcadeVezazezMode(ArcadeVezazezModeProtocol* scene, BaseVezazezModeProtocol* delegate,
                                     LevelInitializer* level, std::map<BoostTypes, Boost*> boosts)
    : BaseVezazezMode(delegate, level),
      m_currentMoves(level->GetMaxMoves()),
      m_boosts(std::move(boosts)),
      m_scene(scene) {}

void ArcadeVezazezMode::SetCurrentTime(int seconds) {
    m_currentTime = seconds;
    m_scene->TimeChanged(seconds);
}

void ArcadeVezazezMode::SetCurrentMoves(int shots) {
    m_currentMoves = shots;
    m_scene->MovesChanged(shots);
}

void ArcadeVezazezMode::SetCurrentBoost(BoostTypes boost) {
    m_currentBoost = boost;
    if (!IsBoostArmed()) m_scene->HideCancelBoost();
}

int ArcadeVezazezMode::PopScore() const {
    return m_level->GetScorePerPop();
}

int ArcadeVezazezMode::FallScore() const {
    return m_level->GetScorePerFall();
}

int ArcadeVezazezMode::CheckWinLocal() const {
    return IsGoalReached() ? kGoalReached : kGoalOpen;
}

bool ArcadeVezazezMode::IsGoalReached() const {
    switch (m_level->GetLevelGoal()) {
        case LevelGoal::ReachScore:
            return RemainingColors() <= kFewColors || (m_score >= m_level->GetReachScore() && IsLimitUsedUp());
        case LevelGoal::PopAll: return CheckIfLowInitRows().plain == 0;
        case LevelGoal::UnwrapAll: return m_delegate->GetAllIce().empty();
        case LevelGoal::ClearColor: return m_delegate->GetTotalVezazez(m_level->GetClearColor()) == 0;
        case LevelGoal::FreeDolls: return m_delegate->GetDollsBubbleManager()->getAllDolls() == 0;
    }
    return false;
}

bool ArcadeVezazezMode::IsLimitUsedUp() const {
    switch (m_level->GetLevelMachanism()) {
        case LevelMachnism::Shots: return m_currentMoves <= 0;
        case LevelMachnism::Seconds: return m_currentTime >= m_level->GetTime();
        default: return false;
    }
}

// The goal comes before the limit, so the last shot can still win.
bool ArcadeVezazezMode::CheckGameEnd(bool apply) {
    if (m_ifClose) return false;
    const bool won = CheckWinLocal() == kGoalReached;
    if (!won && !IsLimitUsedUp()) return false;
    if (!apply) return true;

    if (won) {
        m_ifClose = true;
        m_ifTouched = true;
        m_cannonShotsWin = true;
        OnWin(WinStage::Start);
    } else {
        // The next ball may still be on its way to the cannon, and must not lift the lock when it gets there.
        m_ifBeforeClose = true;
        const bool byShots = m_level->GetLevelMachanism() == LevelMachnism::Shots;
        m_delegate->OnGameEnd(false, byShots ? EOnGameEndReason::OutOfShots : EOnGameEndReason::OutOfTime);
    }
    return true;
}

// A shot is counted when it lands, so one that is cancelled costs nothing.
void ArcadeVezazezMode::OnBallPathAnimationFinished() {
    if (m_level->GetLevelMachanism() == LevelMachnism::Shots && m_currentBoost != BoostTypes::Armageddon) {
        SetCurrentMoves(m_currentMoves - 1);
    }
    if (IsBoostArmed()) return LandBoost();
    CountBurst();
    BaseVezazezMode::OnBallPathAnimationFinished();
}

void ArcadeVezazezMode::CountBurst() {
    m_burstCount = GroupSize() >= kSmallestGroup ? m_burstCount + 1 : 0;
    m_delegate->DrawBurstSequence(m_burstCount);
    if (m_burstCount >= kReportedBurst) Achievements::getInstance()->publishFireball(m_currentMoves);
}

void ArcadeVezazezMode::NewTurn() {
    if (!IsBoostArmed() && GroupSize() < kSmallestGroup) SpreadSeeds();
    BaseVezazezMode::NewTurn();
    EndBoostTurn();
}

// A boost shot leaves the current and the next ball as they were.
void ArcadeVezazezMode::SetCurrentBall() {
    if (IsBoostArmed()) return m_delegate->GetBoostBall()->GetSprite()->setVisible(false);
    BaseVezazezMode::SetCurrentBall();
}

void ArcadeVezazezMode::SetNextBall() {
    if (!IsBoostArmed()) BaseVezazezMode::SetNextBall();
    SetCurrentBoost(BoostTypes::None);
}

// A doll in a multicolour bubble can outlast every plain colour. The cannon must not be left with blank balls then.
int ArcadeVezazezMode::DrawShooterColor() {
    const int color = BaseVezazezMode::DrawShooterColor();
    return color != kColorNone || IsGoalReached() ? color : DrawColorFromPool();
}

// At most one lantern lights in a turn. While one is lit, its count runs on.
void ArcadeVezazezMode::OnCurrentBallEnds() {
    BaseVezazezMode::OnCurrentBallEnds();
    if (m_burstCount >= Tuning().BurstSeqToFireball() && !m_scene->HasFireballLantern()) {
        if (!m_ifClose) {
            m_scene->FireballLantern();
            m_burstCount = 0;
            m_delegate->DrawBurstSequence(0);
        }
        PlaySound(Files().GetPowerupFireBallSound());
    } else if (m_droppedCount >= Tuning().ComboCountToBomb() && !m_scene->HasBombLantern()) {
        m_scene->BombLantern();
        PlaySound(Files().GetPowerupBombSound());
    }
    m_droppedCount = 0;
}
