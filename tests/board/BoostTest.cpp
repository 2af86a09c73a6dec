/*
 * Arms boosts through the rules, fires or taps with them, and checks the board, the scores, the
 * shots left and the stock. Arming with false spends one from the stock, while true works even at
 * a count of zero. Arming also changes the cannon, which refuses further boosts until it has
 * settled, so a wait stands between arming and shooting. The stock is not refilled by a new board,
 * which is why later rounds either reset the counts or arm with true.
 */
#include "tests/board/BoardTest.h"

using namespace engine;
using namespace testing;

namespace {

using Boosts = BoardTest;
using Arcade = ArcadeVezazezMode;

TEST_F(Boosts, ComeOutOfTheStockAndGoBackWhenCancelled) {
    // Erased before the laying, because the screen is handed its boosts when it is made.
    stock.erase(BoostTypes::Multicolor);
    stock.erase(BoostTypes::Armageddon);
    Lay(Rows(2, "1 2 3 4 5 6 1 2 3 4 5"));
    EXPECT_FALSE(rules->setMulticolor(true)) << "there is no record of it";
    EXPECT_FALSE(rules->armaggedon());
    EXPECT_FALSE(rules->cancelActiveBoost());

    Boost& snipers = stock.at(BoostTypes::Sniper);
    Arm(&Arcade::setSniper);
    EXPECT_EQ(snipers.GetCount(), 0);
    EXPECT_EQ(screen->eyesight, "eyesight_sniper.png");
    // With one boost armed, neither another boost nor a swap is accepted.
    EXPECT_FALSE(rules->setBomb(false));
    EXPECT_FALSE(rules->swap());

    EXPECT_TRUE(rules->cancelActiveBoost());
    EXPECT_EQ(snipers.GetCount(), 1);
    EXPECT_EQ(screen->eyesight, "eyesight.png");
    EXPECT_FALSE(rules->setBomb(false)) << "the cannon is still changing";
    Settle();

    snipers.SetCount(0);
    EXPECT_FALSE(rules->setSniper(false));
    EXPECT_TRUE(rules->setSniper(true));
    EXPECT_EQ(snipers.GetCount(), 0);
}

TEST_F(Boosts, FromThePotHitByKind) {
    struct Case {
        const char* what;
        bool (Arcade::*arm)(bool);
        Rows before;
        Rows after;
        Texts labels;
    };
    // The shot lands in (1, 1). Boost shots tick no countdown and grow no water.
    const Case cases[] = {
        {"bomb", &Arcade::setBomb, {"2t1 R 3 4w 4", "D"}, {"2t1 . . 4w 4", "D"}, {"30"}},
        {"super bomb", &Arcade::setSuperBomb, {"2 2 2"}, {"2 2 2"}, {"10"}},
        {"bomb into a black hole", &Arcade::setBomb, {"2 O 2"}, {"2 O 2"}, {}},
        {"multicolour",
         &Arcade::setMulticolor,
         {"2 2 3 3 5", "4"},
         {". . . . 5"},
         {"10", "10", "10", "20", "30", "100"}},
        {"multicolour beside singles", &Arcade::setMulticolor, {"1 2 3"}, {"1 2 3"}, {"10"}},
        {"multicolour into a black hole", &Arcade::setMulticolor, {"2 2 O"}, {"2 2 O"}, {}},
    };
    // In the first case the bomb at (1, 1) touches the rock and the 3, and its label of 30 is
    // three pops of 10, its own ball included. In the long multicolour case both pairs pop with
    // the ball, and the 4 that hung from them falls for 100.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        Lay(each.before);
        const int next = screen->GetNextBall()->GetUID();
        // The round before spent one, so each kind is topped up before it is armed.
        for (auto& [kind, record] : stock) record.SetCount(1);
        Arm(each.arm);
        // No board above holds colour 6, so whatever pops is the work of the boost and not of a
        // match.
        Play(6, {1, 1});
        EXPECT_EQ(Picture(), Tidied(each.after));
        EXPECT_EQ(Labels(), each.labels);
        EXPECT_EQ(rules->GetCurrentMoves(), 19);
        EXPECT_EQ(rules->GetCurrentBoost(), BoostTypes::None);
        // The boost shot does not use up the queue: the ball that was next is still next.
        EXPECT_EQ(screen->GetNextBall()->GetUID(), next);
    }
}

