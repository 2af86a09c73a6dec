/*
 * Tests how the map and the score server bring a player's progress, coins and friends together. A
 * test sets up accounts on the local services, gives the device progress with `grant`, and opens
 * or reloads the map, whose requests fetch the server's side and merge it. Results are then read
 * from the player's store, the wallet, the services and the nodes on the screen. Friends must be
 * added before `logIn`. Level indices in stored results start at 0 while buttons start at 1, so a
 * friend whose best index is 1 stands at button 3. The later tests measure in window coordinates
 * where pictures lie.
 */
#include <fmt/core.h>

#include "Classes/foundation/widgets/DefaultBubbleMenuItem.h"
#include "Classes/levels/LevelCase.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/map/MapConstants.h"
#include "Classes/map/scenery/LazyNodeArmature.h"
#include "Classes/online/pictures/WebSprite.h"
#include "engine/core/Files.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "tests/online/OnlineMapTest.h"

using namespace engine;
using namespace testing;
using services::LevelResult;

namespace {

// Reads both the device's store and the map's nodes, so its helpers answer for the current player
// and the map now shown.
class Sync : public OnlineMapTest {
protected:
    static int greatestLevel() { return LevelsFactory::getInstance()->GetGreatestLevel(); }
    // Packs the device's values in the services' own type, so that they compare directly with what
    // the server holds. A level that was never stored has a score of -1.
    static LevelResult stored(int index) {
        return {index, player().getLevelStars(index), player().getLevelScore(index)};
    }
    // Any action on the sign counts as blinking, so the test does not depend on how the blinking
    // is made.
    static bool isBlinking() { return spritesOf("wifi_sign.png").at(0)->actionCount() > 0; }
    static bool showsOffline() { return spritesOf("wifi_x.png").at(0)->isShown(); }
    static std::vector<std::string> picturesOnMap() {
        std::vector<std::string> ids;
        for (const WebSprite* picture : allOf<WebSprite>(map())) {
            // A picture with child nodes is left out; the others are listed in drawing order by
            // the id they have loaded.
            if (picture->children().empty()) ids.push_back(picture->getLoadedResource());
        }
        return ids;
    }
};

TEST_F(Sync, AFirstLoginFromALevelPopupCarriesTheGuestOver) {
    grant(2);
    showMap();
    openLevel(2);
    EXPECT_TRUE(widget("fb_not_connected")->isShown());
    EXPECT_EQ(click("fb_button"), "none");

    EXPECT_FALSE(map().IsLocked());
    EXPECT_FALSE(map().getFacebookVisibility());
    EXPECT_EQ(greatestLevel(), 2);
    // The guest's two levels, indices 0 and 1, have gone up along with the row of index -1, which
    // holds no level.
    EXPECT_THAT(serverResults(),
                ElementsAre(LevelResult{-1, -1, 0}, LevelResult{0, 2, kScore}, LevelResult{1, 2, kScore}));
    EXPECT_EQ(serverPlayer().coins, wallet().GetCoinsCount());
    EXPECT_THAT(picturesOnMap(), ElementsAre(player().getUser()));

    // Logging out alone does not redraw the map here; the reload that follows takes the player's
    // picture away and leaves the teddy fully opaque.
    client().fbLogout({});
    map().FacebookReload();
    EXPECT_THAT(picturesOnMap(), IsEmpty());
    EXPECT_EQ(spritesOf("hat_teddy.png").at(0)->opacity(), 255);
}

TEST_F(Sync, AFailedLoginSaysWhyAndLeavesTheMapUsable) {
    grant(2);
    showMap();
    openLevel(2);
    setOnline(false);
    ASSERT_EQ(click("fb_button"), "popup_error_0.json");
    EXPECT_EQ(widget<Text>("message")->text(), "No internet connection");
    ASSERT_EQ(back(), "popup_beforelevel.json");

    setOnline(true);
    // The device counts as online again but nobody listens at the services' address, so the login
    // gets past the connection check and fails later, with another message.
    m_listener.reset();
    ASSERT_EQ(click("fb_button"), "popup_error_0.json");
    EXPECT_EQ(widget<Text>("message")->text(), "Please try again later");
    // Closing this error leaves no popup at all, unlike going back from the first one, so the next
    // line opens a level straight from the map.
    EXPECT_EQ(click("ok_btn"), "none");
    EXPECT_EQ(openLevel(1), "popup_beforelevel.json");
}

// The score alone decides, not the stars: at index 0 the server's 3000 with one star beats the
// device's 1000 with two, and at index 1 the device's 1000 beats 500 with three stars. At index 2
// the scores tie, and the device keeps its two stars.
TEST_F(Sync, TheBetterScoreWinsOnBothSides) {
    addPlayer("Ann Archer", 12, {{0, 1, 3000}, {1, 3, 500}, {2, 3, kScore}, {4, 1, 10}});
    logIn();
    grant(4);
    // Adds to the account that exists already, as another device would: 12 + 5 gives the 17 coins
    // expected below.
    addPlayer("Ann Archer", 5);
    // Forgets the login's requests, so that the first update found below is the one that the map's
    // sync sends.
    takeRequests("");
    showMap();

    EXPECT_THAT((std::vector{stored(0), stored(1), stored(2), stored(4)}),
                ElementsAre(LevelResult{0, 1, 3000}, LevelResult{1, 2, kScore}, LevelResult{2, 2, kScore},
                            LevelResult{4, 1, 10}));
    // Indices 3 and 1 go up because the device is ahead there. The tie at 2 is not sent, nor are 0
    // and 4, where the server is ahead.
    EXPECT_THAT(takeBodies("updateUser").at(0),
                HasSubstr(R"([{"c":0,"t":-1,"l":-1},{"c":1000,"t":2,"l":3},{"c":1000,"t":2,"l":1}],"r":"0")"));
    EXPECT_EQ(wallet().GetCoinsCount(), 17);
    // Index 4, known only from the server, is button 5, and having it done opens button 6.
    EXPECT_TRUE(map().GetLevelButton(6)->isEnabled());
}

// The side with the higher count of resets wins, and the other side's progress is dropped instead
// of merged by score.
TEST_F(Sync, AResetReachesTheOtherSideWhicheverMadeIt) {
    logIn();
    grant(5);
    showMap();
    openLevel(4);
    back();
    // One reset at the server against none here: the five levels granted on the device go, and the
    // server's index 0 is taken over.
    addPlayer("Ann Archer", 0, {{0, 1, 70}}, 1);
    map().FacebookReload();
    rest();
    EXPECT_EQ(greatestLevel(), 1);
    EXPECT_EQ(LevelsFactory::getInstance()->GetCurrentLevel(), 2);
    EXPECT_FALSE(map().GetLevelButton(4)->isEnabled());
    EXPECT_EQ(player().getIntegerForKey(world_map::kCoinMarkKey), 0);

    // As after a reset here while the server could not be reached.
    player().setIntegerForKey("resetData", 2);
    // Now the device has 2 resets against the server's 1, so the server loses its index 0 and
    // takes over the count. The coins are not touched by a reset.
    map().FacebookReload();
    rest();
    EXPECT_EQ(greatestLevel(), 0);
    EXPECT_EQ(serverPlayer().resets, 2);
    EXPECT_THAT(serverResults(), Not(Contains(Field(&LevelResult::index, 0))));
    EXPECT_EQ(wallet().GetCoinsCount(), 60);
}

// The bodies go from no JSON at all, through wrong types, to well-formed rows with impossible
// values. They run one after another on the same player, so damage done by one would still show at
// the next.
TEST_F(Sync, AWrongAnswerCostsNoCoinAndNoLevel) {
    logIn();
    grant(3);
    for (const char* body :
         {"", "{}", "[1]", R"({"data":7})", R"({"data":{"coin":null,"score":{}}})", R"({"data":{"coin":-1}})",
          R"({"data":{"score":[{"l":-1,"t":-1,"c":7},{"l":1,"t":-1,"c":9999},{"l":3,"t":4,"c":1},
                                                  {"l":406,"t":1,"c":1},{"l":-2,"t":1,"c":1}]}})"}) {
        SCOPED_TRACE(body);
        answerWith("LevelStars", body);
        showMap();
        EXPECT_EQ(wallet().GetCoinsCount(), 60);
        // Index 3 is the first level not yet done, so taking its row with four stars would raise
        // this to 4.
        EXPECT_EQ(greatestLevel(), 3);
        EXPECT_THAT((std::vector{stored(-2).score, stored(-1).score, stored(406).score}), ElementsAre(-1, 0, -1));
        // A reply that cannot be used must still end its pending request, or the sign would blink
        // on.
        EXPECT_FALSE(isBlinking());
    }
}

