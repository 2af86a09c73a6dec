// Plain shots: aiming, matching, popping and the turn.

#include <fmt/core.h>
#include "Classes/board/effects/ShatteredSprite.h"
#include "engine/core/Random.h"

#include "tests/board/BoardTest.h"

using namespace engine;
using namespace testing;

namespace {

using Shot = BoardTest;

TEST_F(Shot, AimsAtTheFingerAndRefusesWhatIsTooFlatOrTooSoon) {
    Lay({"1"});
    // Offsets from the cannon and the angles they should give, with 0 straight up and positive to
    // the right. As far up as sideways is 45 degrees; level with the cannon or below it, the angle
    // stops at 87.
    const std::pair<Point, float> aims[] = {{{0, 9}, 0},    {{9, 9}, 45},     {{-9, 9}, -45}, {{9, 0}, 87},
                                            {{9, -90}, 87}, {{-9, -90}, -87}, {{-9, 0}, -87}};
    for (const auto& [offset, degrees] : aims) {
        TouchAt(screen->GetCannonPosition() + offset);
        rules->OnFingerMove();
        EXPECT_NEAR(screen->GetCannonRotation(), degrees, 0.01);
    }

    // Shots beyond 65 degrees to either side are refused, and so is a tap below the cannon.
    Fire(65.01f);
    Fire(-65.01f);
    TapAt(screen->GetCannonPosition() - Point(0, 50));
    EXPECT_THAT(Events("fired"), IsEmpty());
    Fire(64.9f);
    // The shot at 64.9 degrees is still flying, so this one comes too soon and the count stays at
    // one.
    Fire(0);
    EXPECT_THAT(Events("fired"), SizeIs(1));
}

TEST_F(Shot, IntoATakenCellIsCancelledAndCostsNothing) {
    Lay({"1"});
    // The very first step is inside a bubble, so the tracer falls back on the cell (0, 0).
    const Cell muzzle = CellUnderBall(screen->GetCannonPosition() + Point(0, 6));
    // Fills the cell that the ball enters with its first step.
    screen->createBallAt(muzzle.row, muzzle.col)->SetColor(2);
    Fire(0);
    EXPECT_FALSE(rules->GetIfTouched());
    wait(2);
    // The absence of "shots" shows that no move was taken, and the check above shows that the
    // touch lock is off.
    EXPECT_THAT(screen->events, ElementsAre("fired"));
}

TEST_F(Shot, ThatSticksEndsItsTurnOnTime) {
    Lay({". . . . . 1 2"});
    // Set by hand, because the ball that waits now must be the one in the cannon after the turn.
    screen->GetNextBall()->SetColor(2);
    Fire(1, {1, 5});
    // The flight takes 0.0288 seconds for each ball width of height. The checks stand 0.03 seconds
    // before the landing and 0.07 after it.
    const float flight = (OnScreen({1, 5}).y - screen->GetCannonPosition().y) * 0.0288f / BallWidth();
    wait(flight - 0.03f);
    EXPECT_THAT(screen->events, ElementsAre("fired"));
    wait(0.1f);
    EXPECT_THAT(screen->events, ElementsAre("fired", "shots 19", "burst 0", "scroll 2", "turn stuck"));
    wait(0.2f);
    // The turn has been reported, but the board stays locked for a moment longer: still at 0.27
    // seconds after the landing, no more at 0.37.
    EXPECT_TRUE(rules->GetIfTouched());
    wait(0.1f);
    EXPECT_FALSE(rules->GetIfTouched());

    EXPECT_BOARD(". . . . . 1 2", ". . . . . 1");
    EXPECT_LT(At({1, 5})->GetPosition().distanceTo(CellCentre({1, 5})), 0.01f);
    EXPECT_EQ(screen->GetMyBall()->GetColor(), 2);
    EXPECT_LT(screen->GetMyBall()->GetPosition().distanceTo(screen->GetCannonPosition()), 0.01f);
    EXPECT_THAT(takeSounds(), ElementsAre("sounds_ogg/Shoot.ogg", "sounds_ogg/connect.ogg"));
}

TEST_F(Shot, ThatPopsTellsTheScreenInOrderAndLoadsAColourThatIsLeft) {
    Lay({"3 . . 6 6 6", ". . . 2 6"});
    Play(6, {1, 5});
    // The group has five members with the shot: three give 10, the fourth 20 and the fifth 30. The
    // 2 below them loses its hold and brings the 100.
    EXPECT_THAT(screen->events, ElementsAre("fired", "shots 19", "burst 1", "score 10", "score 10", "score 10",
                                            "score 20", "score 30", "score 100", "combo 1", "scroll 1", "turn popped"));
    EXPECT_THAT(takeSounds(), ElementsAre(HasSubstr("Shoot"), HasSubstr("pop0"), HasSubstr("pop1"), HasSubstr("pop2"),
                                          HasSubstr("pop3"), HasSubstr("pop4"), HasSubstr("Combo")));
    // Only a 3 is left on the board, so both balls at the cannon must take that colour and none
    // that has gone.
    EXPECT_EQ(screen->GetMyBall()->GetColor(), 3);
    EXPECT_EQ(screen->GetNextBall()->GetColor(), 3);
}

// The whole group bursts at once, and its pops run up the scale a step at a time; the seventh and later share a step.
TEST_F(Shot, AGroupsPopsRunUpTheScale) {
    // Ten bubbles and the shot make a group of eleven. The 1 stays apart from it.
    Lay({"2 2 2 2 2 2 2 2 2 . 1", ". . . . . . . . . 2"});
    std::vector<std::pair<float, std::string>> heard;
    float now = 0;
    // Notes each sound with the time of its frame. The variable is captured by reference, so it
    // has to go on counting in both loops below.
    engine::audio().setObserver([&](const engine::Audio::Played& sound) { heard.emplace_back(now, sound.name); });
    Fire(2, {1, 8});
    std::optional<float> burst;
    for (; now < 3 && !burst; now += 1 / 60.f) {
        tick();
        // The burst is the first frame in which a member's cell is empty, and the pops are timed
        // from there.
        if (At({0, 0})->GetColor() == 0) burst = now;
    }
    // Another half second catches the later pops, the last of which are due 6 x 0.03 = 0.18
    // seconds after the burst.
    for (; now < burst.value_or(0) + 0.5f; now += 1 / 60.f) tick();
    std::erase_if(heard, [](const auto& sound) { return !sound.second.starts_with("sounds_ogg/pop"); });

    ASSERT_EQ(heard.size(), 11u);
    for (std::size_t i = 0; i < heard.size(); ++i) {
        const auto& [at, name] = heard[i];
        EXPECT_EQ(name, fmt::format("sounds_ogg/pop{}.ogg", std::min<std::size_t>(i, 6)));
        // A sound can be noticed up to one frame late, hence the margin of a sixtieth of a second.
        EXPECT_NEAR(at - *burst, 0.03 * std::min<std::size_t>(i, 6), 1 / 60.f + 0.001) << name;
    }
}

// Its copies of the highest pop would not be heard over the first few, and must leave voices for what comes next.
TEST_F(Shot, AfterTheBiggestGroupEveryCueStillSounds) {
    // Rows of 11, 10 and 11 and the shot make a group of 33. Six pops climb the scale and the
    // other 27 share the top step. Both dolls in the last row fall at the same moment and need
    // voices too.
    Lay({"2 2 2 2 2 2 2 2 2 2 2", "2 2 2 2 2 2 2 2 2 2", "2 2 2 2 2 2 2 2 2 2 2", "3d 1 . . . . . . . . 3d"});
    // Throws away the sounds heard so far, so that the counts below belong to this shot.
    takeSounds();
    Play(2, {3, 5});
    const Texts sounds = takeSounds();
    EXPECT_EQ(std::ranges::count(sounds, "sounds_ogg/pop6.ogg"), 33 - 6);
    EXPECT_THAT(sounds, IsSupersetOf({"sounds_ogg/Combo.ogg", "sounds_ogg/wee.ogg"}));
    EXPECT_EQ(std::ranges::count(sounds, "sounds_ogg/wee.ogg"), 2);
    // Hearing each name once would not be enough: this shows that no sound was turned away for
    // lack of a voice.
    EXPECT_EQ(engine::audio().tally().refused, 0u);
}

// A shot of colour 1 lands in (1, 0), below the first two cells of the top row.
TEST_F(Shot, MatchesAndPopsByKind) {
    struct Case {
        const char* what;
        Rows before;
        Rows after;
        int score;
    };
    // The shot touches the first two cells. In the shield case those two lose a layer and the
    // third keeps its own. In the ice case all three members score 10 although two of them stay on
    // the board with less ice.
    const Case cases[] = {
        {"two are too few", {"1 2"}, {"1 2", "1"}, 0},
        {"a second colour joins", {"1 2/1 2"}, {". . 2"}, 30},
        {"multicolour leads on to the shot's colour only", {"2 M 1 2"}, {"2 . . 2"}, 30},
        {"rocks, diamonds and avatars never join", {"R D A"}, {"R D A", "1"}, 0},
        {"slime rejects the shot", {"1s 1s"}, {"1s 1s", "1"}, 0},
        {"slime joins through another member", {"1s 1 2"}, {". . 2"}, 30},
        {"a shield keeps out and wears", {"1hh 1h 1h"}, {"1h 1 1h", "1"}, 0},
        {"ice loses one layer", {"1ii 1i"}, {"1i 1"}, 30},
        {"water is washed off", {"1w 1"}, {"1"}, 30},
        {"snow comes off before ice", {"1in 1"}, {"1i"}, 30},
        {"snow spreads to two, but not to dolls", {"1 1 1n 2", ". 3d 4"}, {". . 1 2n", ". 3d 4n"}, 50},
        {"a mine blasts what can break", {"1 1b 2 2", ". D"}, {". . . 2"}, 20 + 10 * 3 * 2 + 100},
        {"a mine sets off a mine", {"1 1b 2b R 3"}, {". . . . 3"}, 20 + 10 * 3 * 2 + 10 * 3 * 2},
        {"a black hole swallows the shot", {"O 1 1"}, {"O 1 1"}, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        Lay(each.before);
        Play(1, {1, 0});
        EXPECT_EQ(Picture(), Tidied(each.after));
        EXPECT_EQ(rules->GetScore(), each.score);
        wait(1);
        // Bubbles are pushed and scaled when a shot lands. After a second they must be back in
        // place at their own size, or later shots would meet a crooked board.
        EXPECT_LT(At({1, 0})->GetPosition().distanceTo(CellCentre({1, 0})), 0.01f);
        EXPECT_EQ(At({1, 0})->GetSprite()->scale(), At({1, 0})->GetOriginalScale());
    }
}

// A seed replays only while every event takes just so many random numbers. Each turn takes one for the next ball.
TEST_F(Shot, TakesAFixedShareOfTheRandomNumbers) {
    struct Case {
        const char* what;
        Rows board;
        int draws;
    };
    // The leading 1 is the draw for the next ball. The ice case comes to 1 + 2 x (18 + 52) = 141
    // draws, and the mine that finds no place to 1 + 20 x 2 = 41.
    const Case cases[] = {
        {"a shot that sticks", {"6 6"}, 1},
        {"a next ball whose colour has gone", {"2 2"}, 1 + 1},
        {"the push of a falling bubble", {"1 1 . 6", ". 2"}, 1 + 2},
        {"ice: two wrappers of 9 corners and 4 cells", {"1i 1 . 6"}, 1 + 2 * (9 * 2 + 4 * 13)},
        {"snow: one neighbour, 30 corners and 20 cells", {"1 1n 6"}, 1 + 1 + 30 * 2 + 20 * 13},
        {"a mine that finds no place in 20 tries", {"1 1 1 1 1 D 6d"}, 1 + 20 * 2},
    };
    for (const Case& each : cases) {
        Lay(each.board);
        // Pinned after the board is laid, so that the draws for laying it are not counted.
        random::pinSeed(3);
        Play(1, {1, 0});
        // Marks where the sequence stands after the turn. Starting again from the same seed and
        // counting up to this number gives the draws that the turn used.
        const long following = random::next();
        random::pinSeed(3);
        int draws = 0;
        while (random::next() != following) ++draws;
        EXPECT_EQ(draws, each.draws) << each.what;
    }
}

TEST_F(Shot, ThatComesBackIntoABlackHoleStillEndsItsTurn) {
    Lay(Rows(12, "1"));
    // Traced before the black hole exists, so this is the way that the shot is going to take.
    const Cell landing = Trace(20).cell;
    ASSERT_TRUE(Trace(20).cameBack);
    // Below the landing cell, where the flight does not meet it.
    screen->createBallAt(landing.row + 1, landing.col)->SetColor(kColorBlackHole);
    Fire(20);
    Settle();
    // Exactly one entry: the turn neither hangs nor ends twice.
    EXPECT_THAT(Events("turn"), ElementsAre("turn stuck"));
}

TEST_F(Shot, EffectsLieOnTheirBubblesOnAScrolledBoard) {
    // Thirteen rows, more than the eight that fit without scrolling, so board and window
    // coordinates differ. A mix-up of the two would put the effects rows away from their bubbles.
    Rows rows(12, "D . . . D D D");
    rows.push_back("D . . . D 1n 1b");
    Lay(rows);
    // Both places are noted before the shot, while the bubbles are still there.
    const Point mine = OnScreen({12, 6});
    const Point snowy = OnScreen({12, 5});
    Fire(1, {13, 5});
    ASSERT_TRUE(waitUntil([&] { return rules->GetScore() > 0; }));
    tick(2);

    const auto stars = std::ranges::find(screen->bursts, "new_star_spark.plist", &RecordingScreen::Burst::plist);
    ASSERT_NE(stars, screen->bursts.end());
    EXPECT_LT(stars->onScreen.distanceTo(mine), 10);
    int shatters = 0;
    for (Node* child : screen->GetVezazezNode()->children()) {
        // The board node also holds balls and the streak, so the pieces of snow are picked out by
        // their type.
        if (!dynamic_cast<ShatteredSprite*>(child)) continue;
        ++shatters;
        EXPECT_LT(child->localToWindow(child->contentSize().centre()).distanceTo(snowy), 10);
    }
    EXPECT_EQ(shatters, 1);
}

TEST_F(Shot, BigGroupsSendMinesToWhatCanTakeOne) {
    // With the shot these groups have five and six members, and it takes six to send a mine.
    const std::pair<const char*, int> groups[] = {{"1 1 1 1 D D", 0}, {"1 1 1 1 1 D", 1}};
    for (const auto& [group, mines] : groups) {
        Lay({group + std::string(" 2d 3 3 3 3"), ". . . . . . 3 3 3 3"});
        Play(1, {1, 0});
        EXPECT_THAT(screen->GetAllBomb(), SizeIs(mines)) << group;
        // The 2 carries a doll and must be passed over, though it hangs next to the group.
        EXPECT_FALSE(At({0, 6})->GetIsBomb());
    }

    Lay({"1d 2b D A O _"});
    bool done = false;
    // Not one of these cells can take a mine, so the answer is false and the callback must not
    // run; the check after the first wait would notice if it did.
    EXPECT_FALSE(rules->AddRandomMine([&] { done = true; }, {}, true));
    // Puts a rock in the hole, which makes it the one possible target.
    At({0, 5})->SetColor(kColorRock);
    EXPECT_TRUE(rules->AddRandomMine([&] { done = At({0, 5})->GetIsBomb(); }, {}, true));
    // The mine needs about 0.3 seconds to arrive. The callback looks at the cell itself, so it
    // must not run before the mine is in place.
    wait(0.28f);
    EXPECT_FALSE(done);
    wait(0.05f);
    EXPECT_TRUE(done);
}

TEST_F(Shot, CandyTurnsOtherBubblesIntoOneKind) {
    std::set<Rows> outcomes;
    // What the candy makes is drawn at random, so the same board is played twelve times and the
    // different results are collected.
    for (int i = 0; i < 12; ++i) {
        Lay({"1c 1 D 2/3is 4t9"});
        // The shot and its group are no targets, so both sparks go to the one bubble that is.
        Play(1, {1, 0});
        outcomes.insert(Picture());
    }
    // Both a diamond and a multicolour bubble must turn up, and others may as well. The countdown
    // falls from 9 to 8 in either case, as one turn has passed.
    EXPECT_THAT(outcomes, IsSupersetOf({Rows{". . D D 4t8"}, Rows{". . D Ms 4t8"}}));
}

TEST_F(Shot, WaterTakesOneBubbleForEachGroupUnlessAGroupPops) {
    const std::pair<Rows, Rows> growths[] = {
        {{"2 2w 2", "2 2"}, {"2 2w 2w", "2 2"}},
        {{"2 2w R", "2 2"}, {"2w 2w R", "2 2"}},
        {{"2n 2w 2w", "2 2 2"}, {"2n 2w 2w", "2 2 2w"}},
        {{"R 2w M", "2 D"}, {"R 2w M", "2 D"}},
        // These touch only diagonally, so they are two groups.
        {{"R 2w 2", "3w R", "3"}, {"R 2w 2w", "3w R", "3w"}},
    };
    for (const auto& [before, after] : growths) {
        Lay(before);
        // The shot lands far from the water and sticks, so the turn ends without a pop and the
        // water grows. Its bubble is then removed to leave just the change to compare.
        Play(1, {0, 8});
        At({0, 8})->setNone(true, true);
        EXPECT_EQ(Picture(), Tidied(after));
    }

    Lay({"2w 2 . . . 1 1"});
    // Here the shot pops a group, so the water stays as it was.
    Play(1, {1, 5});
    EXPECT_BOARD("2w 2");
}

TEST_F(Shot, WaterWithUidZeroDoesNotHoldUpOtherGroups) {
    Lay({"2 2 R 3 3"});
    // Zero is a proper UID and must not be read as "none". Both groups of water have to grow in
    // the same turn.
    At({0, 0})->SetUID(0);
    for (const int col : {0, 3}) At({0, col})->SetSpreadingType(kSpreadingWater);
    // Called after the water has been set by hand, so that the rules take stock of the changed
    // board before the shot.
    rules->AfterVezazezLoaded();
    Play(1, {0, 8});
    EXPECT_BOARD("2w 2w R 3w 3w . . . 1");
}

}  // namespace
