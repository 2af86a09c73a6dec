/*
 * Launches the app with canned host and server answers and follows it through the splash and
 * loading scenes to the first playable screen, then through trips to the background and back. The
 * screen reached and the host calls recorded depend on what the store holds before launch, so
 * tests write to the store first. Two tests relaunch with other window sizes to see which picture
 * folders are searched and whether the pictures keep their sizes. The last one creates loading
 * scenes directly and feeds them replies about a saved login.
 */
#include <filesystem>
#include <map>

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
#include "engine/render/FrameCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/Store.h"
#include "tests/support/CannedServer.h"
#include "tests/support/GameTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class StartupTest : public GameTest {
protected:
    // These answers stand before a test launches the app. An ad is on offer in every test here, so
    // a test that sees no promotion proves the game's own decision and not a lack of ads.
    StartupTest() {
        m_host.answer(host_promotion::kHasAdForUnit, true);
        m_host.answer(host_promotion::kGameResumed, HostValue::record({{"ad_image_arr", *files::read("logo.png")}}));
    }

    // False while a scene change is under way, even if Screen is already the running content.
    // Waiting on it therefore also waits for the change to end.
    template <class Screen>
    static bool shows() {
        return !director().isChangingScene() && director().runningContent<Screen>();
    }

    // A failed ASSERT ends this helper but not the test that called it, so later failures in that
    // test may merely follow from the first one here. The first tap must come to nothing, and the
    // second, 0.9 s later, must start the game.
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

    // Both animation and music must have stopped while the app is away. The ticks afterwards give
    // the return time to take effect before the caller looks at the screen.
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

    // The first return must bring the music back. The second comes after music was switched off
    // and must leave it silent. One launch and two returns add up to the three clearings expected
    // below.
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
    // The level's key carries the user's id as its prefix, so the stars count only for the player
    // named by last_logged_user. Both must be stored before the launch.
    store().writeText("last_logged_user", "42");
    store().writeInt("42_stars_level_0", 2);
    launchAndTap();
    EXPECT_TRUE(shows<LevelsMapLayer>());
    EXPECT_EQ(m_host.count(host_analytics::kSetUser), 1);
    EXPECT_THAT(m_host.take(host_promotion::kClass),
                ElementsAre("hasAdForUnit('starter')", "adForUnit('starter', true)"));

    // The first return checks the quests and stays on the map; the second opens the promotion, and
    // Back leads to the map again.
    leaveAndReturn();
    EXPECT_EQ(m_host.count(host_games::kCheckQuests), 1);
    EXPECT_TRUE(shows<LevelsMapLayer>());
    leaveAndReturn();
    EXPECT_TRUE(shows<CrossPromotionScene>());
    press(Key::Back);
    EXPECT_TRUE(shows<LevelsMapLayer>());
}

// Stands for a window that shows the game enlarged, as a dense display has it do.
class EnlargingRenderer : public Renderer {
public:
    explicit EnlargingRenderer(float pixelsPerUnit) : m_pixelsPerUnit(pixelsPerUnit) {}
    std::unique_ptr<DeviceTexture> upload(const Image&) override { return nullptr; }
    void beginFrame() override {}
    void draw(const DrawCall&) override {}
    float pixelsPerUnit() const override { return m_pixelsPerUnit; }

private:
    float m_pixelsPerUnit;
};

// The cases agree with a limit of 1024 pixels on the window's shorter side: 1023 x 1 stays below
// it and keeps two folders, 1024 x 1 reaches it, 720 x 2 = 1440 passes it, and 720 x 1.4 = 1008
// falls short.
TEST_F(StartupTest, OnlyALargeScreenDoesWithoutMediumPictures) {
    struct Case {
        Size window;
        float pixelsPerUnit;
        std::size_t folders;
    };
    for (const auto& [window, pixelsPerUnit, folders] :
         {Case{{2000, 1023}, 1, 2}, Case{{2000, 1024}, 1, 1}, Case{{720, 1280}, 2, 1}, Case{{720, 1280}, 1.4f, 2}}) {
        director().setWindowSize(window);
        EnlargingRenderer enlarging(pixelsPerUnit);
        setRenderer(&enlarging);
        m_app.onLaunch();
        // The renderer is a local of this round, so it must be unset before it is destroyed.
        setRenderer(nullptr);
        EXPECT_EQ(files::searchOrder().size(), folders) << window.height << " " << pixelsPerUnit;
    }
}

