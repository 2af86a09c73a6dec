/*
 * Plays levels to their end and checks what follows a win, a surrender, a purchase or a rewarded
 * video. Most tests use up the shots until the offer pops up, then leave it in one of its ways:
 * coins, video or giving up. The platform and the server are scripted, so their answers come when
 * a test lets them, even after the offer or the screen has gone. Scores, losses, coins and boosts
 * are then read back from their singletons and the store.
 */
#include "Classes/level_screen/difficulty/EaseLevels.h"
#include "engine/ui/Text.h"
#include "tests/level_screen/LevelScreenTest.h"

using namespace engine;
using namespace testing;

namespace {

constexpr const char* kOffer = "popup_outofmoves.json";
constexpr const char* kResult = "popup_afterlevel.json";

class EndingTest : public LevelScreenTest {
protected:
    // Leaves a single shot and wastes it. The rest inside the shot makes this usable right after a
    // purchase.
    void runOut() {
        rules()->SetCurrentMoves(1);
        miss();
        awaitPopup(kOffer);
    }

    void allowVideos() {
        m_host.answer(host_activity::kHasInternetConnection, true);
        m_host.answer(host_video::kCanShow, true);
        m_host.answer(host_video::kShow);
    }

    // Stands in for the platform's call at the end of a video. The start of a video is only
    // recorded by the host, so nothing is rewarded until this is called.
    void endVideo(bool skipped) {
        Java_velmora_bubble_VideoAds_callBackVideoFinished(nullptr, nullptr, nullptr, skipped);
        tick(2);
    }

    // Needs an open popup that holds the panel, so call it with the offer up.
    static bool televisionIsShown() { return BasePopUp::GetTopOpen()->widget("TVpanel")->isShown(); }

