#include "Classes/map/social/FriendsPlacement.h"

#include <gtest/gtest.h>

using namespace engine;
using friends_placement::PlacePictures;
using friends_placement::Surroundings;

namespace {

// A button in the middle of a road that runs from left to right, with the buttons before and after it. The pictures
// hang a little below and to the right of the button's middle, over it.
constexpr Rect kOwn{180, 180, 40, 40};
constexpr Rect kBefore{80, 180, 40, 40};
constexpr Rect kAfter{280, 180, 40, 40};
constexpr Rect kHanging{197, 178, 30, 24};
constexpr float kScreenWidth = 400;
constexpr Rect kBelow{150, 100, 100, 70};
constexpr Rect kAbove{150, 230, 100, 70};

Surroundings Road(std::vector<Rect> scenery, std::vector<Rect> moreButtons = {}) {
    Surroundings around{.own = kOwn, .along = {1, 0}, .buttons = {kBefore, kAfter}, .screenWidth = kScreenWidth};
    around.scenery = std::move(scenery);
    around.buttons.insert(around.buttons.end(), moreButtons.begin(), moreButtons.end());
    return around;
}

Rect BoxAt(Point centre) {
    return {centre - kHanging.size().centre(), kHanging.size()};
}

TEST(FriendsPlacementTest, GoesStraightAcrossTheRoadToTheSideThatIsClear) {
    struct Case {
        const char* name;
        std::vector<Rect> scenery;
        bool above;
    } const cases[] = {
        {"nothing in the way: the side where they hung", {}, false},
        {"an attraction below", {kBelow}, true},
        {"something in the way on both sides: the side where they hung", {{0, 0, 400, 400}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Point centre = PlacePictures(kHanging, Road(c.scenery));
        EXPECT_FLOAT_EQ(centre.x, kOwn.centre().x);
        const Rect box = BoxAt(centre);
        EXPECT_FALSE(box.intersects(kOwn));
        EXPECT_EQ(box.y > kOwn.top(), c.above);
        EXPECT_EQ(box.top() < kOwn.y, !c.above);
    }
}

TEST(FriendsPlacementTest, TurnsRoundTheButtonWhenBothSidesAreTaken) {
    const Point centre = PlacePictures(kHanging, Road({kBelow, kAbove}));
    const Rect box = BoxAt(centre);
    EXPECT_NE(centre.x, kOwn.centre().x);
    for (const Rect& taken : {kOwn, kBelow, kAbove, kBefore, kAfter}) EXPECT_FALSE(box.intersects(taken));
    EXPECT_LT(centre.distanceTo(kOwn.centre()), centre.distanceTo(kAfter.centre()));
    EXPECT_LT(centre.distanceTo(kOwn.centre()), centre.distanceTo(kBefore.centre()));
}

TEST(FriendsPlacementTest, GoesOnOutPastWhatStandsInTheWay) {
    // A lamp just across the road, and room beyond it.
    const Rect lamp{185, 150, 30, 20};
    const Point centre = PlacePictures(kHanging, Road({lamp, kAbove}));
    EXPECT_FLOAT_EQ(centre.x, kOwn.centre().x);
    EXPECT_LT(BoxAt(centre).top(), lamp.y);
}

TEST(FriendsPlacementTest, SlidesOutFromBehindTheAvatarAtTheEdgeOfTheScreen) {
    // A button at the right edge, where the road turns up; the avatar stands to its left, as it must there. Going on
    // out in any of the turned directions runs into the screen's edge or towards the next level before the pictures
    // leave the avatar, but slid aside they are clear of it.
    const Rect own{620, 1390, 75, 75};
    const Rect before{615, 1260, 75, 75};
    const Rect after{572, 1512, 75, 75};
    const Rect avatar{515, 1400, 140, 205};
    const Surroundings around{.own = own,
                              .along = (after.centre() - before.centre()).unit(),
                              .buttons = {before, after},
                              .scenery = {avatar},
                              .screenWidth = 720};
    const Rect hanging{622, 1375, 45, 39};
    const Point centre = PlacePictures(hanging, around);
    const Rect box(centre - hanging.size().centre(), hanging.size());
    EXPECT_FALSE(friends_placement::Meets(box, avatar));
    for (const Rect& button : {own, before, after}) EXPECT_FALSE(friends_placement::Meets(box, button));
    EXPECT_LE(box.right(), around.screenWidth);
    EXPECT_LT(centre.distanceTo(own.centre()), centre.distanceTo(after.centre()));
    EXPECT_LT(centre.distanceTo(own.centre()), centre.distanceTo(before.centre()));
}

TEST(FriendsPlacementTest, HideBehindWhereTheAvatarMayStandRatherThanBehindWhatIsThere) {
    // An attraction over the lower half, and the place of the avatar after a win over the upper.
    Surroundings around = Road({{0, 0, kScreenWidth, 200}});
    around.later = {{0, 200, kScreenWidth, 200}};
    const Rect box = BoxAt(PlacePictures(kHanging, around));
    EXPECT_FALSE(friends_placement::Meets(box, around.scenery.front()));
    EXPECT_FALSE(box.intersects(kOwn));
}

TEST(FriendsPlacementTest, OnlyDropsBelowTheButtonWhereNoPlaceWillDo) {
    // Other levels close all round, so that every place is nearer one of them.
    std::vector<Rect> ring;
    for (const float x : {120, 180, 240}) {
        for (const float y : {120, 180, 240}) {
            if (x != kOwn.x || y != kOwn.y) ring.push_back({x, y, 40, 40});
        }
    }
    const Point centre = PlacePictures(kHanging, Road({}, ring));
    EXPECT_FLOAT_EQ(centre.x, kHanging.centre().x);
    EXPECT_LT(BoxAt(centre).top(), kOwn.y);
    EXPECT_GT(BoxAt(centre).top(), kOwn.y - kHanging.height);
}

TEST(FriendsPlacementTest, StaysOnTheScreen) {
    // At the left edge, with the road running up it.
    Surroundings around{.own = {2, 180, 40, 40},
                        .along = {0, 1},
                        .buttons = {{2, 80, 40, 40}, {2, 280, 40, 40}},
                        .screenWidth = kScreenWidth};
    const Rect box = BoxAt(PlacePictures({19, 178, 30, 24}, around));
    EXPECT_GT(box.x, around.own.right());
}

}  // namespace
