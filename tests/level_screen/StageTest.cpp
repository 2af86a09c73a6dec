/*
 * Checks what happens around the board during a level: how the screen is built and torn down, how
 * the board rises and scrolls, how the cannon and its guide follow a touch, and how the teddy,
 * banners and dragon respond. Most tests start a made-up level, act by touch or by calling the
 * screen directly, and then read nodes, sounds or animations. The two tests about hidden parts of
 * the board compare screenshots taken with and without those parts. Times are counted in ticks, 60
 * to the second.
 */
#include "Classes/board/BoardGeometry.h"
#include "Classes/board/VezazezNode.h"
#include "Classes/board/attachments/DollsBubbleManager.h"
#include "Classes/foundation/shared/ABTests.h"
#include "Classes/level_screen/stage/AimGuide.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/storage/Store.h"
#include "tests/level_screen/LevelScreenTest.h"

using namespace engine;
using namespace testing;

namespace {

class StageTest : public LevelScreenTest {
protected:
    // Dots that are not in use stay among the children, so the shown ones are picked out, in child
    // order from the cannon outwards.
    static std::vector<Point> guideDots() {
        std::vector<Point> dots;
        for (const auto& dot : screen()->GetAimGuide()->children()) {
            if (dot->isShown()) dots.push_back(dot->position());
        }
        return dots;
    }

