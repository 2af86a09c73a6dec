/*
 * Checks how the desktop stands in for the phone's ads, games, analytics, reminders and promotion.
 * The fixture installs the desktop host with a callback that collects the notices meant for the
 * player, and gathers the answers to requests in a second list. The tests call the game's bridges,
 * or the host directly, and then compare both lists and the log. Requests the game makes by itself
 * must stay silent, while buttons that lead nowhere on the desktop must tell the player so. The
 * last test follows such a notice on the screen.
 */
#include "desktop/host/DesktopHost.h"

#include "Classes/foundation/bridges/AdmobHelper.h"
#include "Classes/foundation/bridges/Analytics.h"
#include "Classes/foundation/bridges/GooglePlayServices.h"
#include "Classes/foundation/bridges/HostMethods.h"
#include "Classes/foundation/bridges/Notifications.h"
#include "Classes/foundation/bridges/VideoAds.h"
#include "Classes/foundation/promotion/CrossPromotion.h"
#include "desktop/host/Toast.h"
#include "tests/support/GameTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class DesktopHostTest : public GameTest, public IVideoAdsObserver {
protected:
    // GoogleTest builds a new fixture for each test, so the host is installed afresh and both
    // lists start empty.
    DesktopHostTest() {
        installDesktopHost([this](std::string notice) { m_notices.push_back(std::move(notice)); });
    }

    void VideoAdCompleted(const char*, bool skipped) override { m_answers.push_back(skipped ? "skipped" : "watched"); }

    std::vector<std::string> m_notices;
    std::vector<std::string> m_answers;
};

TEST_F(DesktopHostTest, AnswersEveryRequestOnceAndGivesNothingAway) {
    VideoAds::getInstance()->AddObserver(this);
    AdmobHelper::getInstance()->showFullScreenAdPopup([this] { m_answers.push_back("ad over"); });
    VideoAds::getInstance()->Show(VideoAds::kDefaultZone);
    GooglePlayServices::getInstance()->checkNewQuests(
        [this](bool any) { m_answers.push_back(any ? "quests" : "none"); });
    wait(1);
    // The list must match in full, so a callback that came twice, or not at all, would fail here
    // as well as one out of order.
    EXPECT_THAT(m_answers, ElementsAre("ad over", "skipped", "none"));

    // With a connection reported, the refusal to show a video cannot be put down to being offline.
    m_host.answer(host_activity::kHasInternetConnection, true);
    EXPECT_FALSE(VideoAds::getInstance()->canShow());
    EXPECT_EQ(GooglePlayServices::getInstance()->getCompetedQuestsPrize(), 0);
    EXPECT_EQ(AdmobHelper::getBannerHeight(), 0);
    SPromotionalAd ad;
    EXPECT_FALSE(CrossPromotion::getInstance()->gameResumed(false, ad));
    // The unit is filled in although the call answers false, which tells a method that ran from
    // one that was not found.
    EXPECT_EQ(ad.unit, "paused") << "the method is there, and answers null";

    Analytics::getInstance()->trackEvent("Levels", "Won", "Stars", 3);
    EXPECT_TRUE(logged("analytics: trackEvent('Levels', 'Won', 'Stars', 3)"));
    // None of the requests above came from a button, so none may bother the player with a notice.
    EXPECT_TRUE(m_notices.empty());
}

