#pragma once

#include "Classes/foundation/shared/Listeners.h"
#include "engine/actions/Timers.h"

#include <string_view>

class IVideoAdsObserver {
public:
    // A skipped video earns no reward. The zone is always the empty text.
    virtual void VideoAdCompleted(const char* zone, bool skipped) = 0;

protected:
    // Leaves the list of observers.
    ~IVideoAdsObserver();
};

// Videos that the player watches for a reward.
class VideoAds {
public:
    static constexpr const char* kDefaultZone = "DefaultRewardedVideo";

    static VideoAds* getInstance();

    // False while the device is offline.
    bool canShow() const;
    // The observers hear in a later frame how the video ended.
    void Show(std::string_view zone);
    void Hide();

    void AddObserver(IVideoAdsObserver* observer) { m_observers.Add(observer); }
    void RemoveObserver(IVideoAdsObserver* observer) { m_observers.Remove(observer); }

private:
    void CheckAdStatusChanged(float);

    Listeners<IVideoAdsObserver> m_observers;
    engine::Timers m_poll;
};