// Every frame of every sheet and every loose picture, as the search order finds them: its size in units, and how many
// of its texture's pixels a unit holds across. A sheet's own image is packed to fit, so its size is not compared.
std::map<std::string, std::pair<Size, float>> measureEveryPicture() {
    std::map<std::string, std::pair<Size, float>> measured;
    FrameCache cache;
    const auto note = [&](const std::string& name, const SpriteFrame& frame) {
        const Rect& painted = frame.painted();
        // Pixels per unit: a frame painted 50 units wide that spans 0.25 of a texture 400 pixels
        // wide has 0.25 * 400 / 50 = 2. A blank frame is noted as 0 without the division.
        const float across = frame.textureCoordinates({painted.right(), painted.y}).x -
                             frame.textureCoordinates({painted.x, painted.y}).x;
        measured[name] = {frame.size(), frame.isBlank() ? 0 : across * frame.texture()->size().width / painted.width};
    };
    std::error_code ignored;
    // The names come from the medium folder in both measurements, while the files are opened by
    // bare name through the search order. That makes the two maps comparable. An unreadable folder
    // gives an empty map, not an exception.
    for (const auto& entry : std::filesystem::directory_iterator(files::root() + "/resources-medium", ignored)) {
        const std::string file = entry.path().filename();
        if (file.ends_with(".plist") && files::read(file).value_or("").starts_with("image ")) {
            // The sheet's name in the key keeps frames of equal name in different sheets apart.
            for (const auto& [name, frame] : cache.sheet(file)) note(file + ": " + name, *frame);
        } else if ((file.ends_with(".png") || file.ends_with(".jpg")) &&
                   !std::filesystem::exists(std::filesystem::path(entry.path()).replace_extension(".plist"))) {
            note(file, *cache.fromFile(file));
        }
    }
    return measured;
}

TEST_F(StartupTest, ALargeScreenGetsPicturesOfTheSameSizesWithMorePixels) {
    files::setSearchOrder({"resources-medium"});
    const auto usual = measureEveryPicture();
    tick();
    textures().releaseUnused();
    // A medium texture still cached could be measured again in place of the large one.
    ASSERT_TRUE(textures().all().empty());
    // Guards against a comparison that passes because next to nothing was found.
    ASSERT_GT(usual.size(), 500u);

    director().setWindowSize({1080, 1920});
    m_app.onLaunch();
    const auto large = measureEveryPicture();
    ASSERT_EQ(large.size(), usual.size());
    for (const auto& [name, sizeAndDensity] : usual) {
        const auto& [size, density] = sizeAndDensity;
        const auto& [largeSize, largeDensity] = large.at(name);
        EXPECT_NEAR(largeSize.width, size.width, 1e-3) << name;
        EXPECT_NEAR(largeSize.height, size.height, 1e-3) << name;
        // A picture with 1 pixel per unit needs at least 1.5 here. Blank frames pass as 0 against
        // 0.
        EXPECT_GE(largeDensity, density * 1.5f) << name << " would be shown soft";
    }
}

// Subcodes 458 and 467 end the login, 463 ends it and asks for a new one, and an empty reply or a
// proper profile leaves it alone.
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
        // Drops the calls recorded so far, so the counts below belong to this case alone.
        m_host.take();
        m_server.answer(profile);
        // Creating the scene is enough to have the login checked. The reply must have arrived
        // before the ticks that let the game act on it.
        LoadingScene::create();
        http().waitUntilIdle();
        tick(3);
        EXPECT_EQ(m_host.count(host_social::kLogout), logouts) << profile;
        EXPECT_EQ(m_host.count(host_social::kLogin), logins) << profile;
    }
}

}  // namespace
