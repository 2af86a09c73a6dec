#pragma once

#include "engine/host/Host.h"
#include "engine/host/Native.h"

// The contract between the bridges and a host: the static methods that the bridges call, one namespace a class, and the
// native methods through which the host answers.

namespace host_analytics {
inline constexpr std::string_view kClass = "velmora/bubble/Analytics";
inline constexpr engine::HostMethod kSetUser{kClass, "setUser", "(Ljava/lang/String;)V"};
inline constexpr engine::HostMethod kTrackScreen{kClass, "trackScreen", "(Ljava/lang/String;)V"};
inline constexpr engine::HostMethod kTrackEvent{kClass, "trackEvent",
                                                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr engine::HostMethod kTrackEventWithValue{kClass, "trackEvent",
                                                         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"};
}  // namespace host_analytics

namespace host_activity {
inline constexpr std::string_view kClass = "velmora/bubble/ZantoviActivity";
inline constexpr engine::HostMethod kShowBanner{kClass, "showAdPopup", "()V"};
inline constexpr engine::HostMethod kHideBanner{kClass, "hideAdPopup", "()V"};
inline constexpr engine::HostMethod kRemoveBanner{kClass, "removeAds", "()V"};
inline constexpr engine::HostMethod kGetBannerHeight{kClass, "getBannerHeight", "()I"};
inline constexpr engine::HostMethod kLoadFullScreenAd{kClass, "loadFullScreenAdPopup", "()V"};
// Owes one call of callBackAdFinished.
inline constexpr engine::HostMethod kShowFullScreenAd{kClass, "showFullScreenAdPopup", "()V"};
inline constexpr engine::HostMethod kRateUsClicked{kClass, "rateUsClicked", "()V"};
inline constexpr engine::HostMethod kMoreGamesClicked{kClass, "moreGamesClicked", "()V"};
inline constexpr engine::HostMethod kHasInternetConnection{kClass, "HasInternetConnection", "()Z"};
}  // namespace host_activity

namespace host_video {
inline constexpr std::string_view kClass = "velmora/bubble/VideoAds";
inline constexpr engine::HostMethod kCanShow{kClass, "canShow", "()Z"};
// Owes one call of callBackVideoFinished.
inline constexpr engine::HostMethod kShow{kClass, "Show", "(Ljava/lang/String;)V"};
inline constexpr engine::HostMethod kHide{kClass, "Hide", "()V"};
}  // namespace host_video

namespace host_games {
inline constexpr std::string_view kClass = "velmora/bubble/GooglePlayServices";
inline constexpr engine::HostMethod kConnect{kClass, "connect", "()V"};
inline constexpr engine::HostMethod kSubmitAchievement{kClass, "submitAchievement", "(I)V"};
inline constexpr engine::HostMethod kSubmitProgress{kClass, "submitAchieveProgress", "(II)V"};
inline constexpr engine::HostMethod kSubmitLevel{kClass, "submitLvl", "(I)V"};
inline constexpr engine::HostMethod kSubmitEvent{kClass, "submitEvent", "(II)V"};
inline constexpr engine::HostMethod kShowAchievements{kClass, "showAchievements", "()V"};
inline constexpr engine::HostMethod kShowLeaderBoard{kClass, "showLeaderBoard", "()V"};
inline constexpr engine::HostMethod kShowQuests{kClass, "showQuests", "()V"};
// Owes one call of callBackLoadQuests.
inline constexpr engine::HostMethod kCheckQuests{kClass, "checkQuests", "()V"};
// The game pays out whatever this answers, each time it asks.
inline constexpr engine::HostMethod kGetPrizeCount{kClass, "getPrizeCount", "()I"};
}  // namespace host_games

namespace host_notifications {
inline constexpr std::string_view kClass = "velmora/bubble/Notifications";
inline constexpr engine::HostMethod kSchedule{kClass, "ScheduleNotification",
                                              "(ILjava/lang/String;Ljava/lang/String;)V"};
inline constexpr engine::HostMethod kClearAll{kClass, "ClearAllNotifications", "()V"};
// The player has switched the notifications on or off. A host that has none can say so.
inline constexpr engine::HostMethod kStatusChanged{kClass, "NotificationsStatusChanged", "(Z)V"};
}  // namespace host_notifications

// A PromotionalAd has the texts "promoName", "link", "ad" and "button", and the encoded pictures "ad_image_arr" and
// "button_image_arr". A VersionUpdateData has the texts "description" and "link", and the boolean "force".
namespace host_promotion {
inline constexpr std::string_view kClass = "com/Tesmo/crosspromotion/CrossPromotionBridge";
inline constexpr engine::HostMethod kHasAdForUnit{kClass, "hasAdForUnit", "(Ljava/lang/String;)Z"};
inline constexpr engine::HostMethod kAdForUnit{kClass, "adForUnit",
                                               "(Ljava/lang/String;Z)Lcom/Tesmo/crosspromotion/PromotionalAd;"};
inline constexpr engine::HostMethod kGameResumed{kClass, "gameResumed", "(Z)Lcom/Tesmo/crosspromotion/PromotionalAd;"};
inline constexpr engine::HostMethod kOpenLink{kClass, "openLink", "(Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr engine::HostMethod kAdShown{kClass, "adShown", "(Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr engine::HostMethod kAdClicked{kClass, "adClicked", "(Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr engine::HostMethod kShowButtonAd{kClass, "showButtonAd", "(Ljava/lang/String;Ljava/lang/String;)Z"};
inline constexpr engine::HostMethod kAdDismissed{kClass, "adDissmissed", "()V"};
inline constexpr engine::HostMethod kExtraDelay{kClass, "extraDelay", "()V"};
inline constexpr engine::HostMethod kSetEnabled{kClass, "setPromotionalAdsEnabled", "(Z)V"};
inline constexpr engine::HostMethod kGetEnabled{kClass, "getPromotionalAdsEnabled", "()Z"};
inline constexpr engine::HostMethod kGetVersionUpdateData{kClass, "getVersionUpdateData",
                                                          "()Lcom/Tesmo/crosspromotion/VersionUpdateData;"};
}  // namespace host_promotion

// These may be called from any thread, but never unasked: an answer that nobody awaits goes to the next request.
extern "C" {
void Java_velmora_bubble_ZantoviActivity_callBackAdFinished(JNIEnv*, jclass);
void Java_velmora_bubble_VideoAds_callBackVideoFinished(JNIEnv*, jclass, jstring zone, jboolean skipped);
void Java_velmora_bubble_GooglePlayServices_callBackLoadQuests(JNIEnv*, jclass, jboolean succeeded);
}
