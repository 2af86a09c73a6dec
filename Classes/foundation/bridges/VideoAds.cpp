/*
 * Shows rewarded videos through the host and tells the observers how they ended. The host's
 * callback leaves its answer in g_videoSkipped, and a timer started by Show polls for it, so
 * observers are called from the engine's timer and not from the host's thread.
 */
#include "Classes/foundation/bridges/VideoAds.h"

#include "Classes/foundation/bridges/Connection.h"
#include "Classes/foundation/bridges/HostAnswer.h"
#include "Classes/foundation/bridges/HostMethods.h"

using namespace engine;

namespace {

HostAnswer g_videoSkipped;

}  // namespace

void Java_velmora_bubble_VideoAds_callBackVideoFinished(JNIEnv*, jclass, jstring /*zone*/, jboolean skipped) {
    g_videoSkipped.Give(skipped != 0);
}

IVideoAdsObserver::~IVideoAdsObserver() {
    VideoAds::getInstance()->RemoveObserver(this);
}

VideoAds* VideoAds::getInstance() {
    static auto* instance = new VideoAds;
    return instance;
}

bool VideoAds::canShow() const {
    // The connection is checked first, so an offline device never reaches the second host call.
    return HasInternetConnection() && host().callBool(host_video::kCanShow);
}

void VideoAds::Show(std::string_view zone) {
    m_poll.eachTick("video", [this](float seconds) { CheckAdStatusChanged(seconds); });
    // A video that could not be started counts as skipped, so the observers still hear an end but
    // grant no reward.
    if (!host().call(host_video::kShow, {zone})) g_videoSkipped.Give(true);
}

void VideoAds::Hide() {
    host().call(host_video::kHide);
}

void VideoAds::CheckAdStatusChanged(float) {
    const auto skipped = g_videoSkipped.Take();
    if (!skipped) return;
    m_poll.cancelAll();
    m_observers.TellEach([&](IVideoAdsObserver& observer) { observer.VideoAdCompleted("", *skipped); });
}
