/*
 * Covers the ways in which a player interrupts a level: the pause menu, the back and menu keys,
 * the quit question and the tap that ends the goal's announcement. The tests watch two things
 * above all, whether the controls are on and how many shots are left, since a tap that closes
 * something must not also fire. The later ones let a popup or a way out collide with an offer or a
 * win, and there the order of the steps, often without a rest between them, makes the case.
 */
#include "Classes/level_screen/difficulty/EaseLevels.h"
#include "tests/level_screen/LevelScreenTest.h"

using namespace engine;
using namespace testing;

namespace {

class ControlsTest : public LevelScreenTest {
protected:
    FBUserDefault& m_player = *FBUserDefault::getInstance();
};
constexpr const char* kQuit = "end_game.json";
constexpr Point kOnBoard{400, 1150};

TEST_F(ControlsTest, ATapEndsTheAnnouncementAndFiresNothing) {
    start();
    openPauseMenu();
    tap(screen()->GetPauseItem(PauseItem::Goal));
    EXPECT_TRUE(isPlaying("Freedallthedolls"));
    EXPECT_FALSE(screen()->IsMenuOpen() || controlsAreOn());
    tap(kOnBoard);
    EXPECT_TRUE(controlsAreOn());

    // Nor does the movement come to a late end under the menu.
    wait(0.2f);
    // The menu is opened again and left open for longer than the announcement's movement would
    // need. Had the tap not ended that movement for good, its end would switch the controls on
    // beneath the menu.
    openPauseMenu();
    wait(8);
    EXPECT_FALSE(controlsAreOn());
    tap(kOnBoard);
    wait(3);
    EXPECT_TRUE(controlsAreOn());
    // Three taps on the board so far, and none of them was a shot.
    EXPECT_EQ(screen()->GetShotsLeft(), 20);
}

TEST_F(ControlsTest, AGoalWithoutAMovementWaitsForATap) {
    // Uses open() instead of start(), because the announcement must still be up when the waiting
    // begins.
    open({.goal = LevelGoal::PopAll});
    wait(10);
    EXPECT_FALSE(controlsAreOn());
    tap(kOnBoard);
    EXPECT_TRUE(controlsAreOn() && screen()->IsAtRest());
}

TEST_F(ControlsTest, TheMenuSwitchesSoundAndMusic) {
    // Set before the level starts, so that it opens in silence and the first tap on the item turns
    // music on.
    SharedMembers::getInstance()->SetIfMusic(false);
    start();
    EXPECT_FALSE(audio().isMusicPlaying());
    openPauseMenu();
    // Music starts off and sound on, so one tap on each swaps them. The first round shows both
    // icons, a count of 2, and the second neither.
    for (const bool music : {true, false}) {
        tap(screen()->GetPauseItem(PauseItem::Music));
        tap(screen()->GetPauseItem(PauseItem::Sound));
        EXPECT_EQ(audio().isMusicPlaying(), music);
        EXPECT_EQ(SharedMembers::getInstance()->GetIfSound(), !music);
        EXPECT_EQ(countShown("music_on.png") + countShown("sound_off.png"), music ? 2 : 0);
    }
}

TEST_F(ControlsTest, TheQuitQuestionCanBeTurnedDownInThreeWaysButNotWhileItMoves) {
    start();
    const std::function<void()> ways[] = {[&] { click("no_button"); }, [&] { click("close_button"); },
                                          [&] { press(Key::Back); }};
    for (const auto& turnDown : ways) {
        press(Key::Back);
        // Only 0.6 seconds in, the question is still moving, so this first refusal and the menu
        // key must both go unheard. The same refusal works once the popup has arrived.
        wait(0.6f);
        turnDown();
        press(Key::Menu);
        awaitPopup(kQuit);
        EXPECT_FALSE(controlsAreOn() || screen()->IsMenuOpen());
        turnDown();
        rest();
        EXPECT_TRUE(controlsAreOn());
    }
}

TEST_F(ControlsTest, QuittingReturnsAnArmedBoostAndCountsNoLoss) {
    Boost::AddToStock(BoostTypes::Sniper, 1);
    start();
    // Arming takes the only sniper out of stock, so the 1 at the end can only be the one handed
    // back.
    tap(screen()->GetBoostButton(BoostTypes::Sniper));
    openPauseMenu();
    tap(screen()->GetPauseItem(PauseItem::Quit));
    awaitPopup(kQuit);
    click("yes_button");
    awaitMap();
    EXPECT_EQ(popupName(), "none");
    EXPECT_EQ(stockOf(BoostTypes::Sniper), 1);
    EXPECT_EQ(EaseLevels::getInstance()->GetLoseCount(kLevel), 0);
}

TEST_F(ControlsTest, AnOfferThatDisplacesTheQuitQuestionLeavesTheMenuWorking) {
    start({.shots = 1});
    miss();
    // The last shot is spent and the offer is due, so the quit question is open when the offer
    // takes its place. The menu key must work afterwards, and the tap that closes the menu leaves
    // the 5 bought shots alone.
    press(Key::Back);
    awaitPopup("popup_outofmoves.json");
    click("purchase_button");
    rest();
    press(Key::Menu);
    EXPECT_TRUE(screen()->IsMenuOpen());
    tap(kOnBoard);
    wait(3);
    EXPECT_EQ(screen()->GetShotsLeft(), 5);
}

TEST_F(ControlsTest, QuittingInTheLastMomentOfAWinLeavesOnlyOnce) {
    start();
    press(Key::Back);
    awaitPopup(kQuit);
    // Kept from before the click, as the scene that runs afterwards is the curtain and no longer
    // the level.
    ArcadeLevelLayer* level = screen();
    click("yes_button");
    const Scene* curtain = director().runningScene();
    level->ScoreAdded(5000, 5000);
    level->OnGameEnd(true, EOnGameEndReason::Won);
    wait(1);
    // The win arrives when the way out has already begun. A second departure would have put
    // another scene in the curtain's place.
    EXPECT_EQ(director().runningScene(), curtain);
    awaitMap();
}

// The last ball is in flight when the player reaches for a way out, and then, well into the celebration, taps where
// its buttons were. The win must reach the map all the same, with the unused shots fired first.
TEST_F(ControlsTest, AWayOutOpenedAsTheWinningBallFliesCannotThrowTheWinAway) {
    // The places are taken while the buttons are on show, for the later taps must land where they
    // were after menu and popup have closed.
    const auto pauseItemPlace = [](PauseItem item) {
        const Node* button = screen()->GetPauseItem(item);
        return button->localToWindow(button->contentSize().centre());
    };
    start({.grid = kOneDoll, .shots = 5});
    openPauseMenu();
    const Point quitItem = pauseItemPlace(PauseItem::Quit);
    tap(quitItem);
    awaitPopup(kQuit);
    const Node* yesButton = BasePopUp::GetTopOpen()->widget("yes_button");
    const Point yes = yesButton->localToWindow(yesButton->contentSize().centre());
    click("no_button");

    const struct {
        const char* name;
        std::function<void()> reach;
        std::vector<Point> tapsDuringTheBanner;
    } ways[] = {
        {"the quit question", [&] { press(Key::Back); }, {yes}},
        {"the pause menu", [&] { tap(screen()->GetPauseButton()); }, {quitItem, yes}},
    };
    for (const auto& [name, reach, taps] : ways) {
        SCOPED_TRACE(name);
        // Cleared for each way, so that a score and stars above zero come from this round's win.
        // Levels are counted from zero here, hence kLevel - 1.
        m_player.setLevelScore(kLevel - 1, 0);
        m_player.setLevelStars(kLevel - 1, 0);
        start({.grid = kOneDoll, .shots = 5});
        hitMiddle();
        // No rest after the shot: the ball must still be flying when the menu or the question
        // opens.
        reach();
        ASSERT_TRUE(screen()->IsMenuOpen() || popupName() == kQuit);
        ASSERT_TRUE(waitUntil([] { return screen()->HasEnded(); }));
        wait(0.4f);
        EXPECT_EQ(popupName(), "none");
        EXPECT_FALSE(screen()->IsMenuOpen());

        // With the 0.4 seconds above, the taps begin 1.5 seconds after the end of the game, well
        // into the celebration.
        wait(1.1f);
        for (const Point place : taps) {
            tap(place);
            wait(0.5f);
        }
        awaitMap();
        EXPECT_THAT(takeSounds(), Contains(m_files.GetAnnounceMagicTimeSound()));
        EXPECT_GT(m_player.getLevelScore(kLevel - 1), 0);
        EXPECT_GT(m_player.getLevelStars(kLevel - 1), 0);
    }
}

}  // namespace
