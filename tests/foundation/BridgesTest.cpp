/*
 * Exercises the bridges between the game and its host: ads, videos, games service, achievements
 * and notifications. Requests go out through a simulated host that records them, and answers come
 * back through the Java callbacks or, where the host lacks the method, from the bridge itself.
 * Either way an answer is delivered only as the engine's time advances, so tests call `wait`
 * before they look at what was heard. Achievements and notifications are judged by the recorded
 * host calls instead.
 */
#include <thread>

#include "Classes/foundation/bridges/Achievements.h"
#include "Classes/foundation/bridges/AdmobHelper.h"
#include "Classes/foundation/bridges/GooglePlayServices.h"
#include "Classes/foundation/bridges/HostMethods.h"
#include "Classes/foundation/bridges/Notifications.h"
#include "Classes/foundation/bridges/VideoAds.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "engine/core/Clock.h"
#include "tests/support/GameTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class BridgesTest : public GameTest {
protected:
    struct Viewer final : IVideoAdsObserver {
        std::function<void(bool)> onEnd;

        // Registers itself, so the order in which viewers are constructed is the order in which
        // they are added.
        explicit Viewer(std::function<void(bool)> handler) : onEnd(std::move(handler)) {
            VideoAds::getInstance()->AddObserver(this);
        }
        void VideoAdCompleted(const char* zone, bool skipped) override {
            EXPECT_STREQ(zone, "");
            onEnd(skipped);
        }
    };

    // Makes a callback for any number of results: without one it records the bare name, and with
    // `false` it records the name and " no". Only the pointer is kept, so the text must outlive
    // the callback, as a literal does.
    auto note(const char* what) {
        return
            [this, what](auto... result) { m_heard.push_back((std::string(what) + ... + (result ? " yes" : " no"))); };
    }

    // The achievements that an event publishes.
    std::vector<int> publishedBy(const std::function<void(Achievements&)>& event) {
        // Discards earlier calls, so that the values belong to this event alone. Every remaining
        // call is read as an achievement, which makes any other host call show up in the list.
        m_host.take();
        event(*Achievements::getInstance());
        std::vector<int> values;
        for (const auto& call : m_host.calls()) values.push_back(call.arguments[0].asInt());
        return values;
    }

    AdmobHelper& m_ads = *AdmobHelper::getInstance();
    VideoAds& m_videos = *VideoAds::getInstance();
    GooglePlayServices& m_games = *GooglePlayServices::getInstance();
    std::vector<std::string> m_heard;
};

TEST_F(BridgesTest, AnswersFromAnotherThreadReachTheLatestCallerOnceOnTheEnginesThread) {
    // Declaring the methods makes the host accept the requests without replying, so nothing is
    // heard until the thread below answers.
    m_host.answer({"velmora/bubble/ZantoviActivity", "showFullScreenAdPopup", "()V"});
    m_host.answer({"velmora/bubble/VideoAds", "Show", "(Ljava/lang/String;)V"});
    m_host.answer({"velmora/bubble/GooglePlayServices", "checkQuests", "()V"});
    const Viewer viewer(note("skipped"));
    m_ads.showFullScreenAdPopup(note("first ad"));
    m_ads.showFullScreenAdPopup(note("second ad"));
    m_videos.Show("zone");
    m_games.checkNewQuests(note("quests"));
    wait(1);

    std::thread([] {
        Java_velmora_bubble_ZantoviActivity_callBackAdFinished(nullptr, nullptr);
        Java_velmora_bubble_VideoAds_callBackVideoFinished(nullptr, nullptr, "zone", 0);
        // The thread is joined before the check, so the empty list proves that answers are queued
        // and not merely late.
        Java_velmora_bubble_GooglePlayServices_callBackLoadQuests(nullptr, nullptr, 2);
    }).join();
    EXPECT_THAT(m_heard, IsEmpty());
    wait(1);
    EXPECT_THAT(m_heard, ElementsAre("second ad", "skipped no", "quests yes"));
}

TEST_F(BridgesTest, AMissingMethodStillGetsAnAnswerAndACallbackMayAskAgain) {
    const Viewer viewer(note("skipped"));
    m_videos.Show("zone");
    // Asks again from inside its own callback: the new request must survive the clearing of the
    // one being answered.
    m_ads.showFullScreenAdPopup([this] { m_ads.showFullScreenAdPopup(note("ad again")); });
    m_games.checkNewQuests([this](bool) { m_games.checkNewQuests(note("quests again")); });
    // Even the answer for a missing method is deferred and never arrives within the request
    // itself.
    EXPECT_THAT(m_heard, IsEmpty());
    wait(1);
    EXPECT_THAT(m_heard, ElementsAre("skipped yes", "ad again", "quests again no"));
}

TEST_F(BridgesTest, NoObserverIsToldTwiceOrAfterItsEnd) {
    auto goneBefore = std::make_unique<Viewer>(note("gone before"));
    std::unique_ptr<Viewer> goneMeanwhile;
    // Added before the viewer it destroys, so that one disappears while the observers are being
    // told. `last` follows it and must still be reached.
    const Viewer destroyer([&](bool) { goneMeanwhile.reset(); });
    goneMeanwhile = std::make_unique<Viewer>(note("gone meanwhile"));
    Viewer last(note("last"));
    // A second registration, after the one in the constructor, must not bring a second call.
    m_videos.AddObserver(&last);

    m_videos.Show("zone");
    goneBefore.reset();
    wait(1);
    EXPECT_THAT(m_heard, ElementsAre("last yes"));
}