TEST_F(Sync, ALateAnswerMergesWithoutAMapButNeverIntoAnotherPlayer) {
    const std::string ann = addPlayer("Ann Archer", 500, {{0, 3, 900}});
    logIn();
    holdReplies();
    showMap();
    // The request left as Ann and its reply is still held, so it arrives while another player is
    // current. Neither her 500 coins nor her finished level may reach that player.
    player().setUser("someone else");
    releaseReplies();
    settle();
    EXPECT_EQ(wallet().GetCoinsCount(), 30);
    EXPECT_EQ(greatestLevel(), 0);

    // With Ann current again her late reply does count: index 0 is done, so the greatest level
    // becomes 1.
    player().setUser(ann);
    holdReplies();
    showMap();
    show();
    releaseReplies();
    settle();
    EXPECT_EQ(greatestLevel(), 1);
}

TEST_F(Sync, TheSignsShowPendingRequestsAndALostConnection) {
    holdReplies();
    showMap();
    EXPECT_TRUE(isBlinking());
    EXPECT_FALSE(showsOffline());
    setOnline(false);
    // The replies are still held, so it is the lost connection and not an answer that stops the
    // blinking.
    wait(5);
    EXPECT_FALSE(isBlinking());
    EXPECT_TRUE(showsOffline());

    // The late answers must not count below nothing.
    releaseReplies();
    settle();
    // Shows that the count stopped at zero: had the late replies taken it to -1, this request
    // would only bring it back to 0 and the sign would stay still.
    map().IncreasePendingRequests();
    EXPECT_TRUE(isBlinking());
}

