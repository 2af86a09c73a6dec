/*
 * Keeps the player's notification setting in the store and asks the host to schedule or clear
 * notifications. SetSpinNotification derives its delay from the stored time of the last spin.
 * ScheduleNotification itself does not look at the setting, so its callers must.
 */
#include "Classes/foundation/bridges/Notifications.h"

#include "Classes/foundation/bridges/HostMethods.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/foundation/shared/RefusedNote.h"
#include "Classes/foundation/shared/SharedMethods.h"
#include "engine/core/Clock.h"
#include "engine/core/Numbers.h"
#include "engine/storage/Store.h"

using namespace engine;

namespace {

constexpr const char* kStatusKey = "notif_status";
constexpr double kSecondsBetweenSpins = 24 * 60 * 60;

}  // namespace

Notifications* Notifications::getInstance() {
    static auto* instance = new Notifications;
    return instance;
}

bool Notifications::GetNotificationsStatus() const {
    return notes::ReadBool(kStatusKey, true);
}

void Notifications::SetNotificationsStatus(bool on) {
    store().writeBool(kStatusKey, on);
    // Flushed before the host is told, so the store is written out first.
    store().flush();
    host().call(host_notifications::kStatusChanged, {on});
}

void Notifications::SetSpinNotification() {
    const std::string lastSpin = FBUserDefault::getInstance()->getStringForKey(FBUserDefault::kLastSpinLocalKey);
    // Without a recorded spin there is no time to count from, so nothing is scheduled.
    if (!GetNotificationsStatus() || lastSpin.empty()) return;

    const double nextSpin = static_cast<double>(SharedMethods::SToULL(lastSpin)) + kSecondsBetweenSpins;
    // A last spin at 1000000 makes the next one due at 1086400; at 1050000 the delay is 36400
    // seconds. Working in double lets the difference fall below zero.
    const int delay = saturatedInt(nextSpin - static_cast<double>(engine::clock::nowSeconds()));
    ScheduleNotification(delay, "Zantovi", "Your Daily Spin is Ready!");
}

void Notifications::ScheduleNotification(int seconds, std::string_view title, std::string_view text) {
    host().call(host_notifications::kSchedule, {seconds, title, text});
}

void Notifications::ClearAllNotifications() {
    host().call(host_notifications::kClearAll);
}