TEST_F(BridgesTest, AVideoNeedsTheInternetAndTheGamesServiceIsConnectedOnce) {
    m_host.answer(host_video::kCanShow, true);
    EXPECT_FALSE(m_videos.canShow());
    // Without a connection the host is not even asked whether it has a video.
    EXPECT_EQ(m_host.count(host_video::kCanShow), 0);
    m_host.answer(host_activity::kHasInternetConnection, true);
    EXPECT_TRUE(m_videos.canShow());

    m_games.connnect();
    // A fresh object does not connect again, so the connected state is shared by all instances.
    GooglePlayServices().connnect();
    EXPECT_THAT(m_host.take(host_games::kClass), ElementsAre("connect()"));
}

TEST_F(BridgesTest, MilestonesPublishTheirAchievementAndNothingElse) {
    EXPECT_THAT(publishedBy([](auto& rules) {
                    for (int score : {1499, 1500, 4499, 4500, 7000}) rules.publishScore(score);
                }),
                ElementsAre(15, 16, 17, 18));
    EXPECT_THAT(publishedBy([](auto& rules) {
                    for (int level : {18, 19, 48, 100, 101}) rules.publishStarsForLevel(level, 3);
                    rules.publishStarsForLevel(30, 2);
                }),
                ElementsAre(72, 84, 76));
    EXPECT_THAT(publishedBy([](auto& rules) {
                    // Ten calls yield three values, so at least seven of them must publish
                    // nothing, and a world number out of range such as -1 must do no harm.
                    for (int world = -1; world < 8; ++world) rules.publishToltalStars(0, 51, world);
                    rules.publishToltalStars(0, 102, 0);
                }),
                ElementsAre(98, 100, 96));
    EXPECT_THAT(publishedBy([](auto& rules) {
                    for (int world : {0, 1, 10, 11}) rules.publishWorldUnlock(world);
                }),
                ElementsAre(6, 93));
    // An unknown name falls back to this value, so a caller cannot tell the two apart. The extra
    // parentheses keep the template's comma from splitting the macro's arguments.
    EXPECT_EQ((CStringPairHandle<EAchievementType, CEnumMap>::findValue("NO_SUCH")), EAchievementType::END_TUTORIAL);
}

TEST_F(BridgesTest, FeatsCountWithinALevelAndEarnMoreInARow) {
    const auto level = [this](void (Achievements::*feat)(int), std::vector<int> turns) {
        return publishedBy([&](Achievements& rules) {
            // Clears the counts of the level before; without it the second list below would not
            // begin with 19 again.
            rules.initLevel();
            for (const int turn : turns) (rules.*feat)(turn);
        });
    };
    // Fireballs eight turns apart bring 85 and 94 on top of the counted 19, 20 and 21. With gaps
    // of 5, 3, 2, 10 and 8 in the next list, 85 comes last and 94 not at all.
    EXPECT_THAT(level(&Achievements::publishFireball, {20, 12, 4}), ElementsAre(19, 20, 85, 21, 94));
    EXPECT_THAT(level(&Achievements::publishFireball, {40, 35, 32, 30, 20, 12}), ElementsAre(19, 20, 21, 22, 85));
    EXPECT_THAT(level(&Achievements::publishBubbleDrop, {9, 8, 7, 6}), ElementsAre(23, 24, 86, 25, 95, 26));
}

TEST_F(BridgesTest, TheSpinIsAnnouncedADayAfterTheLastOne) {
    const auto announced = [this](const std::string& lastSpin) {
        FBUserDefault::getInstance()->setStringForKey("last_spin_local", lastSpin);
        Notifications::getInstance()->SetSpinNotification();
        return m_host.take();
    };
    const auto after = [](int seconds) {
        return ElementsAre("ScheduleNotification(" + std::to_string(seconds) +
                           ", 'Zantovi', 'Your Daily Spin is Ready!')");
    };
    // Too large for a signed 32-bit number of seconds, so the sums must be done in a wider type.
    // The clock takes milliseconds.
    constexpr std::int64_t kIn2065 = 3'000'000'000;
    engine::clock::simulateFrom(kIn2065 * 1000);

    EXPECT_THAT(announced(""), IsEmpty());
    // A day after a spin ten hours ago is 14 hours away. After 25 hours the delay is -3600 and is
    // passed on as it is, while an enormous stored time is cut to INT_MAX.
    EXPECT_THAT(announced(std::to_string(kIn2065 - 10 * 3600)), after(14 * 3600));
    EXPECT_THAT(announced(std::to_string(kIn2065 - 25 * 3600)), after(-3600));
    EXPECT_THAT(announced("18446744073709551615"), after(INT_MAX));
    Notifications::getInstance()->SetNotificationsStatus(false);
    EXPECT_THAT(m_host.take(), ElementsAre("NotificationsStatusChanged(false)")) << "so a host without any can say so";
    // A stored time in the past would otherwise be announced, so the silence comes from the status
    // alone.
    EXPECT_THAT(announced("1"), IsEmpty());
}

}  // namespace
