/*
 * Checks how gifts are drawn, where they may be placed on a board and what they pay out. The odds
 * are measured on a bare GiftsManager over many draws, the rest on made-up levels that are sure to
 * have a gift.
 */
#include <map>
#include "tests/level_screen/LevelScreenTest.h"

using namespace engine;
using namespace testing;

namespace {

using GiftsTest = LevelScreenTest;

TEST_F(GiftsTest, AGiftTakesOneLotMoreThanItsWeightAndFullBoardsHaveMore) {
    GiftsManager gifts;
    // Weights 0 and 2 make 1 and 3 lots, so the rare gift gets a quarter of the 8000 draws, about
    // 2000.
    gifts.AddGift(0, "rare");
    gifts.AddGift(2, "common");
    int rare = 0;
    std::map<int, int> boardsWithGift;
    for (int i = 0; i < 8000; ++i) {
        rare += gifts.GetRandomGift() == "rare";
        // Adding a zero still creates the entry, which is why the empty board appears among the
        // results as 0.
        for (const int bubbles : {0, 40, 100, 401, 900}) boardsWithGift[bubbles] += gifts.IsRandomGift(bubbles);
    }
    EXPECT_NEAR(rare, 2000, 150);
    EXPECT_THAT(boardsWithGift, ElementsAre(Pair(0, 0), Pair(40, AllOf(Gt(320), Lt(480))),
                                            Pair(100, AllOf(Gt(880), Lt(1120))), Pair(401, 8000), Pair(900, 8000)));
}

TEST_F(GiftsTest, AGiftNeverReplacesADollOrACountdown) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        // Apart from dolls and countdowns only the three 3i bubbles are left to take the gift.
        // Several attempts are made because its place is drawn at random.
        open({.grid = "\n1d 2d 1d 2d 3i 3i 3i 1t5 1t5 1d 2d\n", .gift = true});
        EXPECT_EQ(screen()->GetTotalVezazez(kColorGift), 1);
        EXPECT_EQ(screen()->GetAllIce().size(), 2u);
    }
}

TEST_F(GiftsTest, AGiftThatIsCutLoosePaysOutAndItsPopupLeavesNothingBehind) {
    start({.grid = "\n3d - - - 1d 1d 1d - - - 2d\n  - - - 2 - - - - - - -\n", .gift = true});
    // Turns the bubble that hangs under the middle group into the gift, so the hit cuts it loose.
    screen()->GetBubbleAt({1, 3})->SetColor(kColorGift);
    screen()->GetBubbleAt({1, 3})->SetAvatarFrameName("gift");
    const auto popups = [] { return find<Layer>([](Layer& l) { return l.zOrder() == BasePopUp::kZOrder; }).size(); };
    const auto popupsBefore = popups();
    hitMiddle();
    ASSERT_TRUE(waitUntil([] { return screen()->IsClockPaused(); }));
    EXPECT_THAT(takeSounds(), Contains(m_files.GetSurpriseSound()));

    // Its end must not start the clock under the pause menu.
    openPauseMenu();
    wait(3);
    EXPECT_EQ(popups(), popupsBefore);
    EXPECT_TRUE(screen()->IsClockPaused());
    press(Key::Menu);
    EXPECT_TRUE(controlsAreOn());

    const auto boosts = [] {
        return stockOf(BoostTypes::Bomb) + stockOf(BoostTypes::Fireball) + stockOf(BoostTypes::Sniper);
    };
    // The set keeps each distinct pair of points and boosts once. A payout gives one boost or
    // points, not both.
    std::set<std::pair<int, int>> payouts;
    for (int i = 0; i < 80; ++i) {
        const int scoreBefore = screen()->GetScore();
        const int boostsBefore = boosts();
        screen()->FoundGift();
        payouts.emplace(rules()->GetScore() - scoreBefore, boosts() - boostsBefore);
    }
    EXPECT_THAT(payouts, ElementsAre(Pair(0, 1), Pair(3000, 0), Pair(5000, 0), Pair(20000, 0)));
}

}  // namespace