TEST_F(DesktopHostTest, HasEveryMethodThatOwesNoCallbackAndAnswersItWithNothingOrNo) {
    // A missing method would answer the same, but quietly stand for a gap in the desktop.
    const std::pair<HostMethod, const char*> cases[] = {
        {host_analytics::kSetUser, "null"},
        {host_analytics::kTrackScreen, "null"},
        {host_analytics::kTrackEvent, "null"},
        {host_analytics::kTrackEventWithValue, "null"},
        {host_activity::kShowBanner, "null"},
        {host_activity::kHideBanner, "null"},
        {host_activity::kRemoveBanner, "null"},
        {host_activity::kLoadFullScreenAd, "null"},
        {host_activity::kGetBannerHeight, "0"},
        {host_video::kCanShow, "false"},
        {host_video::kHide, "null"},
        {host_games::kConnect, "null"},
        {host_games::kSubmitAchievement, "null"},
        {host_games::kSubmitProgress, "null"},
        {host_games::kSubmitLevel, "null"},
        {host_games::kSubmitEvent, "null"},
        {host_games::kGetPrizeCount, "0"},
        {host_notifications::kSchedule, "null"},
        {host_notifications::kClearAll, "null"},
        {host_promotion::kHasAdForUnit, "false"},
        {host_promotion::kShowButtonAd, "false"},
        {host_promotion::kGetEnabled, "false"},
        {host_promotion::kAdForUnit, "null"},
        {host_promotion::kGameResumed, "null"},
        {host_promotion::kGetVersionUpdateData, "null"},
        {host_promotion::kOpenLink, "null"},
        {host_promotion::kAdShown, "null"},
        {host_promotion::kAdClicked, "null"},
        {host_promotion::kAdDismissed, "null"},
        {host_promotion::kExtraDelay, "null"},
        {host_promotion::kSetEnabled, "null"},
    };
    for (const auto& [method, answer] : cases) {
        // Each method gets the same four arguments, whatever its signature.
        const auto result = host().call(method, {"a", "b", "c", -1});
        // An absent result means that the host has no such method. A method that returns nothing
        // still gives a result, which describes itself as "null", so presence is checked before
        // the text.
        ASSERT_TRUE(result) << method.name << method.signature;
        EXPECT_EQ(result->describe(), answer) << method.name;
    }
    EXPECT_TRUE(logged("notifications: ScheduleNotification('a', 'b', 'c', -1)"));
    EXPECT_TRUE(m_notices.empty());
}

TEST_F(DesktopHostTest, NoButtonIsDeadAndOnlyWebPagesAreOpened) {
    GooglePlayServices::getInstance()->showAchievements();
    GooglePlayServices::getInstance()->showLeaderBoard();
    GooglePlayServices::getInstance()->showQuests();
    AdmobHelper::rateUsClicked();
    AdmobHelper::moreGamesClicked();
    Notifications::getInstance()->SetNotificationsStatus(false);
    EXPECT_EQ(m_notices.back(), "The desktop sends no reminders, so this switch changes nothing here.");
    host().openUrl("file:///bin/sh");
    // Five buttons, the switch for reminders and the refused address make seven, so none of them
    // stayed silent and none spoke twice.
    EXPECT_EQ(m_notices.size(), 7u);
    EXPECT_EQ(m_notices.back(), "That web page could not be opened.");
    host().openUrl("");
    EXPECT_EQ(m_notices.back(), "There is no such page on the desktop.");
}

TEST_F(DesktopHostTest, AToastReplacesTheLastOutlivesASceneAndLeaves) {
    show();
    showToast("First.");
    showToast(
        "A second notice, which is long enough to need more than two lines of the panel, so the panel has to grow.");
    // Changes the scene while the toast is up. The toast hangs on the director's overlay, not on a
    // scene, so it must still be there.
    show();
    wait(1);
    // One child means that the second toast has pushed out the first instead of being stacked on
    // it.
    ASSERT_EQ(director().overlay().children().size(), 1u);
    const Rect box = director().overlay().children()[0]->boundingBox();
    // Clipping to the window must not cost any height, so the grown panel still fits on the screen
    // from top to bottom.
    EXPECT_NEAR(box.clippedTo({{}, windowSize()}).height, box.height, 0.01);
    // The toast has to remove itself, as nothing else here clears the overlay.
    EXPECT_TRUE(waitUntil([] { return director().overlay().children().empty(); }, 10));
}

}  // namespace
