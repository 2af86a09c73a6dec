/*
 * Scrolls the map to chosen heights and checks what is loaded and shown there: background tiles,
 * animated attractions, fireworks and the top menu. The places of attractions are given in map
 * pixels and turned into screen units with kMapScale, and an attraction is addressed by its
 * position in the list that attractions() collects. The waits and ticks after a jump give the map
 * time to bring in what came into view.
 */
#include <algorithm>

#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/map/scenery/LazyNodeArmature.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Canvas.h"
#include "engine/render/Offscreen.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "tests/map/MapTest.h"

using namespace engine;
using namespace testing;

namespace {

// Positions in the list from attractions(), counted over the layers in order; an attraction added
// in front of one shifts its number.
constexpr std::size_t kLion = 0;
constexpr std::size_t kBalloon = 9;
constexpr std::size_t kSeal = 10;
constexpr std::size_t kDish = 23;
// 720 / 768 is 0.9375, so a foot at 9600 map pixels stands at 9000 in screen units.
constexpr float kMapScale = 720.f / 768;

class SceneryTest : public MapTest {
protected:
    static std::vector<LazyNodeArmature*> attractions() {
        std::vector<LazyNodeArmature*> found;
        for (const auto& layer : scrollView().container()->children()) {
            for (const auto& child : layer->children()) {
                if (auto* attraction = dynamic_cast<LazyNodeArmature*>(child.get())) found.push_back(attraction);
            }
        }
        return found;
    }
    static bool shows(std::size_t index) {
        // at() throws on a wrong index, and an attraction that has no armature yet counts as not
        // shown.
        const Armature* armature = attractions().at(index)->GetArmature();
        return armature && armature->isShown();
    }
    static long tilesHeld() {
        return std::ranges::count_if(textures().all(),
                                     [](const auto& entry) { return entry.first.starts_with("map_"); });
    }
    static bool screenIsPainted() {
        const auto tiles = sprites("map_");
        // Samples five heights on the middle line of a window 1280 high; one of them without a
        // tile is enough to fail.
        return std::ranges::all_of(std::array{1, 320, 640, 960, 1279}, [&](int y) {
            return std::ranges::any_of(tiles, [&](const Sprite* tile) { return tile->covers({360, y}); });
        });
    }
};

TEST_F(SceneryTest, ASteadyScrollShowsEveryAttractionAndHoldsFewTiles) {
    grant(400);
    launch();
    map().LookAt(0);
    wait(2);
    std::set<std::size_t> seen;
    long mostTiles = 0;
    // The offset falls from 0 to the window height less the content height, a negative number at
    // which the top of the map is reached.
    while (scrollView().offset().y > windowSize().height - scrollView().container()->contentSize().height) {
        director().input().wheel({360, 640}, 1);
        tick(10);
        ASSERT_TRUE(screenIsPainted());
        mostTiles = std::max(mostTiles, tilesHeld());
        for (std::size_t i = 0; i < 26; ++i) {
            if (shows(i) && Rect({}, windowSize()).contains(attractions()[i]->GetBatch()->localToWindow({})))
                seen.insert(i);
        }
    }
    EXPECT_EQ(seen.size(), 26u);
    EXPECT_LE(mostTiles, 20);
    wait(1);
    EXPECT_FALSE(shows(kLion));
    EXPECT_FALSE(map().GetLevelButton(1)->isRunning());
    // The tiles ahead were ready in time: only the jump to the bottom loaded any on the spot.
    EXPECT_TRUE(logged("[map_20.jpg] Image loaded"));
}

// The juggler, the seal, the elephant and others stand below the first of their tiles.
TEST_F(SceneryTest, AnAttractionStaysForAsLongAsItsPlaceIsInViewAndAnswersATouchThere) {
    grant(400);
    launch();
    const std::pair<std::size_t, float> feet[] = {{2, 3300}, {8, 7520}, {kSeal, 9600}, {11, 10050}, {13, 13370}};
    for (const auto& [index, foot] : feet) {
        // Puts the foot half a window above the point looked at: 9600 gives 9000 - 640, which is
        // 8360.
        map().LookAt(foot * kMapScale - windowSize().height / 2);
        wait(2.5f);
        EXPECT_TRUE(shows(index)) << index;
    }

    map().LookAt(10300 * kMapScale - windowSize().height / 2);
    wait(2.5f);
    const LazyNodeArmature& elephant = *attractions()[11];
    // Stopped by hand, so that playing afterwards can come from the tap alone.
    elephant.GetArmature()->animation().stop();
    tap(elephant.GetBatch()->localToWindow({}));
    EXPECT_TRUE(elephant.GetArmature()->animation().isPlaying());
}

TEST_F(SceneryTest, NoPartOfTheMapNeedsMoreThanSixtyDrawCalls) {
    grant(400);
    launch();
    ASSERT_NE(offscreenRenderer(windowSize()), nullptr);
    // Steps of 1000 are shorter than the window is high, so neighbouring views overlap.
    for (float y = 600; y < scrollView().container()->contentSize().height; y += 1000) {
        map().LookAt(y);
        wait(5);
        EXPECT_LE(drawTree(director().runningScene()).drawCalls, 60) << y;
    }
}

TEST_F(SceneryTest, AttractionsOfAShutWorldStayAwayUntilItOpens) {
    grant(92);
    launch();
    map().LookAt(10200 * kMapScale);
    wait(2);
    EXPECT_FALSE(shows(kSeal));
    // The seal has to appear without a scroll, from the opening of the world alone.
    map().WorldUnlocked(1);
    tick(2);
    EXPECT_TRUE(shows(kSeal));
}

TEST_F(SceneryTest, AnAttractionAppearsAgainOnReturningAndAnswersATouchWhenIdle) {
    grant(400);
    launch();
    const struct {
        std::size_t index;
        Point place;
        std::string first;
        std::string onTouch;
    } cases[] = {{kLion, {230, 900}, "Apperaense", "Living"}, {kDish, {172, 31186}, "Living", "Appearance"}};
    for (const auto& [index, place, first, onTouch] : cases) {
        // Goes there, far away and back, so that the appearance checked is a second one.
        for (const float y : {place.y, 15000.f, place.y}) {
            wait(1.1f);
            map().LookAt(y * kMapScale);
            tick(2);
        }
        ASSERT_TRUE(shows(index));
        const Node* batch = attractions()[index]->GetBatch();
        auto& animation = attractions()[index]->GetArmature()->animation();
        EXPECT_LT(batch->position().distanceTo(place * kMapScale), 0.1f);
        // The first tap hits a running animation and must not change it. The second, 250 higher,
        // misses; the third hits an idle attraction and starts the other movement.
        tap(batch->localToWindow({}));
        EXPECT_EQ(animation.currentMovement(), first);
        animation.stop();
        tap(batch->localToWindow({}) + Point(0, 250));
        EXPECT_FALSE(animation.isPlaying());
        tap(batch->localToWindow({}));
        EXPECT_EQ(animation.currentMovement(), onTouch);
    }
}

TEST_F(SceneryTest, TheBalloonIsMirroredAndThenTurnedClockwise) {
    grant(100);
    launch();
    map().LookAt(8602 * kMapScale);
    tick(2);
    const Transform& placed = attractions()[kBalloon]->GetBatch()->toParent();
    EXPECT_LT(placed.xAxis.x, 0);
    // A dot product of 0 means that the axes are still square to each other, so mirroring and
    // turning have not skewed the picture.
    EXPECT_NEAR(placed.xAxis.x * placed.yAxis.x + placed.xAxis.y * placed.yAxis.y, 0, 1e-4);
    EXPECT_NEAR(std::abs(toDegrees(std::atan2(placed.yAxis.x, placed.yAxis.y))), 15, 0.01);
}

TEST_F(SceneryTest, AnAttractionWhoseSheetFailsStaysUnbuiltAndIsNotAskedForAgain) {
    int built = 0;
    const auto attraction = LazyNodeArmature::create([&] { ++built; }, {"nowhere.plist"}, {"nowhere.png"}, "", "", {},
                                                     nullptr, PixelFormat::RGBA4444);
    attraction->asyncLoad();
    tick(2);
    takeErrors();
    attraction->asyncLoad();
    attraction->forceLoad();
    tick(2);
    EXPECT_EQ(built, 0);
    // The flag stays set after the failure, so it is isLoaded() and not isCaching() that tells
    // whether the attraction is there.
    EXPECT_TRUE(attraction->isCaching());
    EXPECT_FALSE(attraction->isLoaded());
}

TEST_F(SceneryTest, FireworksArePlacedInTilePixelsFromTheTopAndNeverEnd) {
    launch();
    const auto smoke =
        map().createFireworksNode({768, 720}, 2, EmitterMode::Gravity, {0, -9}, 30, 90, 5, 12, 3, 4, 20, 100, 32000);
    // 32000 down from the top is 400 up from the bottom, which makes the map 32400 pixels high.
    EXPECT_LT(smoke->position().distanceTo(Point(100, 400) * kMapScale), 0.01f);
    show(smoke);
    wait(20);
    EXPECT_FALSE(smoke->particles().empty());
}

TEST_F(SceneryTest, TheTopMenuGivesWayToADragAndReturnsASecondLater) {
    grant(3);
    launch();
    rest();
    const auto menuShows = [] {
        const Sprite* icon = sprites("mapui_settings_btn").at(0);
        return icon->localToWindow(icon->contentSize().centre()).x > 0;
    };
    EXPECT_TRUE(menuShows());
    touch(TouchPhase::Began, {20, 1100});
    for (int step = 1; step <= 180; ++step) {
        touch(TouchPhase::Moved, {20, 1100 - 3 * step});
        tick();
        ASSERT_TRUE(step < 15 || !menuShows()) << step;
    }
    // The touch has not ended here, so the time until the return counts from the last movement,
    // not from lifting the finger.
    wait(0.9f);
    EXPECT_FALSE(menuShows());
    wait(0.3f);
    EXPECT_TRUE(menuShows());
}

}  // namespace
