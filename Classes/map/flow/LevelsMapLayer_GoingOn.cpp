/*
 * Leads the player from the closed result popup to the next level. NextPopupClosed builds a chain
 * of continuations that ends in WalkOn; the bear then walks to the next level or to a world's
 * gate, and HatMoved opens the pre-level popup or the end of the world. The steps share m_result:
 * its played level serves as the next level's index, and its first-win flag must survive until
 * HatMoved clears it. GoOnAfter keeps the map locked during the waits.
 */
#include <algorithm>

#include "Classes/effects/ParticlePresets.h"
#include "Classes/foundation/bridges/Achievements.h"
#include "Classes/foundation/bridges/GooglePlayServices.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/shared/Sound.h"
#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/foundation/widgets/DefaultBubbleMenuItem.h"
#include "Classes/levels/LevelCase.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/map/MapConstants.h"
#include "Classes/map/MapEffects.h"
#include "engine/actions/Actions.h"

using namespace engine;
using namespace world_map;

namespace {

constexpr int kEndOfTutorialLevel = 5;
constexpr float kStarGrowTime = 0.3f;
constexpr float kPauseBeforeUnlock = 0.3f;
constexpr float kPauseAfterUnlock = 0.8f;
constexpr int kUnlockEffectZ = LevelCase::kLevelCount + 1;

}  // namespace

void LevelsMapLayer::NextLevelClicked() {
    // The button is disabled only if the popup accepts the close, so a refused click can be
    // repeated.
    if (m_result.popup->Close([this] { NextPopupClosed(); })) m_result.popup->widget("next_btn")->setEnabled(false);
}

// The player sees, in this order and as far as each applies: the level's stars, a quest prize, the rating prompt, and
// the walk.
void LevelsMapLayer::NextPopupClosed() {
    const int level = m_result.playedLevel;
    // After the very last level this is one past the catalogue; HatMoved limits it again.
    LevelsFactory::getInstance()->SetCurrentLevel(level + 1);
    if (level == kEndOfTutorialLevel) Achievements::getInstance()->publishAchievement(EAchievementType::END_TUTORIAL);

    // The chain is built from its end: each step captures a copy of the `next` before it and calls
    // or passes that on. With both extras the order becomes prize, rating, walk.
    Continuation next = [this] { WalkOn(); };
    // TakeRatingOffer is asked only after a first win, because && stops at the first false.
    if (m_result.firstWin && TakeRatingOffer(level)) next = [this, next] { OpenRatePopup(next); };
    // The prize is read once here and carried by value; the wallet receives it when this step
    // runs, not when the popup closes.
    if (const int prize = GooglePlayServices::getInstance()->getCompetedQuestsPrize(); prize > 0) {
        next = [this, next, prize] {
            OpenBoostUnlockPopup(PopupGift::None, next, kNoTicketWorld, 1, prize);
            Wallet::getInstance()->FoundCoins(prize, "QuestCompeted");
        };
    }
    GoOnAfter(RegrowStars(level), std::move(next));
}

// Answers a wait as long as the growing takes. It runs on the map, because a reload takes the stars away.
Action LevelsMapLayer::RegrowStars(int level) {
    // Stars grow one after another: three of them start at 0, 0.3 and 0.6 seconds and the wait is
    // 0.9. A missing star takes no time, and with none the wait is 0.
    float elapsed = 0;
    for (int i = 0; i < kStarsPerLevel; ++i) {
        Node* star = m_road.stars->childByTag(StarTag(level - 1, i));
        if (!star) continue;
        // The target scale is read before the next line sets the star to 0.
        star->run(sequence(delay(elapsed), scaleTo(kStarGrowTime, star->scale())));
        star->setScale(0);
        elapsed += kStarGrowTime;
    }
    return delay(elapsed);
}

void LevelsMapLayer::WalkOn() {
    const int played = m_result.playedLevel;
    // Level positions are indexed from 0, so the played level's number points at the level after
    // it: 7 leads to level 8.
    const Point destination =
        EndsLastOpenedWorld(played)
            ? GetHatPos(LevelsFactory::getInstance()->GetLastOpenedWorld(), m_road.gatePositions, true)
            : GetHatPos(played, m_road.levelPositions, true);
    const auto animation = m_result.firstWin ? EBearAnimation::JumpAndWalk : EBearAnimation::Walk;
    // Only a first win collects a pile on the way. The pile's index goes along with the walk, and
    // the gift popup then continues with HatMoved.
    if (m_result.firstWin && m_coins.piles.contains(played)) {
        MoveTeddyTo(
            destination, animation, [this] { findCoinsOnMap(); }, false, played);
    } else {
        MoveTeddyTo(
            destination, animation, [this] { HatMoved(); }, false, kNoCoinLevel);
    }
}

void LevelsMapLayer::HatMoved() {
    const auto* progress = LevelsFactory::getInstance();
    if (EndsLastOpenedWorld(m_result.playedLevel)) {
        EndWorldClicked(progress->GetLastOpenedWorld() + 1);
    } else {
        // After the last level the current one is kLevelCount + 1, so the last level is offered
        // again.
        const int level = std::min(progress->GetCurrentLevel(), LevelCase::kLevelCount);
        const auto unlock = call([this, index = m_result.playedLevel] { PlayUnlockEffect(index); });
        // A new level waits 0.3 seconds, plays its unlock effect and waits 0.8 more; a known one
        // continues without a pause.
        GoOnAfter(IsNextLevelNew() ? sequence(delay(kPauseBeforeUnlock), unlock, delay(kPauseAfterUnlock)) : delay(0),
                  [this, level] { OpenPreLevelCommon(level); });
    }
    // Cleared last, since WalkOn needed the first-win flag to choose the animation and the coins.
    m_result.won = false;
    m_result.firstWin = false;
}

void LevelsMapLayer::PlayUnlockEffect(int index) {
    UpdateMenuItemForLevel(index, OpenLevelIndex());
    PlaySound(SharedFiles::getInstance()->GetLevelUnlockedSound());

    // The type is spelled out because the braced list in the loop below needs both elements to
    // have the same type.
    const Ref<ParticleSystem> smoke = burn_anim::createGenerated();
    smoke->setAutoRemove(true);
    smoke->settings().life.value *= 3;
    for (const auto& effect : {StarSparks(), smoke}) {
        effect->setScale(effect->scale() * 1.2f);
        // `index` counts from 0 and GetLevelButton from 1.
        effect->setPosition(GetLevelButton(index + 1)->position());
        m_ground.container->addChild(effect, kUnlockEffectZ);
    }
    setLevelAura();
}
