/*
 * Keeps the values of several players apart in one store by the way it builds keys. The plain
 * getters and setters put the user's id in front through getUserKey, and the level methods first
 * pass through levelKey, which adds the reset counter. The current user is the shared state behind
 * all of this, so in setUser the order of reading, switching and writing decides whose values are
 * touched.
 */
#include "Classes/foundation/shared/FBUserDefault.h"

#include <vector>

#include "Classes/foundation/shared/RefusedNote.h"
#include "engine/core/Log.h"
#include "engine/storage/Store.h"

using namespace engine;

namespace {

constexpr int kWorldsWithGates = 6;

constexpr const char* kStarsKey = "stars_level_{}";
constexpr const char* kScoreKey = "score_level_{}";
constexpr const char* kTutorialKey = "tutorial_{}_done";

// For level 4 after two resets the stars key is "r2_stars_level_4", and before the first reset it
// is plain "stars_level_4". The getter or setter then adds the user's id in front.
std::string levelKey(const FBUserDefault& player, fmt::format_string<int&> pattern, int level) {
    const std::string key = fmt::format(pattern, level);
    const int resets = player.getIntegerForKey(FBUserDefault::kResetCounterKey);
    return resets == 0 ? key : fmt::format("r{}_{}", resets, key);
}

struct LevelResult {
    int level;
    int stars;
    int score;
};

// The results from the world slot up to the first gap.
std::vector<LevelResult> resultsOf(const FBUserDefault& player) {
    std::vector<LevelResult> results;
    // The world slot is -1, so the walk goes -1, 0, 1 and on. It ends at the first level with
    // neither stars nor score; with nothing at the world slot the list is empty and setUser takes
    // nothing over.
    for (int level = FBUserDefault::kWorldSlot;; ++level) {
        const LevelResult result{level, player.getLevelStars(level), player.getLevelScore(level)};
        if (result.stars == FBUserDefault::kNotStored && result.score == FBUserDefault::kNotStored) return results;
        results.push_back(result);
    }
}

// Runs when the account is already the current user. The score alone decides, and the stars go
// with it: a guest's 700 replaces an account's 500, while equal scores leave the account as it is.
// In the world slot the same comparison keeps the further world.
void takeOverProgress(FBUserDefault& account, const std::vector<LevelResult>& guestResults) {
    for (const auto& [level, stars, score] : guestResults) {
        if (account.getLevelScore(level) >= score) continue;
        account.setLevelScore(level, score);
        account.setLevelStars(level, stars);
    }
    for (int world = 1; world <= kWorldsWithGates; ++world) {
        const std::string key = fmt::format("world_{}_tickets", world);
        // Reads the bare key, which is the guest's, because the account's own getter would put its
        // id in front.
        const int tickets = notes::ReadInt(key, FBUserDefault::kNotStored);
        if (tickets != FBUserDefault::kNotStored) account.setIntegerForKey(key, tickets);
    }
}

}  // namespace

FBUserDefault* FBUserDefault::getInstance() {
    static auto* instance = new FBUserDefault;
    return instance;
}

void FBUserDefault::setUser(std::string_view id) {
    const bool fromGuest = m_user.empty() && !id.empty();
    // The guest's results and coins must be read before m_user changes, since the getters build
    // their keys from it.
    const auto guestResults = fromGuest ? resultsOf(*this) : std::vector<LevelResult>();
    const int coins = fromGuest ? getCoinsForKey(kCoinsKey, kStartingCoins) : kStartingCoins;

    m_user = id;

    // Every launch of a logged-in player comes from the guest, and must not undo that player's data reset.
    if (!guestResults.empty() && getIntegerForKey(kResetCounterKey) == 0) takeOverProgress(*this, guestResults);
    // An account without a spin of its own takes over the guest's count and time of spins, so
    // logging in does not start them afresh.
    if (getStringForKey(kLastSpinKey).empty()) {
        setIntegerForKey(kSpinsCountKey, notes::ReadInt(kSpinsCountKey, 0));
        setStringForKey(kLastSpinKey, notes::ReadText(kLastSpinKey));
    }
    // Coins of any kind are the wallet's to judge: only a player with none stored starts with those brought along.
    if (!store().values().contains(getUserKey(kCoinsKey))) setIntegerForKey(kCoinsKey, coins);
    flush();
    log::info("current logged user: {}", m_user);
}

std::string FBUserDefault::getUserKey(std::string_view key) const {
    return m_user.empty() ? std::string(key) : fmt::format("{}_{}", m_user, key);
}

int FBUserDefault::getIntegerForKey(std::string_view key, int fallback) const {
    return notes::ReadInt(getUserKey(key), fallback);
}

// Looks for the key first, because FindInt answers alike for a missing note and a refused one.
// Nothing stored gives the fallback, while a stored -5 or a text gives 0.
int FBUserDefault::getCoinsForKey(std::string_view key, int fallback) {
    const std::string stored = getUserKey(key);
    if (!store().values().contains(stored)) return fallback;
    const std::optional<int> coins = notes::FindInt(stored);
    if (coins && *coins >= 0) return *coins;
    // FindInt has already logged a value of a wrong kind, so only a negative count is left to
    // report here.
    if (coins) LogRefusedNote(stored, std::to_string(*coins));
    setIntegerForKey(key, 0);
    return 0;
}

void FBUserDefault::setIntegerForKey(std::string_view key, int value) {
    store().writeInt(getUserKey(key), value);
}

double FBUserDefault::getDoubleForKey(std::string_view key, double fallback) const {
    return notes::ReadDouble(getUserKey(key), fallback);
}

void FBUserDefault::setDoubleForKey(std::string_view key, double value) {
    store().writeDouble(getUserKey(key), value);
}

void FBUserDefault::setFloatForKey(std::string_view key, float value) {
    setDoubleForKey(key, value);
}

std::string FBUserDefault::getStringForKey(std::string_view key, std::string_view fallback) const {
    return notes::ReadText(getUserKey(key), fallback);
}

void FBUserDefault::setStringForKey(std::string_view key, std::string_view value) {
    store().writeText(getUserKey(key), value);
}

void FBUserDefault::flush() {
    store().flush();
}

int FBUserDefault::getLevelStars(int level) const {
    return getIntegerForKey(levelKey(*this, kStarsKey, level), kNotStored);
}

void FBUserDefault::setLevelStars(int level, int stars) {
    setIntegerForKey(levelKey(*this, kStarsKey, level), stars);
}

int FBUserDefault::getLevelScore(int level) const {
    return getIntegerForKey(levelKey(*this, kScoreKey, level), kNotStored);
}

void FBUserDefault::setLevelScore(int level, int score) {
    setIntegerForKey(levelKey(*this, kScoreKey, level), score);
}

// An unset tutorial reads as 0, unlike stars and score, which read as kNotStored.
int FBUserDefault::getTutorialDone(int level) const {
    return getIntegerForKey(levelKey(*this, kTutorialKey, level));
}

void FBUserDefault::setTutorialDone(int level, int value) {
    setIntegerForKey(levelKey(*this, kTutorialKey, level), value);
}