// Offline, the cross lies over the sign by the sizes of the two pictures. Every drawn pixel of the sign must either
// hide under the cross or stand clear of it: an arc that runs under the cross's rim is garbled.
TEST_F(Sync, TheOfflineCrossHidesTheSignsDotAndLeavesItsArcsWhole) {
    for (const Size window : {Size(720, 1280), Size(768, 1024), Size(1080, 1920)}) {
        SCOPED_TRACE(window.width);
        director().setWindowSize(window);
        setOnline(false);
        showMap();
        const Sprite* cross = spritesOf("wifi_x.png").at(0);
        const Node& sign = *cross->parent();
        const Image signPicture = Image::decode(files::read("wifi_sign.png").value()).value();
        const Image crossPicture = Image::decode(files::read("wifi_x.png").value()).value();

        // Calls `each` with the centre of every visible pixel in the node's coordinates. Image
        // rows run downwards and the node's y upwards, hence the subtraction from the height. In a
        // picture 64 pixels wide shown 32 units wide, the first column lies at 0.25.
        const auto drawn = [](const Image& picture, const Size& size, auto&& each) {
            for (int y = 0; y < picture.height; ++y) {
                for (int x = 0; x < picture.width; ++x) {
                    // Pixels with an alpha below 32 of 255 are too faint to count as drawn.
                    if (picture.at(x, y)[3] < 32) continue;
                    each(Point((x + 0.5f) * size.width / picture.width,
                               size.height - (y + 0.5f) * size.height / picture.height));
                }
            }
        };
        const Point crossCentre(cross->contentSize().width / 2, cross->contentSize().height / 2);
        // The cross is treated as a disc that reaches to its farthest drawn pixel.
        float crossRadius = 0;
        drawn(crossPicture, cross->contentSize(),
              [&](Point p) { crossRadius = std::max(crossRadius, p.distanceTo(crossCentre)); });
        // The cross is a child of the sign, so its centre and radius are brought into the sign's
        // coordinates, where the sign's pixels are measured.
        const Point centre = cross->toParent().apply(crossCentre);
        const float radius = crossRadius * cross->scale();

        int hidden = 0, clear = 0, garbled = 0;
        drawn(signPicture, sign.contentSize(), [&](Point p) {
            const float distance = p.distanceTo(centre);
            // The rim has a margin on both sides: with a radius of 20, a pixel nearer than 19 is
            // hidden, one beyond 22 is clear, and anything from 19 to 22 is garbled.
            ++(distance < radius - 1 ? hidden : distance > radius + 2 ? clear : garbled);
        });
        EXPECT_GT(hidden, 0);
        // Keeps the test from passing with a cross that covers most of the sign, as the check
        // above does for one that covers nothing.
        EXPECT_GT(clear, 5 * hidden);
        EXPECT_EQ(garbled, 0);
    }
}

