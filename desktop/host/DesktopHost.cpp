/*
 * Registers the desktop's answers to the calls the game makes to its host. Three small helpers
 * cover the plain cases: log the call, return a constant or do nothing. Where the game waits for a
 * callback, the handler calls that bridge function itself, before it returns. Calls that lead the
 * player to something missing show a notice instead, and web links go to the system's browser.
 */
#include "desktop/host/DesktopHost.h"

#include <SDL.h>

#include "Classes/foundation/bridges/HostMethods.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

void defineLogged(std::string_view topic, std::initializer_list<HostMethod> methods) {
    for (const HostMethod& method : methods) {
        // The handler outlives this call and keeps only a view of the topic, so callers must pass
        // text that lasts, such as a literal.
        host().defineVoid(method, [topic, method](const HostArguments& arguments) {
            log::info("{}: {}", topic, describeCall(method, arguments));
        });
    }
}

void defineAnswering(const HostValue& answer, std::initializer_list<HostMethod> methods) {
    for (const HostMethod& method : methods) host().defineConstant(method, answer);
}

void defineIgnored(std::initializer_list<HostMethod> methods) {
    defineAnswering({}, methods);
}

void defineAds() {
    using namespace host_activity;
    defineIgnored({kShowBanner, kHideBanner, kRemoveBanner, kLoadFullScreenAd, host_video::kHide});
    defineAnswering(0, {kGetBannerHeight});
    defineAnswering(false, {host_video::kCanShow});
    host().defineVoid(kShowFullScreenAd, [](const HostArguments&) {
        // There is no Java side here, so both JNI arguments are null.
        Java_velmora_bubble_ZantoviActivity_callBackAdFinished(nullptr, nullptr);
    });
    host().defineVoid(host_video::kShow, [](const HostArguments& zone) {
        constexpr jboolean kSkipped = true;
        // The zone is handed back as it came. Its temporary string lives until the call has ended,
        // which keeps the pointer valid.
        Java_velmora_bubble_VideoAds_callBackVideoFinished(nullptr, nullptr, zone[0].asText().c_str(), kSkipped);
    });
}

void defineGamesService() {
    using namespace host_games;
    defineLogged("games service", {kConnect, kSubmitAchievement, kSubmitProgress, kSubmitLevel, kSubmitEvent});
    defineAnswering(0, {kGetPrizeCount});
    host().defineVoid(kCheckQuests, [](const HostArguments&) {
        Java_velmora_bubble_GooglePlayServices_callBackLoadQuests(nullptr, nullptr, false);
    });
}

void definePromotions() {
    using namespace host_promotion;
    defineAnswering(false, {kHasAdForUnit, kShowButtonAd, kGetEnabled});
    // These calls return data, so they get an empty value where the ones above get false.
    defineAnswering(HostValue(), {kAdForUnit, kGameResumed, kGetVersionUpdateData});
    defineIgnored({kOpenLink, kAdShown, kAdClicked, kAdDismissed, kExtraDelay, kSetEnabled});
}

void defineNotices(const ShowNotice& showNotice) {
    constexpr std::pair<HostMethod, const char*> kNotices[] = {
        {host_games::kShowAchievements, "There is no achievements page on the desktop."},
        {host_games::kShowLeaderBoard, "There is no leaderboard on the desktop."},
        {host_games::kShowQuests, "There are no quests on the desktop."},
        {host_activity::kRateUsClicked, "Thank you! The desktop has no store to rate the game in."},
        {host_activity::kMoreGamesClicked, "There are no other games to show on the desktop."},
        {host_notifications::kStatusChanged, "The desktop sends no reminders, so this switch changes nothing here."},
    };
    for (const auto& [method, notice] : kNotices) {
        // Both captures are copies, because the handler runs long after this table and the
        // caller's reference may be gone. Copying the notice's pointer is enough, as literals last
        // for the whole run.
        host().defineVoid(method, [showNotice, text = notice](const HostArguments&) { showNotice(text); });
    }
}

void defineBrowser(const ShowNotice& showNotice) {
    host().defineVoid(Host::kOpenUrl, [showNotice](const HostArguments& arguments) {
        // The desktop's opener would just as well run a local file.
        const std::string url = arguments[0].asText();
        // The privacy and terms buttons name no page unless the player's options set one.
        if (url.empty()) return showNotice("There is no such page on the desktop.");
        const bool isWebPage = url.starts_with("https://") || url.starts_with("http://");
        if (!isWebPage || SDL_OpenURL(url.c_str()) != 0) showNotice("That web page could not be opened.");
    });
}

}  // namespace

void installDesktopHost(const ShowNotice& showNotice) {
    using namespace host_analytics;
    defineLogged("analytics", {kSetUser, kTrackScreen, kTrackEvent, kTrackEventWithValue});
    defineLogged("notifications", {host_notifications::kSchedule, host_notifications::kClearAll});
    defineAds();
    defineGamesService();
    definePromotions();
    defineNotices(showNotice);
    defineBrowser(showNotice);
}
