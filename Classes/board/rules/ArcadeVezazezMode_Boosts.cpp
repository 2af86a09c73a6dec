// The life of a boost: arming, cancelling, landing and the end of its turn. Also the two that are not shots.

#include <algorithm>

#include "Classes/board/rules/ArcadeVezazezMode.h"
#include "Classes/board/rules/RulesCommon.h"
#include "Classes/foundation/bridges/Orvello.h"
#include "Classes/foundation/economy/Boost.h"

using namespace engine;
using namespace rules;

namespace {

// The cannon returns to this frame both when a boost is cancelled and when one lands.
constexpr const char* kRegularCannon = "cannon_reg.png";

// The last two fields are member function pointers, called on Files() when a name is needed.
// Armageddon is not armed through SetCommon, so its null cannon frame and target are not read
// there.
struct BoostLook {
    BoostTypes kind;
    const char* cannonFrame;
    const char* ballFrame;
    const char* (SharedFiles::*target)() const;
    const char* (SharedFiles::*landingSound)() const;
};

// clang-format off
using Names = SharedFiles;
constexpr BoostLook kBoostLooks[] = {
    {BoostTypes::Bomb,       "cannon_bomb.png",       "bomb.png",       &Names::GetTargetImage,       &Names::GetCottonExplodeSound},
    {BoostTypes::Fireball,   "cannon_fireball.png",   "fireball.png",   &Names::GetTargetImage,       &Names::GetFireBallSound},
    {BoostTypes::Sniper,     "cannon_sniper.png",     "none.png",       &Names::GetTargetSniperImage, &Names::GetSniperShotSound},
    {BoostTypes::Multicolor, "cannon_multicolor.png", "multicolor.png", &Names::GetTargetImage,       &Names::GetMulticolorExplodeSound},
    {BoostTypes::Armageddon, nullptr,                 nullptr,          nullptr,                      &Names::GetArmaggedonSound},
    {BoostTypes::SuperBomb,  "cannon_bomb.png",       "bomb.png",       &Names::GetTargetImage,       &Names::GetSuperBombExplodeSound},
};
// clang-format on

// The kind must be one of the table's.
const BoostLook& LookOf(BoostTypes kind) {
    return *std::ranges::find(kBoostLooks, kind, &BoostLook::kind);
}

// The sign of the change picks the label and the amount is reported without it: -1 becomes
// "Decrease" and 1.
void ChangeStock(Boost& record, int change, const char* reason) {
    Orvello::getInstance()->ReportCustomInventory(change > 0 ? "Increase" : "Decrease", std::abs(change),
                                                  static_cast<int>(record.GetType()), reason);
    record.SetCount(record.GetCount() + change);
}

// A tenth of the board's colours, as long as there are cells enough to hit.
int ArmageddonSize(const BoardProtocol& board) {
    int total = 0;
    // This relies on the breakable codes following one another from kColorDarkBlue, as the first
    // unbreakable code ends the loop.
    for (int code = kColorDarkBlue; IsBreakableColor(code); ++code) total += board.GetTotalVezazez(code);
    const auto breakable = std::ranges::count_if(board.GetAllBubbles(),
                                                 [](const Ball* ball) { return IsBreakableColor(ball->GetColor()); });
    // The cast cuts off the fraction: a total of 45 gives 43 * 0.1, so 4, while 11 or less gives 0
    // and armaggedon refuses. The cap keeps its drawing loop from seeking more different bubbles
    // than there are.
    return std::min(static_cast<int>(static_cast<float>(total - 2) * 0.1f), static_cast<int>(breakable));
}

}  // namespace

Boost* ArcadeVezazezMode::RecordOf(BoostTypes kind) const {
    const auto record = m_boosts.find(kind);
    return record == m_boosts.end() ? nullptr : record->second;
}

bool ArcadeVezazezMode::SetCommon(BoostTypes kind, bool free) {
    Boost* record = RecordOf(kind);
    // Even a free boost needs a record, though its count may be zero.
    if (!record || IsBoostArmed() || m_ifTouched || m_ifClose || (!free && record->GetCount() <= 0)) return false;
    // The stock pays on arming, not on firing, which is why a cancel has to give one back.
    if (!free) ChangeStock(*record, -1, "LevelUse");

    const BoostLook& look = LookOf(kind);
    SetCurrentBoost(kind);
    SetBoostSprite(m_delegate->GetBoostBall()->GetSprite(), kind);
    SwitchCannon(look.cannonFrame);
    // This must follow SwitchCannon, which puts the ordinary target back whenever the sniper is
    // the current boost.
    SwitchEyesight((Files().*look.target)());
    ShowArmingFlash(*m_delegate->GetBoostBall());
    return true;
}

void ArcadeVezazezMode::SetBoostSprite(Sprite* sprite, BoostTypes kind) {
    if (const char* frame = LookOf(kind).ballFrame) sprite->setFrame(frame);
}