TEST_F(Boosts, TheFireballBurnsItsLineUpToABlackHole) {
    const std::string ledge = "D D D D D D";
    // Just left of upright, it flies up column 5.
    Lay({"D D D D D 1", ledge, "D D D D D R", "D D D D D 2i", "D D D D D 3d"});
    Arm(&Arcade::setFireBall);
    Fire(-0.5f);
    Settle();
    // Three bubbles are gone, the iced 2 has lost only its ice, and the diamond in the fireball's
    // way stays.
    EXPECT_BOARD("D D D D D", ledge, "D D D D D", "D D D D D 2", "D D D D D");
    EXPECT_EQ(DollsLeft(), 0);
    EXPECT_EQ(rules->GetScore(), 10 + 10 + 10 + 20 + 30) << "the fireball's own ball pops too";
    EXPECT_EQ(screen->pool->GetLentCount(), 0);
    EXPECT_EQ(rules->GetCurrentMoves(), 19);

    Lay({"D D D D D 1", "D D D D D O", "D D D D D 2"});
    // The first half spent the only fireball in stock, so this one is armed without paying.
    rules->setFireBall(true);
    Settle();
    Fire(-0.5f);
    Settle();
    EXPECT_BOARD("D D D D D 1", "D D D D D O", "D D D D D");
    std::vector<Ball*> borrowed;
    // A ball lent out for a fall must come at its full size, whatever the shot into the black hole
    // did to its ball.
    screen->AllocBallsToFall(1, borrowed);
    EXPECT_EQ(borrowed[0]->GetSprite()->scale(), borrowed[0]->GetOriginalScale());
}

// Its bubbles pop one by one as it reaches them, and each pop sounds with its own burst; the fireball's own ball pops
// last, where it leaves the board.
TEST_F(Boosts, TheFireballsPopsSoundAsItsBubblesBurst) {
    Rows rows;
    for (int row = 0; row < 9; ++row) rows.push_back(row % 2 ? "D D D D D 2" : "D D D D D 1");
    Lay(rows);
    Arm(&Arcade::setFireBall);
    takeSounds();
    Fire(-0.5f);
    int burnt = 0;
    int pops = 0;
    for (int frame = 0; frame < 120 && rules->GetCurrentBoost() != BoostTypes::None; ++frame) {
        tick();
        for (const std::string& sound : takeSounds()) pops += sound.starts_with("sounds_ogg/pop");
        burnt = 0;
        for (int row = 0; row < 9; ++row) burnt += At({row, 5})->GetColor() == 0;
        // The sounds may lead the emptied cells by one, since the fireball's own ball pops without
        // emptying a cell of the column.
        ASSERT_THAT(pops, AllOf(Ge(burnt), Le(burnt + 1))) << "frame " << frame;
    }
    EXPECT_EQ(burnt, 8);
    EXPECT_EQ(pops, 9);
}

TEST_F(Boosts, TheSniperPopsTheBubbleThatIsPointedAt) {
    Lay({"1 2 D", "3 4", "5 6"});
    Arm(&Arcade::setSniper);
    // A diamond, a spot with no bubble, and a point one ball above the top row: none of them may
    // use up the shot.
    for (const Point miss : {OnScreen({0, 2}), OnScreen({5, 5}), OnScreen({0, 0}) + Point(0, BallWidth())}) {
        TapAt(miss);
        EXPECT_FALSE(rules->GetIfTouched());
    }
    // The tap is well off the centre on purpose, as anywhere on the bubble should do.
    TapAt(OnScreen({1, 1}) + Point(-25, 20));
    Settle();
    EXPECT_BOARD("1 2 D", "3", "5 6");
    EXPECT_EQ(rules->GetCurrentMoves(), 19);

    // A dragged aim sits one and a half balls above the finger.
    rules->setSniper(true);
    Settle();
    const Point below = OnScreen({0, 1}) - Point(0, 1.5 * BallWidth());
    // The finger goes down 11 to the side and then moves, which makes the aim a dragged one rather
    // than a tap.
    TouchAt(below - Point(11, 0));
    rules->OnFingerDown();
    TouchAt(below);
    rules->OnFingerMove();
    TouchAt(below);
    rules->OnFingerUp(screen->GetMyBall());
    Settle();
    EXPECT_BOARD("1 . D", "3", "5 6");
}

