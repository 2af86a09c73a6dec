// What the wheel can give: the table, the odds, the grants and the pictures.
#include "Classes/effects/ParticlePresets.h"
#include "Classes/foundation/economy/Boost.h"
#include "Classes/foundation/economy/Wallet.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/online/ZivarevEvorir.h"
#include "Classes/online/wheel/DailySpin.h"
#include "Classes/online/wheel/SpinPopup.h"
#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/Store.h"

using namespace engine;
using enum ESpinPrizes;

namespace {

// In the order of ESpinPrizes.
// clang-format off
constexpr SpinPrize kPrizes[] = {
    // text                  sheet  boost                   boosts  coins
    {"Nothing...",             -1, BoostTypes::None,           0,    0},
    {"Explosive Cotton Candy",  0, BoostTypes::Bomb,           3,    0},
    {"Magic bubbles",           8, BoostTypes::MagicBubbles,   1,    0},
    {"Soap Bubble",             1, BoostTypes::Sniper,         3,    0},
    {"Fireball",                2, BoostTypes::Fireball,       1,    0},
    {"Rainbow bubbles",         8, BoostTypes::RainbowBubbles, 1,    0},
    {"Full life bar",           8, BoostTypes::None,           0,    0},
    {"3 Coins",                 4, BoostTypes::None,           0,    3},
    {"9 Coins",                 5, BoostTypes::None,           0,    9},
    {"20 Coins",                6, BoostTypes::None,           0,   20},
    {"150 Coins",               7, BoostTypes::None,           0,  150},
    {"1000 Coins",              8, BoostTypes::None,           0, 1000},
};
// clang-format on

constexpr ESpinPrizes kBoostPrizes[] = {CottonCandy, Fireball, SoapBubble};

// Each is tried in turn, with a chance of one in so many.
constexpr std::pair<ESpinPrizes, int> kJackpots[] = {{Coins20, 100}, {Coins150, 4000}, {Coins1000, 200000}};

constexpr float kFullLife = 100;
constexpr const char* kBoostBackground = "boost_bg.png";

// Layers within a holder. They decide what covers what, whatever the order of adding.
enum PictureZ { kBehindZ = 1, kPictureZ = 2, kGlowZ = 3 };

// `share` is the sprite's height as a share of the holder's.
Sprite& addPicture(const Widget& holder, std::string_view name, float share, PictureZ z = kPictureZ) {
    const auto sprite = Sprite::create(name);
    // Height alone sets the scale, and the proportions are kept. A share of 0.6 in a holder 100
    // high scales a sprite 200 high by 0.3.
    sprite->setScale(share * holder.contentSize().height / sprite->contentSize().height);
    holder.renderer()->addChild(sprite, z);
    return *sprite;
}

void addMagicBubble(const Widget& holder) {
    addPicture(holder, kBoostBackground, 1, kBehindZ);
    const Sprite& bubble = addPicture(holder, "red.png", 0.6f);

    const auto aura = Sprite::create(SharedFiles::getInstance()->GetBubbleAuraImage());
    aura->setScale(bubble.scale() * 0.9f);
    aura->setOpacity(180);
    aura->run(forever(rotateBy(0.000005f, 1)));
    // Growing by 1.1 and shrinking by 1 / 1.1 cancel out, so the pulse returns to the same size
    // each time.
    aura->run(forever(sequence(scaleBy(1, 1.1f), scaleBy(1, 1 / 1.1f))));
    holder.renderer()->addChild(aura, kGlowZ);

    // The bounding box includes the scale set by addPicture, so the stars fit the bubble as it is
    // shown. A width of 100 gives stars of 20 on a radius of 30. Start and end values are equal,
    // so neither changes during a star's life.
    const float width = bubble.boundingBox().width;
    const auto stars = circ_stars::createGenerated();
    ParticleSettings& settings = stars->settings();
    settings.startSize.value = settings.endSize.value = width / 5;
    settings.startRadius.value = settings.endRadius.value = width / 2 * 0.6f;
    settings.duration = ParticleSettings::kEndless;
    stars->setPosition({0, 0});
    holder.renderer()->addChild(stars, kGlowZ);
}

}  // namespace

const SpinPrize& DescribePrize(ESpinPrizes prize) {
    // The enum's value is the row number: Coins9 is 8 and finds the row of "9 Coins". A new prize
    // therefore needs its row at the same place in the table. The index is not checked here;
    // OwedPrize checks numbers that come from storage.
    return kPrizes[static_cast<int>(prize)];
}

ESpinPrizes SpinPopup::getWinningPrize() {
    const bool triesCoins = random::below(10) <= 7;
    if (triesCoins) {
        const int percentile = random::below(100);
        if (percentile >= 30) return Coins3;
        if (percentile >= 5) return Coins9;
        for (const auto& [prize, oneIn] : kJackpots) {
            // Any single value below oneIn would do; 1 is just the one that wins.
            if (random::below(oneIn) == 1) return prize;
        }
    }
    return kBoostPrizes[random::below(std::size(kBoostPrizes))];
}

void SpinPopup::providePrize(ESpinPrizes prize) {
    HandOver(prize, m_listener);
}

void SpinPopup::HandOverOwedPrize(ICountChanged* listener) {
    const ESpinPrizes owed = daily_spin::OwedPrize();
    // Without a login the debt stays in storage, to be tried again on a later call.
    if (owed != Nothing && ZivarevEvorir::getInstance()->IsLoggedIn()) HandOver(owed, listener);
}

// Both ways of paying end here, from the open wheel and from HandOverOwedPrize, so the debt is
// cleared in either case. Nothing has no coins and no boosts in its row, so for it only the debt
// is cleared.
void SpinPopup::HandOver(ESpinPrizes prize, ICountChanged* listener) {
    // The prize and the end of the debt are stored together.
    Store::Batch together(store());
    daily_spin::SetOwedPrize(Nothing);
    const SpinPrize& content = DescribePrize(prize);
    if (content.coins > 0) Wallet::getInstance()->FoundCoins(content.coins, "DailySpin");
    if (content.boosts > 0) Boost::AddToStock(content.boost, content.boosts, listener);
    // The row of FullLife holds no coins or boosts, so it has a branch of its own. The level is
    // set to full, not raised by an amount.
    if (prize == FullLife) {
        FBUserDefault::getInstance()->setFloatForKey(FBUserDefault::kLifeLevelKey, kFullLife);
        FBUserDefault::getInstance()->flush();
    }
}

void SpinPopup::setPopupImage(ESpinPrizes prize, BasePopUp& popup, std::string_view widgetName) {
    // The holder keeps the picture it had.
    if (prize == Nothing) return;
    const Widget& holder = *popup.widget(widgetName);
    holder.renderer()->removeAllChildren();

    const BoostTypes boost = DescribePrize(prize).boost;
    switch (prize) {
        case CottonCandy:
        case SoapBubble:
        case Fireball: addPicture(holder, SharedFiles::getInstance()->GetBoostImage(boost), 1); break;
        case RainbowBubbles:
            addPicture(holder, SharedFiles::getInstance()->GetBoostImage(boost), 0.7f);
            // Added second but drawn behind, because its layer is lower.
            addPicture(holder, kBoostBackground, 1, kBehindZ);
            break;
        case MagicBubbles: addMagicBubble(holder); break;
        case FullLife: addPicture(holder, "lives_heart.png", 0.6f); break;
        // The coin prizes share one picture, whatever their amount.
        default: addPicture(holder, "CoinsPrezent.png", 0.9f);
    }
}
