/*
 * Forwards each report to a static method of the host, keeping no state and ignoring whether the
 * call succeeded.
 */
#include "Classes/foundation/bridges/Analytics.h"

#include "Classes/foundation/bridges/HostMethods.h"

using namespace engine;

Analytics* Analytics::getInstance() {
    static auto* instance = new Analytics;
    return instance;
}

void Analytics::setUser(std::string_view userId) {
    host().call(host_analytics::kSetUser, {userId});
}

void Analytics::trackScreen(std::string_view screen) {
    host().call(host_analytics::kTrackScreen, {screen});
}

void Analytics::trackEvent(std::string_view category, std::string_view action, std::string_view label) {
    host().call(host_analytics::kTrackEvent, {category, action, label});
}

// Both overloads call the host's trackEvent. The signature in kTrackEventWithValue, with its final
// I, selects the one that takes a number.
void Analytics::trackEvent(std::string_view category, std::string_view action, std::string_view label, int value) {
    host().call(host_analytics::kTrackEventWithValue, {category, action, label, value});
}