TEST_F(Sync, FriendsStandAtTheirNextLevelOnceAndOpenTheirPopup) {
    const std::string bob = addPlayer("Bob", 0, {{0, 1, 1}});
    const std::string cid = addPlayer("Cid", 0, {{1, 1, 1}});
    const std::string dee = addPlayer("Dee", 0, {{2, 1, 1}});
    // No button exists for this index, so Eve is missing from the pictures expected below.
    addPlayer("Eve", 0, {{9000, 1, 1}});
    logIn();
    showMap();
    // Repeated reloads must replace the friends' pictures, not add a second set.
    map().FacebookReload();
    map().FacebookReload();
    rest();
    EXPECT_THAT(picturesOnMap(), UnorderedElementsAre(player().getUser(), bob, cid, dee));

    map().ReloadMap();
    // The friends' node hangs beside the button under their common parent, and is found by the
    // level's number plus an offset.
    tap(map().GetLevelButton(3)->parent()->childByTag(3 + world_map::kFriendsTagOffset));
    ASSERT_EQ(rest(), "level_friends.json");
    EXPECT_EQ(widget<CharMapText>("level_num")->text(), "3");
    EXPECT_THAT(allOf<WebSprite>(*BasePopUp::GetTopOpen()), ElementsAre(Property(&WebSprite::getLoadedResource, bob),
                                                                        Property(&WebSprite::getLoadedResource, cid)));
    EXPECT_EQ(click("close_btn"), "none");
}