    // Zero degrees is straight up and positive angles lean right. At 50 degrees the point lies
    // about 192 to the right of the cannon and 161 above it.
    static Point aimedAt(float degrees) {
        return screen()->GetCannonPosition() + Point(std::sin(toRadians(degrees)), std::cos(toRadians(degrees))) * 250;
    }
};

TEST_F(StageTest, AScreenGoesCleanlyWhetherUnbuiltUnshownOrInMidShot) {
    // Holds a weak reference only, so the layer counts as gone once its last owner has let go and
    // the released objects are destroyed.
    const auto goes = [](const Weak<Node>& layer) {
        destroyReleasedObjects();
        return layer.lock() == nullptr;
    };
    // The scene is a temporary, so its last reference goes at the end of this statement, before
    // anything was built.
    Weak<Node> layer = LevelLayer::createScene()->content();
    EXPECT_TRUE(goes(layer));

    // Built but not shown: the list holds the scenes until the loop ends, and only then can they
    // be destroyed.
    for (const auto& scene : {LevelLayer::createScene(), ArcadeLevelLayer::createScene({})}) scene->build();
    destroyReleasedObjects();
    EXPECT_TRUE(logged("destructing ArcadeLevelLayer"));

    start();
    hitMiddle();
    wait(0.6f);
    layer = screen();
    show();
    EXPECT_TRUE(goes(layer));
    // Leaves time for anything the shot had still scheduled to come due after its layer is gone.
    wait(5);
}

TEST_F(StageTest, PastTheLastLevelThePlayerIsSentBackToTheMap) {
    // The catalogue ends at 406, so there is no level to lay out. The touch and the key that
    // follow arrive on a screen without one and must do no harm.
    LevelsFactory::getInstance()->SetCurrentLevel(407);
    open(ArcadeLevelLayer::createScene({}));
    tap({360, 900});
    press(Key::Menu);
    awaitMap();
}

// As it rises into place the board comes up from behind the stage: below the top of the cannon the picture is the
// same as without the board, all the way up.
TEST_F(StageTest, TheRisingBoardShowsNothingBelowTheTopOfTheStage) {
    open();
    const int stageTop = static_cast<int>(screen()->GetCannon()->boundingBox().top());
    Node* board = screen()->GetVezazezNode();
    int risen = 0;
    // The second condition covers the time before the slide begins, when the board waits far below
    // with no action running. Without it the loop could end before the first comparison.
    while (board->actionCount() > 0 || board->y() < -1000) {
        tick(15);
        if (board->actionCount() == 0) continue;
        const Image withBoard = screenshot();
        const float y = board->y();
        // The board is moved far out of the picture and put back at the same height before the
        // next tick, so its slide goes on undisturbed.
        board->setY(-10000);
        const Image without = screenshot();
        board->setY(y);
        int differing = 0;
        // Compares every second pixel in both directions, from the bottom of the window up to the
        // top of the cannon.
        for (int row = 0; row < stageTop; row += 2) {
            for (int x = 0; x < withBoard.width; x += 2) {
                differing += ::colorAt(withBoard, x, row) != ::colorAt(without, x, row);
            }
        }
        EXPECT_EQ(differing, 0) << "with the board at " << y;
        ++risen;
    }
    // Makes sure that the slide was really sampled, for a loop without comparisons would pass too.
    EXPECT_GE(risen, 4);
}

// Rows interlock, so the row above the top one would show the bottoms of its bubbles under the bar between them.
TEST_F(StageTest, NoSliverOfTheRowsAboveTheViewPeeksUnderTheBar) {
    // Odd rows are indented by two characters, which is half a bubble in the grid's spacing.
    std::string grid = "\n";
    // Dolls too: their faces and colour marks reach below their bubbles.
    for (int row = 0; row < 12; ++row) grid += std::string(row % 2 * 2, ' ') + "1 2d 3 1 2 3d 1 2 3 1d 2\n";
    start({.grid = grid.c_str()});
    // The board must be scrolled up, or no rows would lie above the view.
    ASSERT_GT(screen()->GetVezazezNode()->y(), 0);

    const Image shown = screenshot();
    const float top = SharedMembers::getInstance()->GetTopHeight();
    const auto Balls = [](double count) {
        return static_cast<float>(count * SharedMembers::getInstance()->GetBallWidth());
    };
    int hidden = 0;
    for (const auto& [row, cells] : screen()->GetVezazez()) {
        for (const auto& [column, ball] : cells) {
            // Keeps the bubbles whose centre is less than half a ball above the bar's lower edge.
            // The rest should be out of sight already, so hiding them must not change the picture.
            if (screen()->GetVezazezNode()->y() + ball->GetPosition().y < top + Balls(0.5)) continue;
            for (Node* part : {static_cast<Node*>(ball->GetSprite()), static_cast<Node*>(ball->GetAvatar()),
                               static_cast<Node*>(ball->GetAura())}) {
                part->setVisible(false);
            }
            // Hiding the ball's own parts is not enough, since the dolls manager has to be told of
            // the ball separately.
            screen()->GetDollsBubbleManager()->BallRemoved(ball);
            ++hidden;
        }
    }
    // A full row has 11 bubbles, so more than one row's worth must have been hidden for the
    // comparison to mean anything.
    ASSERT_GT(hidden, 11);
    const Image without = screenshot();
    int differing = 0;
    for (int y = static_cast<int>(top + Balls(0.2)); y < windowSize().height - Balls(0.8); ++y) {
        for (int x = 0; x < shown.width; ++x) differing += ::colorAt(shown, x, y) != ::colorAt(without, x, y);
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(StageTest, TheBoardSlidesInBeforeTheFirstShotAndScrollsAtTwoSpeeds) {
    m_host.answer(host_activity::kShowBanner);
    open();
    EXPECT_LT(screen()->GetVezazezNode()->y(), -1200);
    EXPECT_TRUE(rules()->GetIfTouched());
    EXPECT_EQ(m_host.count(host_activity::kShowBanner), 1);
    rest();

    // Each row beyond 8 lifts the board by 0.85 of a ball: 13 rows give 5 * 0.85 = 4.25, and 16
    // give 6.8. Each case starts where the one before it ended. The first two moves run at 5 balls
    // a second (4.25 in 0.85 s), the last at 10 (6.8 in 0.68 s).
    const struct {
        int rows;
        double ballsUp;
        double seconds;
    } cases[] = {{8, 0, 0}, {13, 4.25, 0.85}, {3, 0, 0.85}, {16, 6.8, 0.68}};
    for (const auto& [rows, ballsUp, seconds] : cases) {
        bool done = false;
        int ticks = 0;
        screen()->MoveBoard(rows, [&] { done = true; });
        for (; !done; ++ticks) tick();
        // With no distance to cover the tolerance is 0, so the callback must run inside MoveBoard,
        // before a single tick.
        EXPECT_NEAR(ticks, seconds * 60, seconds > 0 ? 2 : 0) << rows;
        EXPECT_NEAR(screen()->GetVezazezNode()->y(), ballsUp * BallWidth(), 0.01);
    }
    // The point is given on the board, which the last case left 6.8 balls up, so the particles
    // must appear that much higher on the screen.
    const Point onScreen = screen()->RunParticles(m_files.GetStarsMagicParticle(), {10, 20}, true, 0)->position();
    EXPECT_NEAR(onScreen.y, 20 + 6.8 * BallWidth(), 0.01);
}

TEST_F(StageTest, TheTeddyWavesAtAnIdlePlayer) {
    start();
    tap({1, 1});
    // The wave is due after 10 idle seconds, or 600 ticks: not yet at 598, but under way by 601.
    tick(598);
    EXPECT_TRUE(isPlaying("Living"));
    tick(3);
    EXPECT_TRUE(isPlaying("Waving"));
    EXPECT_TRUE(waitUntil([] { return isPlaying("Living"); }, 9));
}

TEST_F(StageTest, TheGuideShowsOneLegAndTwoDotsOfTheNext) {
    start();
    EXPECT_THAT(guideDots(), IsEmpty());

    touch(TouchPhase::Began, aimedAt(0));
    std::vector<Point> dots = guideDots();
    // Straight up, the guide ends within a ball of the lowest middle bubble.
    EXPECT_NEAR(dots.back().y, placeOf({1, 5}).y, BallWidth());
    EXPECT_EQ(screen()->GetAimGuide()->children()[0]->color(), Ball::GetColor(screen()->GetMyBall()));

    touch(TouchPhase::Moved, aimedAt(50));
    dots = guideDots();
    // Aimed right, the dots run rightwards until the wall. The pair found is the first whose
    // second dot lies to the left, so `bounce` is the last dot of the first leg, and at most two
    // more may follow it.
    const auto bounce = std::ranges::adjacent_find(dots, [](Point a, Point b) { return b.x < a.x - 20; });
    ASSERT_NE(bounce, dots.end());
    EXPECT_LE(dots.end() - bounce, 3);
    for (std::size_t i = 1; i < dots.size(); ++i) {
        // Dots are 0.6 of a ball apart along the path, which at 50 degrees is 0.6 * 0.643, about
        // 0.39 of a ball, in height. The wall turns only the sideways movement, so this holds
        // across the bounce.
        EXPECT_NEAR(dots[i].y - dots[i - 1].y, 0.6 * BallWidth() * std::cos(toRadians(50)), 2) << i;
    }
}

TEST_F(StageTest, TheCannonIgnoresATrembleAndRefusesAnAimThatIsTooLow) {
    start();
    touch(TouchPhase::Began, aimedAt(10));
    // At this distance 6 points sideways would turn the cannon by about 1.35 degrees, far more
    // than the tolerance below.
    touch(TouchPhase::Moved, aimedAt(10) + Point(6, 0));
    EXPECT_NEAR(screen()->GetCannonRotation(), 10, 0.01);

    touch(TouchPhase::Moved, aimedAt(-80));
    // The cannon stops at 65 degrees, but the aim itself is still refused: no guide is shown, and
    // letting go spends none of the 20 shots.
    EXPECT_EQ(screen()->GetCannonRotation(), -65);
    EXPECT_THAT(guideDots(), IsEmpty());
    touch(TouchPhase::Ended, aimedAt(-80));
    wait(3);
    EXPECT_EQ(screen()->GetShotsLeft(), 20);
}

TEST_F(StageTest, TheAimingSwitchChoosesWhichAngleCounts) {
    start();
    screen()->GetCannon()->setRotation(12);
    // The stored values lie on both sides of each boundary: 32 gives method 0, 33 and 66 give 2,
    // and 67 gives 3. Method 0 reads the cannon's own rotation, set to 12 above. The others answer
    // 0, as nothing has been aimed yet.
    for (const auto& [stored, method] : {std::pair{32, 0}, {33, 2}, {66, 2}, {67, 3}}) {
        store().writeInt("aimType", stored);
        EXPECT_EQ(ABTests::getInstance()->AimingMethod(), method);
        EXPECT_EQ(screen()->GetCannonRotation(), method == 0 ? 12 : 0);
    }
}

TEST_F(StageTest, PraiseGrowsWithTheBonus) {
    start();
    // The praise changes at 10, 15 and 20, so 9, 14 and 19 are the last bonuses of their steps.
    // Each call must make exactly one sound.
    for (const int bonus : {9, 10, 14, 15, 19, 20}) screen()->DrawGoodJob(bonus);
    EXPECT_THAT(takeSounds(), ElementsAre(HasSubstr("goodjob"), HasSubstr("great"), HasSubstr("great"),
                                          HasSubstr("super"), HasSubstr("super"), HasSubstr("amazing")));
}

TEST_F(StageTest, ARunOfPopsBringsBannersAndADragonThatFallsWhenItBreaks) {
    start();
    screen()->DrawBurstSequence(4);
    // A run of 4 has not brought a dragon yet, so breaking it must drop none.
    screen()->DrawBurstSequence(0);
    EXPECT_EQ(countShown("FallingDragon.png"), 0);

    for (const auto& [burst, dragon] : {std::pair{5, "dragon_yellow"}, {6, "dragon_lava"}}) {
        screen()->DrawBurstSequence(burst);
        tick();
        EXPECT_TRUE(isPlaying(dragon));
        wait(2);
    }
    // Two dragons have flown, but only one may fall when the run breaks.
    screen()->DrawBurstSequence(0);
    EXPECT_EQ(countShown("FallingDragon.png"), 1);
    wait(3);
    EXPECT_EQ(countShown("FallingDragon.png"), 0);

    // A run longer than the longest banner must not leave one standing, which would block the next.
    screen()->DrawBurstSequence(9);
    EXPECT_TRUE(isPlaying("combo_x7_anim"));
    wait(5);
    // Combos have their own threshold: 9 shows nothing, while 10 brings the banner and makes the
    // teddy laugh.
    screen()->DrawCombo(9);
    EXPECT_FALSE(isPlaying("Animation1"));
    screen()->DrawCombo(10);
    EXPECT_TRUE(isPlaying("Animation1"));
    EXPECT_TRUE(isPlaying("Laughing"));
}

TEST_F(StageTest, PowerupsChangeBubblesAsTheLevelStarts) {
    start(
        {.grid = "\n1d . . . . . . . . . .\n  . . . . . . . . . . .\n", .powerups = {.mines = 1, .rainbowVezazez = 1}});
    // One mine gives one bomb bubble, and one rainbow gives one bubble of kColorMulti.
    EXPECT_EQ(screen()->GetAllBomb().size(), 1u);
    EXPECT_EQ(screen()->GetTotalVezazez(kColorMulti), 1);
}

}  // namespace
