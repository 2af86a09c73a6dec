/*
 * Reconciles the player's stored results with a record from the server. Impossible entries are
 * dropped first, and all entries if the record predates a reset here. Then either a newer reset is
 * adopted or the results the server lacks are collected, and last the remaining entries are
 * compared by score. The store and the wallet are written at once, while the upload and the redraw
 * are left to the caller through MergeOutcome.
 */
#include "Classes/map/social/ProgressMerge.h"

#include <set>

#include "Classes/foundation/economy/Wallet.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/levels/LevelCase.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/map/MapConstants.h"

namespace {

FBUserDefault& player() {
    return *FBUserDefault::getInstance();
}

buSLevelData storedResult(int index) {
    return {index, player().getLevelStars(index), player().getLevelScore(index)};
}

// The world slot is no level: its score is held against the number of gates, and its stars are not
// looked at.
bool isImpossible(const buSLevelData& entry) {
    if (entry.level == FBUserDefault::kWorldSlot) return entry.score < 0 || entry.score > world_map::kGateCount;
    const bool isLevel = entry.level >= 0 && entry.level < LevelCase::kLevelCount;
    return !isLevel || entry.stars < 0 || entry.stars > world_map::kStarsPerLevel;
}

void offerResultsMissingFrom(const std::vector<buSLevelData>& serverLevels, MergeOutcome& outcome) {
    std::set<int> known;
    for (const buSLevelData& entry : serverLevels) known.insert(entry.level);
    const int finished = LevelsFactory::getInstance()->GetGreatestLevel();
    for (int index = FBUserDefault::kWorldSlot; index < finished; ++index) {
        const buSLevelData own = storedResult(index);
        const bool isStored = own.score != FBUserDefault::kNotStored || own.stars != FBUserDefault::kNotStored;
        if (isStored && !known.contains(index)) outcome.upload.push_back(own);
    }
}

// With counter 2 here and 3 on the server, both the store and the outcome move to 3, so a later
// upload goes out under the new counter.
void adoptReset(int resetVersion, MergeOutcome& outcome) {
    player().setIntegerForKey(FBUserDefault::kResetCounterKey, resetVersion);
    // The coins along the road can be found again, as after a reset on this device.
    player().setIntegerForKey(world_map::kCoinMarkKey, 0);
    outcome.resetVersion = resetVersion;
    outcome.changed = outcome.adoptedReset = true;
}

// This handles just the levels the server sent, and offerResultsMissingFrom just those it did not,
// so the two never queue the same level. Equal scores change nothing, even if the stars differ.
void keepBetterResults(const std::vector<buSLevelData>& serverLevels, MergeOutcome& outcome) {
    for (const buSLevelData& entry : serverLevels) {
        const buSLevelData own = storedResult(entry.level);
        if (own.score < entry.score) {
            player().setLevelStars(entry.level, entry.stars);
            player().setLevelScore(entry.level, entry.score);
            outcome.changed = true;
        } else if (entry.score < own.score) {
            outcome.upload.push_back(own);
        }
    }
}

}  // namespace

MergeOutcome MergeProgress(buSMyLevelsData server) {
    Wallet* wallet = Wallet::getInstance();
    // The server's coins replace the local count even if they are fewer, whatever the reset
    // counters say. A record without coins leaves the wallet alone.
    if (server.coins && *server.coins != wallet->GetCoinsCount()) wallet->SetCoinsCount(*server.coins);

    MergeOutcome outcome{.resetVersion = player().getIntegerForKey(FBUserDefault::kResetCounterKey)};
    std::erase_if(server.levels, isImpossible);
    // These are from before a reset on this device.
    if (server.resetVersion < outcome.resetVersion) server.levels.clear();

    if (server.resetVersion > outcome.resetVersion) {
        adoptReset(server.resetVersion, outcome);
    } else {
        offerResultsMissingFrom(server.levels, outcome);
    }
    keepBetterResults(server.levels, outcome);
    player().flush();
    return outcome;
}
