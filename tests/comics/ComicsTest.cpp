/*
 * Plays the intro and the world comics under a simulated clock and checks their movements, music,
 * zoom, fade and the scene that follows. The fixture pushes a comic's scene above an ordinary one,
 * and the tests then read the armature and the fade layer from whatever scene is running. An intro
 * hands over to the next scene it was given, while a world comic pops itself and uncovers the
 * scene below. Most waits are chosen to fall just before or just after a change.
 */
#include "Classes/comics/ComicsLayer.h"
#include "Classes/comics/ComicsWorldLayer.h"
#include "Classes/foundation/shared/SharedMembers.h"
#include "engine/core/Clock.h"
#include "engine/scene/Director.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

using Names = std::vector<std::string>;

const std::string kMusic = "sounds_ogg/ComicsBackground.ogg";
constexpr Point kOnPage{360, 700};
constexpr Point kOnSkip{360, 80};
// The fade to black, the transition, and a little more.
constexpr float kLeavingSeconds = 1.3f;

class ComicsTest : public GameTest {
protected:
    // Remembers the scene that is running before the push, since a comic that pops itself must
    // lead back to it. The tick lets the pushed scene become the running one before a test looks
    // at it.
    void open(Scene* scene) {
        m_below = &show();
        scene->build();
        director().pushScene(scene);
        tick();
    }
    void openIntro() {
        m_next = Scene::create();
        ComicsLayer::PreloadCache();
        open(ComicsLayer::createScene(m_next));
    }
    // Looked up anew on each call, so it is valid only while a comic is the running content. Do
    // not call it after the handover.
    static Armature& comic() { return *director().runningContent<ComicScreen>()->GetArmature(); }
    static Node& fadeLayer() { return *director().runningContent<ComicScreen>()->children().back(); }

    // Watches until the armature stands still, and lists what it has played.
    Names watch() {
        // A name is added only when it differs from the last one, so a movement that repeats at
        // once is listed once. A timeout fails the test but still returns what has played so far.
        Names played;
        EXPECT_TRUE(waitUntil([&] {
            const std::string_view now = comic().animation().currentMovement();
            if (!now.empty() && (played.empty() || played.back() != now)) played.emplace_back(now);
            return !comic().animation().isPlaying();
        }));
        return played;
    }
    void tapAt(std::int64_t milliseconds) {
        constexpr std::int64_t kSomeDay = 1'700'000'000'000;
        touch(TouchPhase::Began, kOnPage);
        // The clock moves between the two halves of the tap, so the given time is that at which
        // the finger lifts.
        clock::simulateFrom(kSomeDay + milliseconds);
        touch(TouchPhase::Ended, kOnPage);
    }

    Ref<Scene> m_below;
    Ref<Scene> m_next;
};

TEST_F(ComicsTest, TheIntroPlaysTenMovementsZoomsInAndHandsOver) {
    openIntro();
    const float scale = 1280.0f / 970;
    EXPECT_FLOAT_EQ(comic().scaleX(), scale);
    EXPECT_NEAR(comic().boundingBox().x, -2, 0.1);
    EXPECT_EQ(takeSounds(), Names{kMusic});

    const Names played = watch();
    EXPECT_EQ(played.size(), 10u);
    EXPECT_EQ(played.back(), "Bad_Boy_Teddy_Running");
    // The last movement has taken 1.27 s of the 2.1 s before the zoom.
    wait(0.7f);
    // 1.27 s and 0.7 s make 1.97 s, still short of the 2.1 s at which the zoom starts.
    EXPECT_FLOAT_EQ(comic().scaleX(), scale);
    wait(4);
    // The fade begins between 5.97 s and 6.27 s after the start of the last movement, when the
    // zoom has already reached its full tenth.
    EXPECT_EQ(fadeLayer().opacity(), 0);
    wait(0.3f);
    EXPECT_GT(fadeLayer().opacity(), 0);
    EXPECT_NEAR(comic().scaleX(), scale * 1.1, 0.001);
    EXPECT_NEAR(comic().position().x, -1.24, 0.05);
    EXPECT_NEAR(comic().position().y, 665.4, 0.05);

    wait(kLeavingSeconds);
    EXPECT_EQ(director().runningScene(), m_next);
    EXPECT_TRUE(logged("destructing ComicsLayer"));
}

