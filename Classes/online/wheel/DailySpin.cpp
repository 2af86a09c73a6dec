/*
 * Keeps the daily spin in the player's FBUserDefault store: the number of spins held, two stamps
 * of time and the prize still owed. The stamps are stored as text, since milliseconds since 1970
 * do not fit a 32-bit integer, and a missing stamp reads as nullopt. SetCountdownStart leaves
 * flushing to its caller, while Stamp writes both times and then flushes once.
 */
#include "Classes/online/wheel/DailySpin.h"

#include <algorithm>

#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/foundation/shared/RefusedNote.h"
#include "Classes/foundation/shared/SharedMethods.h"

namespace daily_spin {
namespace {

constexpr const char* kOwedPrizeKey = "spin_prize_owed";

// Far beyond any real time, and small enough that no sum of times overflows.
constexpr unsigned long long kLatestTime = 1ULL << 56;

// An empty string counts as no time stored. The cap of 2^56 keeps the unsigned number within
// std::int64_t, so a huge stored value cannot turn negative on the way out.
std::optional<std::int64_t> readTime(const char* key) {
    const std::string text = FBUserDefault::getInstance()->getStringForKey(key);
    if (text.empty()) return std::nullopt;
    return std::min(SharedMethods::SToULL(text), kLatestTime);
}

}  // namespace

int Count() {
    return FBUserDefault::getInstance()->getIntegerForKey(FBUserDefault::kSpinsCountKey);
}

void SetCount(int count) {
    FBUserDefault::getInstance()->setIntegerForKey(FBUserDefault::kSpinsCountKey, count);
    FBUserDefault::getInstance()->flush();
}

std::optional<std::int64_t> CountdownStart() {
    return readTime(FBUserDefault::kLastSpinLocalKey);
}

void SetCountdownStart(std::int64_t deviceSeconds) {
    FBUserDefault::getInstance()->setStringForKey(FBUserDefault::kLastSpinLocalKey, std::to_string(deviceSeconds));
}

std::optional<std::int64_t> LastServerTime() {
    return readTime(FBUserDefault::kLastSpinKey);
}

void Stamp(unsigned long long serverMilliseconds, std::int64_t deviceSeconds) {
    SetCountdownStart(deviceSeconds);
    FBUserDefault::getInstance()->setStringForKey(FBUserDefault::kLastSpinKey, std::to_string(serverMilliseconds));
    FBUserDefault::getInstance()->flush();
}

ESpinPrizes OwedPrize() {
    auto* player = FBUserDefault::getInstance();
    const int prize = player->getIntegerForKey(kOwedPrizeKey);
    // DescribePrize uses the enum as a table index, so a stored number must be checked before the
    // cast. 0 to 11 pass; 12 or -1 is logged and overwritten with Nothing, so the next read finds
    // a valid value.
    if (prize >= 0 && prize <= static_cast<int>(ESpinPrizes::Coins1000)) return static_cast<ESpinPrizes>(prize);
    LogRefusedNote(player->getUserKey(kOwedPrizeKey), std::to_string(prize));
    SetOwedPrize(ESpinPrizes::Nothing);
    return ESpinPrizes::Nothing;
}

void SetOwedPrize(ESpinPrizes prize) {
    FBUserDefault::getInstance()->setIntegerForKey(kOwedPrizeKey, static_cast<int>(prize));
    FBUserDefault::getInstance()->flush();
}

}  // namespace daily_spin
