/*
 * Puts piles of coins on the map's road and pays them out once the player reaches them. A stored
 * mark, the highest level index whose pile is gone, decides which piles are drawn, so
 * updateCoinsOnMap can run again at any time. A pile is collected either on entering the map or
 * during a walk; both go through DoCoinAnimation's timing into FlyCoins. The amounts stay known
 * after a pile has left the map, because the gift popup still needs them.
 */
#include "Classes/effects/ParticlePresets.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/foundation/shared/TextureFormat.h"
#include "Classes/foundation/widgets/DefaultBubbleMenuItem.h"
#include "Classes/levels/LevelCase.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/map/MapConstants.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Director.h"
#include "engine/storage/Store.h"

using namespace engine;
using namespace world_map;

namespace {

// Indices count from 0, so piles lie at 2, 7, 12 and so on, which are levels 3, 8 and 13.
constexpr int kFirstPileIndex = 2;
constexpr int kLevelsBetweenPiles = 5;
constexpr int kCoinsInPile = 5;

constexpr int kPileZ = 999;
constexpr int kFlyingPileZ = 9999999;

// The pile is as wide as the screen divided by `pilesAcross`.
Ref<Armature> CreatePile(float pilesAcross, Point position) {
    const TextureFormat format;
    auto pile = Armature::create("ZantoviCoins");
    // The test keeps an armature without a size from causing a division by zero. On a screen 900
    // wide, a pile 120 wide with `pilesAcross` 15 gets the scale 900 / 1800 = 0.5.
    if (const float width = pile->contentSize().width; width > 0) {
        pile->setScale(windowSize().width / (width * pilesAcross));
    }
    pile->setPosition(position);
    return pile;
}

}  // namespace

void LevelsMapLayer::ScatterCoins() {
    for (int index = kFirstPileIndex; index < LevelCase::kLevelCount; index += kLevelsBetweenPiles) {
        m_coins.amounts[index] = kCoinsInPile;
    }
    updateCoinsOnMap();
}

// The mark only ever rises here. With a greatest level of 8 it becomes at least 7, so the piles at
// 2 and 7 go and the one at 12 stays or is created.
void LevelsMapLayer::updateCoinsOnMap() {
    auto* user = FBUserDefault::getInstance();
    int mark = user->getIntegerForKey(kCoinMarkKey);
    if (const int passed = LevelsFactory::getInstance()->GetGreatestLevel() - 1; mark < passed) {
        mark = passed;
        user->setIntegerForKey(kCoinMarkKey, mark);
    }
    for (const auto& [index, amount] : m_coins.amounts) {
        if (index <= mark) {
            // TakePile erases from `piles`, not from `amounts`, so this loop's iterator stays
            // valid.
            TakePile(index);
        } else if (!m_coins.piles.contains(index)) {
            const auto pile = CreatePile(15, GetHatPos(index, m_road.levelPositions, false));
            pile->animation().play("Animation2");
            m_ground.container->addChild(pile, kPileZ);
            m_coins.piles[index] = pile;
        }
    }
}

// Takes a pile off the map and answers it, or null when there is none.
Ref<Armature> LevelsMapLayer::TakePile(int index) {
    // The extracted Ref keeps the armature alive after its parent lets go of it.
    const auto entry = m_coins.piles.extract(index);
    if (!entry) return nullptr;
    Ref<Armature> pile = entry.mapped();
    pile->removeFromParent();
    return pile;
}

void LevelsMapLayer::CollectCoinsOnEntry() {
    const int index = LevelsFactory::getInstance()->GetCurrentLevel() - 1;
    // The flag keeps IsAtRest false until FlyCoins lowers it again.
    m_coins.collectingOnEntry = m_coins.piles.contains(index);
    if (m_coins.collectingOnEntry) run(DoCoinAnimation(false, index, 2, 1));
}

// `fraction` is the share of the duration that the flight takes, in the middle of it.
Action LevelsMapLayer::DoCoinAnimation(bool onWalk, int index, float duration, float fraction) {
    // On entry (duration 2, fraction 1) the lead is 0, the pause 1 and the flight 0.9 seconds. On
    // a walk of 4 seconds with fraction 0.5 the lead and the pause are 1 each and the flight takes
    // 2.
    const float lead = (1 - fraction) * duration / 2;
    const float pause = !onWalk && fraction == 1 ? duration / 2 : lead;
    const float flight = fraction * (onWalk ? duration : 0.9f);
    return sequence(delay(lead), call([this] { ShowMenu(); }), delay(pause),
                    call([this, onWalk, index, flight] { FlyCoins(onWalk, index, flight); }));
}

void LevelsMapLayer::FlyCoins(bool onWalk, int index, float seconds) {
    const auto lying = TakePile(index);
    // The pile may have been taken while the delays ran; the entry flag must still fall, or the
    // map would never count as at rest.
    if (!lying) {
        if (!onWalk) m_coins.collectingOnEntry = false;
        return;
    }
    // Subtracting the band's origin turns a place on the scrolled ground into one on this layer.
    // The flying pile is 1/10 of the screen wide instead of 1/15.
    const auto pile = CreatePile(10, lying->position() - VisibleBand().origin());
    addChild(pile, kFlyingPileZ);

    // The scale is copied now, before the pile shrinks; the coin bar's place is read only when the
    // pile arrives.
    const auto burst = call([this, scale = pile->scale()] {
        const auto coins = coin_part::createGenerated();
        coins->setAutoRemove(true);
        coins->setPosition(m_topMenu.coinBar->parent()->localToWindow(m_topMenu.coinBar->position()));
        coins->setScale(scale * 2);
        addChild(coins, kFlyingPileZ - 1);
    });
    const auto collect = call([this, onWalk, index] {
        const int amount = m_coins.amounts[index];
        {
            // The pile leaves the map in the same change of the store that puts its coins in the wallet.
            const Store::Batch change(store());
            // Raising the mark to this index keeps updateCoinsOnMap from drawing the pile again.
            FBUserDefault::getInstance()->setIntegerForKey(kCoinMarkKey, index);
            Wallet::getInstance()->FoundCoins(amount, "Map");
        }
        // After a walk the gift popup comes from findCoinsOnMap, which WalkOn passes along as the
        // callback.
        if (onWalk) return;
        m_coins.collectingOnEntry = false;
        OpenBoostUnlockPopup(PopupGift::Coins, nullptr, kNoTicketWorld, -1, amount);
    });
    const Point counter(windowSize().width * 0.092f, windowSize().height * 0.92f);
    pile->run(
        sequence(easeOut(moveTo(seconds * 0.95f, counter), 4), burst, scaleTo(0.1f, 0.01f), collect, removeSelf()));
}

// The number of the level just played is also the index of the next one: after level 7 this finds
// the pile at index 7, on level 8. HatMoved runs only through the popup, so a missing amount would
// end the chain; WalkOn picks this path only when a pile lies there.
void LevelsMapLayer::findCoinsOnMap() {
    const auto amount = m_coins.amounts.find(m_result.playedLevel);
    if (amount == m_coins.amounts.end()) return;
    OpenBoostUnlockPopup(
        PopupGift::Coins, [this] { HatMoved(); }, kNoTicketWorld, -1, amount->second);
}