TEST_F(ComicsTest, TheProgressStripIsThickerOnWideWindowsAndFillsInThirtyOneSeconds) {
    for (const auto& [width, thickness] : {std::pair{799.0f, 6.0f}, std::pair{800.0f, 12.0f}}) {
        SCOPED_TRACE(width);
        director().setWindowSize({width, 1280});
        openIntro();
        std::vector<Node*> strip;
        for (const auto& child : director().runningContent<ComicsLayer>()->children()) {
            // The two parts of the strip are known only by their z order, and the later child is
            // the one that moves.
            if (child->zOrder() == 3) strip.push_back(child.get());
        }
        ASSERT_EQ(strip.size(), 2u);
        // Held, so that it outlives the comic, which ends a second later.
        const Ref<Node> played = strip.back();
        for (const Node* part : strip) EXPECT_EQ(part->contentSize(), Size(width, thickness));
        EXPECT_FLOAT_EQ(played->position().x, -width);

        wait(15.5f);
        // The part slides evenly from one width left of its place: at 800 points it stands at
        // -800, then -400, then 0. That is about 26 points a second, so a tolerance of one point
        // allows for a tick or two.
        EXPECT_NEAR(played->position().x, -width / 2, 1);
        wait(15.5f);
        EXPECT_FLOAT_EQ(played->position().x, 0);
        EXPECT_EQ(played->position().y, 0);
    }
}

TEST_F(ComicsTest, SkipFreezesTheIntroAndASecondSkipStartsNoSecondFade) {
    openIntro();
    wait(1);
    tap(kOnSkip);
    EXPECT_FALSE(audio().isMusicPlaying());
    const float frame = comic().animation().shownFrame();
    wait(0.5f);
    EXPECT_EQ(comic().animation().shownFrame(), frame);
    tap(kOnSkip);
    EXPECT_EQ(fadeLayer().actionCount(), 1);
    // With the 0.5 s above this makes 1.3 s since the first skip. A fade started again by the
    // second skip would not be over yet.
    wait(0.8f);
    EXPECT_EQ(director().runningScene(), m_next);
}

TEST_F(ComicsTest, OnlyTwoTapsWithinAThirdOfASecondEndTheIntro) {
    openIntro();
    // The first tap, one that is too late, and one after the clock was set back.
    for (const int time : {0, 334, 300}) {
        tapAt(time);
        EXPECT_TRUE(comic().animation().isPlaying()) << time;
    }
    // This is 333 ms after the tap at 300, just inside the limit that 334 ms missed.
    tapAt(633);
    wait(kLeavingSeconds);
    EXPECT_EQ(director().runningScene(), m_next);
}

TEST_F(ComicsTest, WithMusicOffAComicNeitherStartsNorStopsAny) {
    SharedMembers::getInstance()->SetIfMusic(false);
    openIntro();
    EXPECT_EQ(takeSounds(), Names{});
    // Music started by someone else must survive the skip, which stops music only while the
    // setting is on.
    audio().playMusic(kMusic);
    tap(kOnSkip);
    EXPECT_TRUE(audio().isMusicPlaying());
}

TEST_F(ComicsTest, AnIntroWithoutANextSceneStaysOnTheStage) {
    ComicsLayer::PreloadCache();
    open(ComicsLayer::createScene(nullptr));
    tap(kOnSkip);
    wait(kLeavingSeconds);
    EXPECT_TRUE(director().runningContent<ComicsLayer>());
}

TEST_F(ComicsTest, AWorldComicStandsOnItsPagePlaysToItsEndAndPopsItself) {
    const struct {
        int world;
        Names movements;
        float originY;
    } cases[] = {{1, {"BearBlink", "BearWalck"}, 0}, {2, {"AirBaloon"}, 640}};
    for (const auto& [world, movements, originY] : cases) {
        SCOPED_TRACE(world);
        open(ComicsWorldLayer::createScene(world, nullptr, false));
        const Point origin = comic().boneToWorld("frame", {});
        EXPECT_NEAR(origin.x, 0, 0.5);
        EXPECT_NEAR(origin.y, originY, 0.5);
        EXPECT_EQ(takeSounds(), Names{kMusic});

        EXPECT_EQ(watch(), movements);
        EXPECT_FALSE(audio().isMusicPlaying());
        wait(0.7f);
        // The comic stays for a moment after its last movement and leaves between 0.7 s and 0.9 s.
        EXPECT_NE(director().runningScene(), m_below);
        wait(0.2f);
        EXPECT_EQ(director().runningScene(), m_below);
    }
    EXPECT_TRUE(logged("destructing ComicsWorldLayer"));
}

TEST_F(ComicsTest, OtherWorldsHaveNoComic) {
    // Worlds 0 and 3 lie just outside the two that have a comic, and both ways of creating one
    // answer null.
    EXPECT_FALSE(ComicsWorldLayer::create(0, nullptr, false));
    EXPECT_FALSE(ComicsWorldLayer::createScene(3, nullptr, false));
}

}  // namespace