bool ArcadeVezazezMode::cancelActiveBoost() {
    if (!IsBoostArmed()) return false;
    // The boost is cleared only after this call, because SwitchCannon must still see a sniper to
    // restore the ordinary target.
    SwitchCannon(kRegularCannon);
    if (Boost* record = RecordOf(m_currentBoost)) ChangeStock(*record, 1, "LevelUseCancel");
    SetCurrentBoost(BoostTypes::None);
    return true;
}

// The screen reports a change once for every animation that is part of it. Only the first report counts: by the time
// of a later one, the lock may be on for a new shot.
void ArcadeVezazezMode::SwitchCannon(const std::string& frameName) {
    if (m_currentBoost == BoostTypes::Sniper) SwitchEyesight(Files().GetTargetImage());
    m_ifTouched = true;
    m_scene->HideCancelBoost();
    // Each change takes a new number. If this one is 5, its first report finds 5 and moves the
    // counter to 6, so its later reports no longer match. A newer change outdates it in the same
    // way.
    m_delegate->SwitchCannon(frameName, [this, change = ++m_cannonChanges] {
        if (change != m_cannonChanges) return;
        ++m_cannonChanges;
        if (m_boostTurn == BoostTurn::Resolving) {
            m_boostTurn = BoostTurn::CannonIsBack;
        } else {
            OnCurrentBallEnds();
        }
    });
}

void ArcadeVezazezMode::LandBoost() {
    // Set before the cannon is switched, so that its report is counted towards this turn whenever
    // it comes.
    m_boostTurn = BoostTurn::Resolving;
    ResetMotionStreak();
    SwitchCannon(kRegularCannon);
    PlaySound((Files().*LookOf(m_currentBoost).landingSound)());
    if (m_currentBoost != BoostTypes::Fireball) {
        m_popIndex = 0;
        // The current boost must still be set here, since RemoveBalls chooses the way of popping
        // by it.
        RemoveBalls();
    } else if (Ball* fireball = std::exchange(m_fireballBall, nullptr)) {
        // It has done its popping on the way.
        fireball->GetSprite()->setX(static_cast<float>(-BallWidth()));
        m_delegate->ReleaseBallToFall(fireball);
    }
    m_delegate->SetTargetVisibility(false);
}

void ArcadeVezazezMode::EndBoostTurn() {
    // If the cannon is still changing, the state goes back to None and the cannon's own report
    // then ends the turn. Without a boost turn nothing happens.
    if (std::exchange(m_boostTurn, BoostTurn::None) == BoostTurn::CannonIsBack) OnCurrentBallEnds();
}

bool ArcadeVezazezMode::armaggedon() {
    Boost* record = RecordOf(BoostTypes::Armageddon);
    const int size = ArmageddonSize(*m_delegate);
    if (m_ifTouched || IsBoostArmed() || !record || record->GetCount() <= 0 || size <= 0) return false;

    m_ifTouched = true;
    record->SetCount(record->GetCount() - 1);
    SetCurrentBoost(BoostTypes::Armageddon);
    ForgetLastShot();
    // Repeated and unbreakable draws are discarded, so this may take more draws than there are
    // bubbles to gather.
    while (GroupSize() < size) {
        Ball* ball = m_delegate->GetRandomBubble();
        if (IsBreakableColor(ball->GetColor()) && !IsInGroup(ball)) m_matchGroup.push_back(ball);
    }
    // No ball flies, so the end of the flight is announced directly.
    OnBallPathAnimationFinished();
    return true;
}

bool ArcadeVezazezMode::swap() {
    if (m_ifTouched || IsBoostArmed()) return false;
    m_ifTouched = true;
    // The answer is given before the balls change. The lock set above covers this delay and the
    // growing that follows.
    m_delegate->GetNextBall()->GetSprite()->run(After(0.15f, [this] { ExchangeBalls(); }));
    return true;
}

void ArcadeVezazezMode::ExchangeBalls() {
    constexpr float kSquash = 0.7f;
    constexpr float kGrowSeconds = 0.1f;
    PlaySound(Files().GetBallApearSound());
    Ball* current = m_delegate->GetMyBall();
    Ball* next = m_delegate->GetNextBall();
    const int color = next->GetColor();
    const int secondaryColor = next->GetSecondaryColor();
    // The next ball's look is saved before copyVisualFrom overwrites it, and the Ref keeps the
    // frame alive meanwhile.
    const Ref<SpriteFrame> frame = next->GetSprite()->frame();

    next->copyVisualFrom(current, true);
    next->runScaleAnimation(kSquash, kGrowSeconds);

    current->SetColor(color);
    current->SetSecondaryColor(secondaryColor);
    current->GetSprite()->setFrame(frame);
    current->runScaleAnimation(kSquash, kGrowSeconds);
    current->GetSprite()->run(After(kGrowSeconds, [this] { OnCurrent1BallEnds(); }));
}