// The window's rectangle of a box in a node's coordinates.
Rect WindowBox(const Node& node, const Rect& box) {
    // Two opposite corners are converted and then sorted by `min` and `abs`, since a mirrored node
    // swaps them: corners at x 30 and 10 give a box at 10 that is 20 wide.
    const Point a = node.localToWindow(box.origin());
    const Point b = node.localToWindow({box.right(), box.top()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The window's rectangle of a node.
Rect WindowBox(const Node& node) {
    return WindowBox(node, {{}, node.contentSize()});
}

TEST_F(Sync, FriendsPicturesHangClearOfTheirLevelsButton) {
    addPlayer("Bob", 0, {{1, 1, 1}});
    for (const char* name : {"Cid", "Dee", "Eve"}) addPlayer(name, 0, {{2, 1, 1}});
    grant(4);
    director().setWindowSize({720, 1280});
    logIn();
    showMap();
    for (const int level : {3, 4}) {
        SCOPED_TRACE(level);
        const Node& button = *map().GetLevelButton(level);
        const Rect buttonBox = WindowBox(button);
        const auto pictures = allOf<WebSprite>(*button.parent()->childByTag(level + world_map::kFriendsTagOffset));
        // Bob's index 1 puts him alone at level 3, and the three friends with index 2 share level
        // 4.
        ASSERT_EQ(pictures.size(), level == 3 ? 1u : 3u);
        for (const WebSprite* picture : pictures) EXPECT_FALSE(WindowBox(*picture).intersects(buttonBox));

        tap(pictures.back());
        ASSERT_EQ(rest(), "level_friends.json");
        click("close_btn");
        // Aims near the button's edge, a tenth of its height in, where a tap must still open the
        // level and not the friends' popup.
        tap(Point(buttonBox.centre().x, buttonBox.y + buttonBox.height * 0.1f));
        ASSERT_EQ(rest(), "popup_beforelevel.json");
        click("button_x");
    }
}

// What a player sees of the avatar: the teddy, and the marker above it with the player's picture.
std::vector<Rect> AvatarInWindow(Node& map) {
    std::vector<Rect> boxes;
    for (Sprite* sprite : allOf<Sprite>(map)) {
        const std::string name = sprite->frame() ? sprite->frame()->name() : "";
        if (name != "hat_teddy.png" && name != "walking_teddy0020.png") continue;
        // `allOf` starts with the sprite itself, so the teddy's own box is included with those of
        // the sprites below it.
        for (const Sprite* part : allOf<Sprite>(*sprite)) boxes.push_back(WindowBox(*part));
    }
    return boxes;
}

// Whether the fan meets an attraction on the screen at some moment as the attractions play on for a few seconds: one
// that comes back into view first appears, and then moves.
bool MeetsAnAttraction(Node& map, const Rect& fan) {
    constexpr int kMoments = 16;
    constexpr float kSecondsApart = 0.25f;
    std::vector<Armature*> figures;
    for (const LazyNodeArmature* attraction : allOf<LazyNodeArmature>(map)) {
        Armature* figure = attraction->GetArmature();
        // An attraction may not have its figure yet, and such a one is passed over.
        if (figure && figure->isShown()) figures.push_back(figure);
    }
    // Covers 16 steps of 0.25 seconds, 4 seconds in all, with the figures moving on together. The
    // animations really advance, so they stay where the check leaves them.
    for (int moment = 0; moment < kMoments; ++moment) {
        for (Armature* figure : figures) {
            figure->animation().advance(kSecondsApart);
            for (const Rect& image : figure->imageBoxes()) {
                // The image boxes are in the coordinates of the figure's parent, and empty ones
                // are skipped.
                if (image.size() != Size{} && fan.intersects(WindowBox(*figure->parent(), image))) return true;
            }
        }
    }
    return false;
}

// The pictures of the friends at a level, on the screen.
Rect FanInWindow(LevelsMapLayer& map, int level) {
    const Node& own = *map.GetLevelButton(level);
    Node* item = own.parent()->childByTag(level + world_map::kFriendsTagOffset);
    // An empty rectangle means that no friends stand at the level. It meets nothing, so a caller
    // that relies on friends being there has to check for it.
    if (!item) return {};
    Rect fan = WindowBox(*allOf<WebSprite>(*item).front());
    for (const WebSprite* picture : allOf<WebSprite>(*item)) fan = fan.united(WindowBox(*picture));
    return fan;
}

// Wherever friends stand along the road, their pictures cover no button and sit nearer their own level's button than
// any other, so that it is plain which level they mean. They hide behind no attraction, and keep clear of the avatar
// and its marker: beside the ducks' booth, where every level is looked at, and further up, where the levels around it
// are. Two or three friends make a wider fan than one.
TEST_F(Sync, FriendsPicturesSayWhichLevelTheyBelongTo) {
    constexpr int kFirst = 3;
    constexpr int kLevelsOnAScreen = 8;
    const int count = LevelCase::kLevelCount;
    for (int level = kFirst; level <= count; ++level) {
        // Gives one to three friends by the level: one at level 3, two at 4, three at 5. The index
        // is the level less 2 because friends stand at the level after their best.
        for (int i = 0; i < 1 + level % 3; ++i) addPlayer(fmt::format("F{}-{}", level, i), 0, {{level - 2, 1, 1}});
    }
    struct Stand {
        int avatarsLevel;
        int first;
        int last;
    };
    constexpr int kFurtherUp = 117;
    // At level 22 the avatar stands on the only side of the button that the screen leaves.
    constexpr int kAtTheEdge = 22;
    // The ranges are the levels looked at while the avatar stands at the first number: all from 3
    // up for 25, 20 to 24 for 22, and 109 to 125 for 117.
    const Stand stands[] = {{25, kFirst, count},
                            {kAtTheEdge, kAtTheEdge - 2, kAtTheEdge + 2},
                            {kFurtherUp, kFurtherUp - kLevelsOnAScreen, kFurtherUp + kLevelsOnAScreen}};
    // Every world is open, so that every attraction comes.
    grant(count - 1);
    for (const Size window : {Size(720, 1280), Size(768, 1024), Size(1080, 1920)}) {
        SCOPED_TRACE(window.width);
        director().setWindowSize(window);
        logIn();
        for (const Stand& stand : stands) {
            SCOPED_TRACE(stand.avatarsLevel);
            LevelsFactory::getInstance()->SetCurrentLevel(stand.avatarsLevel);
            showMap();
            // Some pictures hang before the attraction beside them has come.
            for (int level = stand.first; level <= stand.last; level += kLevelsOnAScreen) {
                map().LookAt(map().GetLevelButton(level)->y());
                map().scrollViewDidScroll(nullptr);
                tick();
            }
            for (int level = stand.first; level <= stand.last; ++level) {
                SCOPED_TRACE(level);
                const Node& own = *map().GetLevelButton(level);
                map().LookAt(own.y());
                map().scrollViewDidScroll(nullptr);
                const Rect fan = FanInWindow(map(), level);
                // Stops here if the friends are missing, since an empty rectangle would slip
                // through the overlap checks below.
                ASSERT_NE(fan, Rect{});
                // Nearness is measured between centres, from the whole fan to a button.
                const float ownDistance = fan.centre().distanceTo(WindowBox(own).centre());
                for (int other = 1; other <= count; ++other) {
                    // A strip that has left the screen is out of the scene, with its buttons.
                    if (!map().GetLevelButton(other)->isRunning()) continue;
                    const Rect button = WindowBox(*map().GetLevelButton(other));
                    EXPECT_FALSE(fan.intersects(button)) << "covers level " << other;
                    if (other != level) {
                        EXPECT_LT(ownDistance, fan.centre().distanceTo(button.centre())) << "nearer level " << other;
                    }
                }
                EXPECT_FALSE(MeetsAnAttraction(map(), fan));
                for (const Rect& avatar : AvatarInWindow(map())) EXPECT_FALSE(fan.intersects(avatar));
            }
        }
    }
}

// The pictures that the avatar would hide where it stops, after a walk or when it pops up at a tapped level, move out
// of its way.
TEST_F(Sync, FriendsPicturesMoveOutOfTheAvatarsWayWhereItStops) {
    constexpr int kFirst = 18;
    constexpr int kLast = 30;
    for (int level = kFirst; level <= kLast; ++level) addPlayer(fmt::format("F{}", level), 0, {{level - 2, 1, 1}});
    grant(kLast);
    director().setWindowSize({720, 1280});
    logIn();
    LevelsFactory::getInstance()->SetCurrentLevel(kFirst);
    showMap();
    // The avatar goes on from one stop to the next. The whole range is checked after each, so
    // pictures beside a place it has left are looked at again too.
    for (const int tapped : {22, 26, 29}) {
        SCOPED_TRACE(tapped);
        map().LookAt(map().GetLevelButton(tapped)->y());
        map().scrollViewDidScroll(nullptr);
        EXPECT_EQ(openLevel(tapped), "popup_beforelevel.json");
        back();
        for (int level = kFirst; level <= kLast; ++level) {
            SCOPED_TRACE(level);
            // Buttons on a strip that has left the screen are out of the scene, and have no place
            // in the window to compare.
            if (!map().GetLevelButton(level)->isRunning()) continue;
            const Rect fan = FanInWindow(map(), level);
            for (const Rect& avatar : AvatarInWindow(map())) EXPECT_FALSE(fan.intersects(avatar));
        }
    }
}

}  // namespace
