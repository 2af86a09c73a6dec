#pragma once

#include <functional>

#include "engine/actions/Timers.h"

// The banner and the full-screen ads.
class AdmobHelper {
public:
    static AdmobHelper* getInstance();

    static void showAds();
    static void hideAd();
    static void removeAds();
    // In points; 0 when there is no banner.
    static int getBannerHeight();

    static void loadFullScreenAdPopup();
    // Calls back in a later frame, when the ad is over. A second request meanwhile replaces the callback.
    void showFullScreenAdPopup(std::function<void()> callback) { showInterstitial(std::move(callback)); }
    void showInterstitial(std::function<void()> callback);

    static void rateUsClicked();
    static void moreGamesClicked();

private:
    void CheckAdStatusFinished(float);

    std::function<void()> m_callback;
    engine::Timers m_poll;
};
