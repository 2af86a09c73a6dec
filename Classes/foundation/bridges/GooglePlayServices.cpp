/*
 * Forwards achievements, levels, events and the service's screens to the host, and fetches two
 * answers from it. The prize count comes back directly from the call. The quest check is answered
 * later through g_hasNewQuests, which a timer polls until CheckQuestsChanged can run the stored
 * callback. Enumerators cross to the host as plain integers.
 */
#include "Classes/foundation/bridges/GooglePlayServices.h"

#include "Classes/foundation/bridges/HostAnswer.h"
#include "Classes/foundation/bridges/HostMethods.h"
#include "Classes/foundation/shared/RefusedNote.h"
#include "engine/storage/Store.h"

using namespace engine;

namespace {

constexpr const char* kFirstConnectKey = "IsFirstGoogleConnect";

HostAnswer g_hasNewQuests;

}  // namespace

void Java_velmora_bubble_GooglePlayServices_callBackLoadQuests(JNIEnv*, jclass, jboolean succeeded) {
    g_hasNewQuests.Give(succeeded != 0);
}

GooglePlayServices* GooglePlayServices::getInstance() {
    static auto* instance = new GooglePlayServices;
    return instance;
}

void GooglePlayServices::connnect() {
    // The stored flag starts out as true and means that no connection has been tried yet.
    if (!notes::ReadBool(kFirstConnectKey, true)) return;
    // Cleared before the host is called and whatever comes of that call, so a failed connection is
    // not tried again here.
    store().writeBool(kFirstConnectKey, false);
    host().call(host_games::kConnect);
}

void GooglePlayServices::publishAchievement(EAchievementType achievement) {
    host().call(host_games::kSubmitAchievement, {static_cast<int>(achievement)});
}

void GooglePlayServices::publishIncreamentAchievement(EAchievementType achievement, int steps) {
    host().call(host_games::kSubmitProgress, {static_cast<int>(achievement), steps});
}

void GooglePlayServices::submitLevelForLeaderboard(int level) {
    host().call(host_games::kSubmitLevel, {level});
}

void GooglePlayServices::publishEvent(EGoogleEventType event, int count) {
    host().call(host_games::kSubmitEvent, {static_cast<int>(event), count});
}

void GooglePlayServices::showAchievements() {
    host().call(host_games::kShowAchievements);
}

void GooglePlayServices::showLeaderBoard() {
    host().call(host_games::kShowLeaderBoard);
}

void GooglePlayServices::showQuests() {
    host().call(host_games::kShowQuests);
}

void GooglePlayServices::checkNewQuests(std::function<void(bool)> callback) {
    m_questsCallback = std::move(callback);
    m_poll.eachTick("quests", [this](float seconds) { CheckQuestsChanged(seconds); });
    // If the call fails, no answer will come from the host, so "no new quests" is given in its
    // place and the polling can end.
    if (!host().call(host_games::kCheckQuests)) g_hasNewQuests.Give(false);
}

void GooglePlayServices::CheckQuestsChanged(float) {
    const auto hasNewQuests = g_hasNewQuests.Take();
    // This tests whether an answer has arrived, not what it says: a "no" also ends the polling and
    // reaches the callback.
    if (!hasNewQuests) return;
    m_poll.cancelAll();
    if (const auto callback = std::exchange(m_questsCallback, {})) callback(*hasNewQuests);
}

int GooglePlayServices::getCompetedQuestsPrize() {
    return host().callInt(host_games::kGetPrizeCount);
}
