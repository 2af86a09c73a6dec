// Using, cancelling and buying boosts.
#include "Classes/foundation/bridges/Achievements.h"
#include "Classes/foundation/bridges/Analytics.h"
#include "Classes/level_screen/arcade/ArcadeCommon.h"
#include "Classes/level_screen/shop/PurchaseBoostPopup.h"
#include "engine/storage/Store.h"

using namespace engine;
using namespace level_screen;

namespace {

constexpr int kBubblesForAchievement = 10;

// The three boosts of the row.
struct BoostFacts {
    BoostTypes kind;
    const char* analyticsLabel;
    const char* unlockTitle;
    const char* unlockKey;
    EAchievementType unlockAchievement;
};

// clang-format off
constexpr BoostFacts kBoostFacts[] = {
    {BoostTypes::Bomb,     "bomb",     "Explosive Cotton Candy!", "BombUnlocked",     EAchievementType{107}},
    {BoostTypes::Fireball, "fireball", "Dragon's fire bubble!",   "FireBallUnlocked", EAchievementType::UNLOCK_FIREBALL},
    {BoostTypes::Sniper,   "sniper",   "Super soap bubble!",      "SniperUnlocked",   EAchievementType::UNLOCK_SNIPER},
};
// clang-format on

const BoostFacts* FactsOf(BoostTypes kind) {
    const auto* facts = std::ranges::find(kBoostFacts, kind, &BoostFacts::kind);
    return facts == std::end(kBoostFacts) ? nullptr : facts;
}

EPurchaseProduct ProductOf(BoostTypes kind) {
    switch (kind) {
        case BoostTypes::Bomb: return EPurchaseProduct::Cotton;
        case BoostTypes::Fireball: return EPurchaseProduct::Fireball;
        case BoostTypes::Sniper: return EPurchaseProduct::Sniper;
        case BoostTypes::MagicBubbles: return EPurchaseProduct::Magic;
        case BoostTypes::RainbowBubbles: return EPurchaseProduct::Multicolor;
        default: return EPurchaseProduct::ExtraTime;
    }
}

}  // namespace

void ArcadeLevelLayer::OnBoostClicked(Node* sender, bool again) {
    if (!again) m_lastBoostItem = sender;
    const BoostTypes kind{m_lastBoostItem->tag()};
    const bool inStock = m_boostHud.at(kind).boost->GetCount() > 0;
    if (inStock || (!again && IsLanternLit(kind))) return UseBoost(kind);
    if (!again) OpenBoostShop(kind);
}

// A lantern's boost cannot be cancelled, since cancelling adds one to the stock. One from the stock leaves it in the
// same change of the store that notes it as armed, so that it comes back however the game ends before it is fired.
void ArcadeLevelLayer::UseBoost(BoostTypes kind) {
    const bool free = IsLanternLit(kind);
    const Store::Batch change(store());
    if (ArmBoost(kind, free)) {
        if (free) {
            LanternUpCommon(kind, false);
        } else {
            ShowCancelInsteadOfRow(true);
            Boost::NoteArmed(kind);
        }
    }
    if (const BoostFacts* facts = FactsOf(kind)) {
        Analytics::getInstance()->trackEvent("boosts", fmt::format("use_{}", m_levelNumber), facts->analyticsLabel);
    }
}

bool ArcadeLevelLayer::ArmBoost(BoostTypes kind, bool free) {
    switch (kind) {
        case BoostTypes::Bomb: return m_arcadeMode->setBomb(free);
        case BoostTypes::Fireball: return m_arcadeMode->setFireBall(free);
        case BoostTypes::Sniper: return m_arcadeMode->setSniper(free);
        case BoostTypes::Multicolor: return m_arcadeMode->setMulticolor(free);
        case BoostTypes::SuperBomb: return m_arcadeMode->setSuperBomb(free);
        case BoostTypes::Armageddon:
            // It goes off at once, and leaves nothing armed.
            m_arcadeMode->armaggedon();
            return false;
        default: return false;
    }
}

bool ArcadeLevelLayer::IsBoostArmed(BoostTypes kind) const {
    return m_arcadeMode->GetCurrentBoost() == kind;
}

void ArcadeLevelLayer::CancelBoost() {
    if (!m_cancelBoostMenu->isEnabled()) return;
    const Store::Batch change(store());
    m_arcadeMode->cancelActiveBoost();
    HideCancelBoost();
}

void ArcadeLevelLayer::DoSwap() {
    m_arcadeMode->swap();
}

void ArcadeLevelLayer::OpenBoostShop(BoostTypes kind) {
    // The server's answer may come after the popup, or even the screen, has gone.
    const auto bought = [screen = Weak(this)](int product) {
        if (const auto self = screen.lock()) self->BuyBoost(product);
    };
    m_boostPopup = PurchaseBoostPopup::Create(
        this, PopupDirection::Horizontal, ProductOf(kind), [this] { BuyBoostClosed(); }, bought, "level",
        &m_boostPopup);
    m_boostPopup->Open();
    RefreshControls();
}

// The wallet has put the purchase into the store. The popup closes itself.
void ArcadeLevelLayer::BuyBoost(int) {
    for (const auto& [kind, hud] : m_boostHud) hud.boost->Load();
}

void ArcadeLevelLayer::BuyBoostClosed() {
    RefreshControls();
    OnBoostClicked(nullptr, true);
}

// The banners lead up to a lantern, so they rest while it is lit.
void ArcadeLevelLayer::DrawCombo(int bubblesCutLoose) {
    if (HasBombLantern()) return;
    LevelLayer::DrawCombo(bubblesCutLoose);
    if (bubblesCutLoose >= kBubblesForAchievement) Achievements::getInstance()->publishBubbleDrop(GetShotsLeft());
}

void ArcadeLevelLayer::DrawBurstSequence(int count) {
    if (!HasFireballLantern()) LevelLayer::DrawBurstSequence(count);
}

void ArcadeLevelLayer::BallFired() {
    LevelLayer::BallFired();
    if (IsBoostArmed(BoostTypes::Fireball)) m_dragonLanding->animation().play(kDragonShooting);
}

void ArcadeLevelLayer::OpenBoostUnlockPopupInLevel(BoostTypes kind, const Callback& onPlay) {
    const BoostFacts* facts = FactsOf(kind);
    if (!facts) return;
    store().writeBool(facts->unlockKey, true);
    store().flush();
    Achievements::getInstance()->publishAchievement(facts->unlockAchievement);

    const auto popup = BasePopUp::CreateCentral(this, "boosts.json", "play_btn", onPlay, nullptr, true, true, true);
    SpinShine(*popup);
    ShowFitted(popup->widget("boost_img"), Assets().GetBoostImage(kind));
    for (const char* label : {"text_front", "text_back"}) popup->widget<Text>(label)->setText(facts->unlockTitle);
    PlaySound(Assets().GetBoostUnlockedSound());
    popup->Open();
}
