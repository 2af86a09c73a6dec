/*
 * Passes ad requests on to the host's activity and brings the end of a full-screen ad back to the
 * caller. The host answers through g_adFinished, possibly from another thread, and a timer polls
 * that answer, so the callback runs on the engine's side. The banner calls keep no state here.
 */
#include "Classes/foundation/bridges/AdmobHelper.h"

#include "Classes/foundation/bridges/HostAnswer.h"
#include "Classes/foundation/bridges/HostMethods.h"

using namespace engine;

namespace {

HostAnswer g_adFinished;

}  // namespace

void Java_velmora_bubble_ZantoviActivity_callBackAdFinished(JNIEnv*, jclass) {
    g_adFinished.Give(true);
}

AdmobHelper* AdmobHelper::getInstance() {
    static auto* instance = new AdmobHelper;
    return instance;
}

void AdmobHelper::showAds() {
    host().call(host_activity::kShowBanner);
}

void AdmobHelper::hideAd() {
    host().call(host_activity::kHideBanner);
}

void AdmobHelper::removeAds() {
    host().call(host_activity::kRemoveBanner);
}

int AdmobHelper::getBannerHeight() {
    return host().callInt(host_activity::kGetBannerHeight);
}

void AdmobHelper::loadFullScreenAdPopup() {
    host().call(host_activity::kLoadFullScreenAd);
}

void AdmobHelper::showInterstitial(std::function<void()> callback) {
    m_callback = std::move(callback);
    m_poll.eachTick("ad", [this](float seconds) { CheckAdStatusFinished(seconds); });
    // The curtain waits for this answer, so a host without ads must not leave it owing.
    if (!host().call(host_activity::kShowFullScreenAd)) g_adFinished.Give(true);
}

void AdmobHelper::CheckAdStatusFinished(float) {
    if (!g_adFinished.Take()) return;
    // Polling stops before the callback runs, so that a poll started by the callback itself
    // survives.
    m_poll.cancelAll();
    // Emptying m_callback first lets the callback ask for another ad without losing its new
    // callback.
    if (const auto callback = std::exchange(m_callback, {})) callback();
}

void AdmobHelper::rateUsClicked() {
    host().call(host_activity::kRateUsClicked);
}

void AdmobHelper::moreGamesClicked() {
    host().call(host_activity::kMoreGamesClicked);
}