    FBUserDefault& m_player = *FBUserDefault::getInstance();
    EaseLevels& m_easing = *EaseLevels::getInstance();
};

TEST_F(EndingTest, AWinFiresTheUnusedShotsAndOnlyABetterScoreIsStored) {
    m_host.answer(host_analytics::kTrackEventWithValue);
    // Four losses are stored beforehand so that the win has something to clear.
    m_easing.StoreLevelData(kLevel, 0, 4, 0);
    const struct {
        int shots;
        int score;
        // The hit takes one shot and the others pay 300 each: 4 left over give 4200 and 8 give
        // 5400. The middle play would reach only 3300, so 4200 stays.
        int stars;
    } plays[] = {{5, 4200, 2}, {2, 4200, 2}, {9, 5400, 3}};
    for (const auto& [shots, score, stars] : plays) {
        LevelsFactory::getInstance()->SetCurrentLevel(kLevel);
        start({.grid = kOneDoll, .shots = shots});
        hitMiddle();
        ASSERT_TRUE(waitUntil([] { return screen()->HasEnded(); }));
        // Once the level is won, Back must not open a popup over the ending.
        press(Key::Back);
        EXPECT_EQ(popupName(), "none");
        awaitMap();
        awaitPopup(kResult);
        EXPECT_THAT(takeSounds(), Contains(m_files.GetAnnounceMagicTimeSound()));
        EXPECT_EQ(m_player.getLevelScore(kLevel - 1), score);
        EXPECT_EQ(m_player.getLevelStars(kLevel - 1), stars);
    }
    EXPECT_EQ(m_easing.GetLoseCount(kLevel), 0);
    EXPECT_THAT(m_host.take(), Contains("trackEvent('Levels', 'Won', 'Score', 5400)"));
    EXPECT_TRUE(logged("destructing ArcadeLevelLayer"));
}

TEST_F(EndingTest, GivingUpReportsTheDollsThatAreStillTrappedAndLeavesOnce) {
    start();
    hitMiddle();
    rest();
    runOut();
    EXPECT_FALSE(televisionIsShown());
    press(Key::Back);
    wait(1);
    EXPECT_TRUE(isPlaying("badboyfailedfreedolls"));
    // The second Back comes while the screen is already leaving; the loss must still be counted
    // once.
    press(Key::Back);
    EXPECT_EQ(popupName(), "none");

    awaitMap();
    awaitPopup(kResult);
    const Widget* goal = BasePopUp::GetTopOpen()->widget("mission_bg_1")->widget("target_dolls");
    EXPECT_EQ(goal->widget<CharMapText>("num_a")->text(), "1");
    EXPECT_EQ(m_player.getLevelStars(kLevel - 1), FBUserDefault::kNotStored);
    EXPECT_EQ(m_easing.GetLoseCount(kLevel), 1);
}

TEST_F(EndingTest, CoinsBuyFiveShotsAndAFireballForAsLongAsTheyLast) {
    start();
    // Each purchase costs 15, so the purse shows 30 and then 15 before paying. The third offer
    // finds it empty: the purse swings, the offer stays and no shots are given.
    for (const int left : {15, 0}) {
        runOut();
        EXPECT_EQ(textOf("coin_txt_front"), std::to_string(left + 15));
        EXPECT_FALSE(controlsAreOn());
        click("purchase_button");
        rest();
        EXPECT_EQ(coins(), left);
        EXPECT_EQ(screen()->GetShotsLeft(), 5);
        EXPECT_TRUE(controlsAreOn() && screen()->IsLanternLit(BoostTypes::Fireball));
    }
    runOut();
    EXPECT_GT(purseSwingAfterBuying(), 5);
    EXPECT_TRUE(screen()->IsOfferUp());
    EXPECT_EQ(screen()->GetShotsLeft(), 0);
    Wallet::getInstance()->FoundCoins(4, "test");
    EXPECT_EQ(textOf("coin_txt_back"), "4");
}

TEST_F(EndingTest, AFingerThatWasDownBeforeTheOfferCannotFireOrChaseItAway) {
    start({.shots = 1});
    miss();
    // The finger goes down while the last ball is still on its way, and is lifted only under the
    // offer.
    touch(TouchPhase::Began, {300, 900});
    awaitPopup(kOffer);
    const BasePopUp* offer = BasePopUp::GetTopOpen();
    wait(1);
    touch(TouchPhase::Ended, {300, 900});
    rules()->CheckGameEnd(true);
    wait(3);
    EXPECT_EQ(screen()->GetShotsLeft(), 0);
    // The same object must still be on top: the repeated check of the game's end may not replace
    // the offer with a new one.
    EXPECT_EQ(BasePopUp::GetTopOpen(), offer);
}

TEST_F(EndingTest, BuyingOnPutsAnArmedBoostBackOnce) {
    Boost::AddToStock(BoostTypes::Bomb, 2);
    start({.seconds = 6});
    // The bomb is armed while the six seconds run, so the offer comes up with it still loaded.
    tap(screen()->GetBoostButton(BoostTypes::Bomb));
    awaitPopup(kOffer);
    click("purchase_button");
    rest();
    // A stock of 1 would mean that the bomb was lost, and 3 that it was given back twice.
    EXPECT_EQ(stockOf(BoostTypes::Bomb), 2);
    EXPECT_EQ(countShown("cannon_reg.png"), 1);
    EXPECT_EQ(countShown("CottonCannon_back.png"), 0);
    EXPECT_EQ(screen()->GetBoostButton(BoostTypes::Fireball)->opacity(), 255);
}

TEST_F(EndingTest, ThreeVideosALevelEachGiveThreeShotsUnlessSkipped) {
    allowVideos();
    start();
    for (int video = 0; video < 3; ++video) {
        runOut();
        // A skipped video leaves the offer and its television in place, so the same offer can be
        // used again for the full one.
        for (const bool skipped : {true, false}) {
            EXPECT_TRUE(televisionIsShown());
            EXPECT_EQ(screen()->GetShotsLeft(), 0);
            click("TVpanel");
            click("TVpanel");
            endVideo(skipped);
        }
        rest();
        EXPECT_EQ(screen()->GetShotsLeft(), 3);
    }
    // Three offers with two videos each make six, although the panel was clicked twelve times: the
    // second click of each pair starts nothing.
    EXPECT_EQ(m_host.count(host_video::kShow), 6);
    runOut();
    EXPECT_FALSE(televisionIsShown());
}

TEST_F(EndingTest, AVideoNeedsTheInternetAndItsLateEndRevivesNothing) {
    allowVideos();
    start();
    runOut();
    // The connection goes after the offer was built, so the panel is still there and the click
    // itself has to find out.
    m_host.answer(host_activity::kHasInternetConnection, false);
    click("TVpanel");
    awaitPopup("popup_error_0.json");
    click("ok_btn");
    awaitPopup(kOffer);

    allowVideos();
    click("TVpanel");
    // Giving up while the video runs settles the matter; its end then brings no shots.
    click("endgame_button");
    endVideo(false);
    EXPECT_EQ(screen()->GetShotsLeft(), 0);

    start();
    runOut();
    click("TVpanel");
    show();
    // No expectation follows: it is enough that the callback comes through after the offer it
    // belonged to was replaced.
    endVideo(false);
}

TEST_F(EndingTest, APendingPurchaseBlocksTheOtherWaysOutAndMayOutliveTheScreen) {
    allowVideos();
    logIn();
    start();
    runOut();
    // These clicks let no tick pass, so the purchase is still waiting for the server when the
    // other ways out are tried.
    clickAtOnce("purchase_button");
    clickAtOnce("TVpanel");
    clickAtOnce("endgame_button");
    director().input().key(Key::Back);
    EXPECT_TRUE(screen()->IsOfferUp());
    EXPECT_EQ(m_host.count(host_video::kShow), 0);
    letServerAnswer();
    EXPECT_EQ(screen()->GetShotsLeft(), 5);

    // The server's answer has left 7 coins, less than the price of 15, so the purse is filled for
    // another try.
    Wallet::getInstance()->SetCoinsCount(30);
    runOut();
    m_server.answer("");
    clickAtOnce("purchase_button");
    letServerAnswer();
    awaitPopup("popup_error_0.json");
    click("ok_btn");
    awaitPopup(kOffer);

    // Sets the good reply again, whose 7 coins are what the purse must hold at the end.
    logIn();
    clickAtOnce("purchase_button");
    director().shutDown();
    // What became of the purchase that got no readable reply is asked first, and then this one leaves.
    letServerAnswer();
    letServerAnswer();
    EXPECT_EQ(coins(), 7);
}

TEST_F(EndingTest, ALevelOfAnotherGoalHasItsOwnFigures) {
    open({.grid = "\n3i - - - 1 1 1 - - - 2\n", .goal = LevelGoal::UnwrapAll});
    EXPECT_TRUE(isPlaying("Unwarpallthebubbles"));
    rest();
    // Ends the level directly, without the offer, to reach the failure figure of this goal.
    screen()->OnGameEnd(false, EOnGameEndReason::ReachedBottom);
    wait(1);
    EXPECT_TRUE(isPlaying("badboyfailed_unwarpallbubbles"));
    awaitMap();
}

}  // namespace