TEST_F(Boosts, TheArmageddonTakesATenthWithoutAShot) {
    Lay({"1 2 3 4 5 6 1 2 3 4 R", "D"});
    EXPECT_FALSE(rules->armaggedon());
    // A second colour counts as one more, which is enough to lift the board over the least size
    // the boost accepts.
    At({0, 0})->SetSecondaryColor(2);
    EXPECT_TRUE(rules->armaggedon());
    Settle();
    EXPECT_THAT(Events("score 10"), SizeIs(1));
    EXPECT_EQ(rules->GetCurrentMoves(), 20);
    EXPECT_EQ(stock.at(BoostTypes::Armageddon).GetCount(), 0);

    // Bubbles on ropes count towards its size, but cannot be hit.
    stock.at(BoostTypes::Armageddon).SetCount(1);
    Lay({"1 D"});
    // The count is raised without adding bubbles, so a tenth of it asks for more targets than the
    // single one there is. The boost must still finish.
    for (int i = 0; i < 40; ++i) screen->AddColor(2);
    EXPECT_TRUE(rules->armaggedon());
    Settle();
    EXPECT_BOARD(". D");
}

TEST_F(Boosts, SwapExchangesTheTwoBalls) {
    Lay({"1"});
    screen->GetNextBall()->SetColor(2);
    screen->GetNextBall()->updateSprite();
    EXPECT_TRUE(rules->swap());
    EXPECT_FALSE(rules->swap());
    Settle();
    EXPECT_EQ(screen->GetNextBall()->GetColor(), 6);
    EXPECT_EQ(screen->GetMyBall()->GetSprite()->frame()->name(), "pink.png");
    Fire(1);
    // No time has passed since the shot, yet the ball already stands in its cell: the rules enter
    // it on the board before its flight is over.
    EXPECT_BOARD("1 . . . . 2");
}

TEST_F(Boosts, KeepTheInputLockedUntilTheirTurnHasEnded) {
    // Cutting the column makes the board scroll for much longer than the cannon takes to change back.
    Lay(Rows(13, ". . . . . 1"));
    Arm(&Arcade::setSniper);
    // Popping row 6 of the single column drops the six bubbles below it.
    TapAt(OnScreen({6, 5}));
    Settle();
    EXPECT_THAT(Events("turn"), SizeIs(1));
    EXPECT_EQ(rules->GetCurrentBoost(), BoostTypes::None);
}

TEST_F(Boosts, ASecondReportOfTheCannonDoesNotUnlockTheNextShot) {
    Lay({"1 2 3"});
    Arm(&Arcade::setSniper);
    TapAt(OnScreen({0, 1}));
    Settle();
    tick();
    Fire(60);
    ASSERT_TRUE(rules->GetIfTouched());
    Settle();
    EXPECT_THAT(Events("turn"), ElementsAre("turn popped", "turn stuck"));
}

TEST_F(Boosts, LanternsLightForSevenPopsInARowOrTenBubblesInOneFall) {
    // Repaints the two top cells and adds a third ball of their colour from below, so each call is
    // one pop on a board that is otherwise unchanged.
    const auto popPair = [&] {
        for (const int col : {0, 1}) At({0, col})->SetColor(1);
        Play(1, {1, 0});
    };
    Lay({"_ _ . . . . . . . . 2"});
    popPair();
    // A shot that pops nothing sets the row back to 0, so seven more pops are needed. The seventh
    // lights the lantern and starts the count again.
    Play(3, {0, 8});
    for (int i = 0; i < 6; ++i) popPair();
    EXPECT_FALSE(screen->fireballLantern);
    popPair();
    EXPECT_TRUE(screen->fireballLantern);
    EXPECT_THAT(Events("burst"), ElementsAre("burst 1", "burst 0", "burst 1", "burst 2", "burst 3", "burst 4",
                                             "burst 5", "burst 6", "burst 7", "burst 0"));

    for (const bool tenth : {false, true}) {
        // The three 1s pop and all the 2s hang from them: 1 + 2 + 2 + 2 + 3 makes ten in the fall,
        // or nine with the shorter last row.
        Lay({"1 1 . . . . . . 3", "2", "2 2", "2 2", "2 2", tenth ? "2 2 2" : "2 2"});
        Play(1, {0, 2});
        EXPECT_EQ(screen->bombLantern, tenth);
    }
}

}  // namespace
