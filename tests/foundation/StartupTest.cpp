#include "Classes/foundation/bridges/HostMethods.h"
#include "Classes/foundation/promotion/CrossPromotionScene.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/shared/SharedMembers.h"
#include "Classes/level_screen/LionTutorialLevelLayer.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/online/SocialHost.h"
#include "Classes/startup/AppDelegate.h"
#include "Classes/startup/LoadingScene.h"
#include "Classes/startup/SplashScene.h"
#include "engine/core/Files.h"
#include "engine/storage/Store.h"
#include "tests/support/CannedServer.h"
#include "tests/support/GameTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class StartupTest : public GameTest {
protected:
    StartupTest() {
        m_host.answer(host_promotion::kHasAdForUnit, true);
        m_host.answer(host_promotion::kGameResumed, HostValue::record({{"ad_image_arr", *files::read("logo.png")}}));
    }

    template <class Screen>
    static bool shows() {
        return !director().isChangingScene() && director().runningContent<Screen>();
    }

    void launchAndTap() {
        ASSERT_TRUE(m_app.onLaunch());
        ASSERT_TRUE(waitUntil(shows<SplashScene>, 0.1f));
        ASSERT_TRUE(waitUntil(shows<LoadingScene>, 1.4f));
        tap(windowSize().centre());
        wait(0.9f);
        ASSERT_TRUE(shows<LoadingScene>()) << "a tap before the game is ready does nothing";
        EXPECT_EQ(audio().playingMusic(), SharedFiles::getInstance()->GetMainBackgroundMusic());
        tap(windowSize().centre());
        wait(0.4f);
    }

    void leaveAndReturn() {
        m_app.onEnterBackground();
        EXPECT_FALSE(director().isAnimating() || audio().isMusicPlaying());
        m_app.onEnterForeground();
        tick(3);
    }

    AppDelegate m_app;
    CannedServer m_server;
};

TEST_F(StartupTest, ANewPlayerLandsInLevelOneWithoutTutorialOrPromotions) {
    launchAndTap();
    EXPECT_TRUE(shows<ArcadeLevelLayer>());
    EXPECT_FALSE(shows<LionTutorialLevelLayer>());
    EXPECT_TRUE(logged("destructing LoadingScene"));

    leaveAndReturn();
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_TRUE(SharedMembers::getInstance()->GetIsOnLaunch());
    SharedMembers::getInstance()->SetIfMusic(false);
    leaveAndReturn();
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_EQ(m_host.count(host_notifications::kClearAll), 3);
    EXPECT_THAT(m_host.take(host_promotion::kClass), IsEmpty());
}

TEST_F(StartupTest, AReturningPlayerLandsOnTheMapAndSeesAPromotionFromTheSecondReturnOn) {
    store().writeText("last_logged_user", "42");
    store().writeInt("42_stars_level_0", 2);
    launchAndTap();
    EXPECT_TRUE(shows<LevelsMapLayer>());
    EXPECT_EQ(m_host.count(host_analytics::kSetUser), 1);
    EXPECT_THAT(m_host.take(host_promotion::kClass),
                ElementsAre("hasAdForUnit('starter')", "adForUnit('starter', true)"));

    leaveAndReturn();
    EXPECT_EQ(m_host.count(host_games::kCheckQuests), 1);
    EXPECT_TRUE(shows<LevelsMapLayer>());
    leaveAndReturn();
    EXPECT_TRUE(shows<CrossPromotionScene>());
    press(Key::Back);
    EXPECT_TRUE(shows<LevelsMapLayer>());
}

TEST_F(StartupTest, OnlyALargeScreenDoesWithoutMediumPictures) {
    for (const auto& [side, folders] : {std::pair{1023, 2u}, {1024, 1u}}) {
        director().setWindowSize({2000, side});
        m_app.onLaunch();
        EXPECT_EQ(files::searchOrder().size(), folders);
    }
}

TEST_F(StartupTest, ABadSavedLoginIsLoggedOutAndAnExpiredOneRenewed) {
    m_host.answer(host_activity::kHasInternetConnection, true);
    m_host.answer(host_social::kIsLoggedIn, true);
    const struct {
        const char* profile;
        int logouts;
        int logins;
    } cases[] = {{"", 0, 0},
                 {R"({"error":{"error_subcode":458}})", 1, 0},
                 {R"({"error":{"error_subcode":467}})", 1, 0},
                 {R"({"error":{"error_subcode":463}})", 1, 1},
                 {R"({"id":"42"})", 0, 0}};
    show();
    for (const auto& [profile, logouts, logins] : cases) {
        m_host.take();
        m_server.answer(profile);
        LoadingScene::create();
        http().waitUntilIdle();
        tick(3);
        EXPECT_EQ(m_host.count(host_social::kLogout), logouts) << profile;
        EXPECT_EQ(m_host.count(host_social::kLogin), logins) << profile;
    }
}

}  // namespace
