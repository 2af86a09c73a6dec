/*
 * Judges the running game by rules that hold whatever was tapped. checkNow() reads stored values
 * and is cheap enough for every turn, while checkAtRest() lets the game run on until it is still
 * and then compares what is open with what is locked. The first broken rule is returned as the
 * problem. Progress is compared with what earlier calls saw, so one Watchdog must serve the whole
 * run.
 */
#include "tools/dev/monkey/Watchdog.h"

#include "Classes/foundation/economy/Boost.h"
#include "Classes/foundation/economy/Wallet.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/foundation/widgets/DefaultBubbleMenuItem.h"
#include "Classes/level_screen/ArcadeLevelLayer.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/map/LevelsMapLayer.h"
#include "engine/core/Log.h"
#include "tools/dev/GameState.h"
#include "tools/dev/bot/Bot.h"
#include "tools/dev/bot/Invariants.h"

namespace {

// Longer than any gap between two steps of an animation, or than a gift stays.
constexpr float kQuietSeconds = 4;

}  // namespace

Problem Watchdog::checkNow() {
    if (engine::log::errorCount() > 0) return "the game logged an error";
    if (Wallet::getInstance()->GetCoinsCount() < 0) return "the coins are negative";
    for (const BoostTypes kind : {BoostTypes::Bomb, BoostTypes::Fireball, BoostTypes::Sniper}) {
        Boost boost(kind);
        boost.Load();
        if (boost.GetCount() < 0) return "a boost's count is negative";
    }
    const FBUserDefault& player = *FBUserDefault::getInstance();
    const int won = LevelsFactory::getInstance()->GetGreatestLevel();
    // A new player or a new reset count gets an entry of 0, so a wanted reset is not taken for a
    // loss.
    int& seen = m_progress[{player.getUser(), player.getIntegerForKey(FBUserDefault::kResetCounterKey)}];
    // Stores the new value and compares it with the old one: 5 after 7 is a loss, 7 after 7 is
    // not.
    return won < std::exchange(seen, won) ? "progress was lost" : Problem();
}

Problem Watchdog::checkAtRest(Simulation& game) {
    // Rest may be only a gap between two steps. If anything stirs within the quiet time, the wait
    // starts over; only a full quiet stretch ends the loop.
    do {
        if (!game.waitUntil(isAtRest)) return "the input is left locked";
    } while (game.waitUntil([] { return !isAtRest(); }, kQuietSeconds));

    const bool popupOpen = BasePopUp::GetTopOpen() != nullptr;
    // The map has to be locked exactly when a popup is open, so a mismatch either way is a fault.
    if (const auto* map = LevelsMapLayer::Live(); map && map->IsLocked() != popupOpen) {
        return popupOpen ? "the map is live under a popup" : "the map is locked with nothing open";
    }
    ArcadeLevelLayer* level = runningLevel();
    // A popup or menu over the level may rightly switch its controls off, so the checks below
    // apply only without one.
    if (!level || popupOpen || level->IsMenuOpen()) return std::nullopt;
    // The level after the greatest one won is open too: with 10 won, level 11 is allowed and 12 is
    // not.
    if (level->GetLevelNumber() > LevelsFactory::getInstance()->GetGreatestLevel() + 1) return "a locked level is open";
    if (!level->GetPauseButton()->isEnabled()) return "the pause button is off with nothing open";
    return Invariants(*level).checkAtRest({});
}
