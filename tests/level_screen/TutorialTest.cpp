/*
 * Opens the real tutorial levels and checks which levels teach, which colours they deal first,
 * which bubbles they mark and what stays blocked during a lesson. Each such test sets the current
 * level through openTutorial() and then reads the running screen. The lion and the spotlight are
 * tried on their own, without a level.
 */
#include "Classes/level_screen/LionTutorialLevelLayer.h"
#include "Classes/level_screen/tutorial/HighlightLayer.h"
#include "Classes/level_screen/tutorial/LionTutorialNode.h"
#include "engine/text/Label.h"
#include "tests/level_screen/LevelScreenTest.h"

using namespace engine;
using namespace testing;

namespace {

class TutorialTest : public LevelScreenTest {
protected:
    void openTutorial(int level) {
        LevelsFactory::getInstance()->SetCurrentLevel(level);
        open(LionTutorialLevelLayer::createScene({}));
    }

    // Takes a Ball getter, such as &Ball::GetIsHint, and lists the cells of the bubbles for which
    // it answers true.
    static std::vector<Cell> cellsThat(bool (Ball::*have)() const) {
        std::vector<Cell> cells;
        for (const Ball* ball : screen()->GetAllBubbles()) {
            if ((ball->*have)()) cells.push_back(ball->GetCell());
        }
        return cells;
    }
};

TEST_F(TutorialTest, SevenLevelsTeachAndDealTheirFirstBallsInTheShuffledColours) {
    const std::map<int, std::vector<int>> deals = {
        {1, {1, 5, 4}}, {2, {6, 1, 4}},  {6, {1, 1}}, {11, {2, 2}}, {23, {4, 2, 6, 3, 5, 1, 4}},
        {42, {}},       {155, {1, 5, 3}}};
    // Goes through the whole catalogue, so a lesson appearing on an eighth level would fail as
    // well.
    for (int level = 1; level <= 406; ++level) {
        LevelsFactory::getInstance()->SetCurrentLevel(level);
        EXPECT_EQ(LionTutorialLevelLayer::IsDoneTutorial(), !deals.contains(level)) << level;
    }
    for (const auto& [level, codes] : deals) {
        openTutorial(level);
        // The first two balls are already loaded. Later ones are drawn with GetNewColor() until
        // there are as many as the list names.
        std::vector dealt{screen()->GetMyBall()->GetColor(), screen()->GetNextBall()->GetColor()};
        while (dealt.size() < codes.size()) dealt.push_back(screen()->GetNewColor());
        for (std::size_t i = 0; i < codes.size(); ++i) {
            // A code is a place, counted from 1, in the level's shuffled colours. Code 5 looks up
            // index 4, and the 1 added turns the result into a colour.
            EXPECT_EQ(dealt[i], screen()->GetLevel()->Getpromation(codes[i] - 1) + 1) << level << " ball " << i;
        }
        EXPECT_FALSE(screen()->IsRandomGift(800));
        EXPECT_EQ(popupName(), level == 6 || level == 23 ? "popup_tutorial.json" : "none");
    }
}

TEST_F(TutorialTest, LessonsMarkTheirBubbles) {
    openTutorial(6);
    // Each() also holds for an empty list, so the list must be shown to have something in it.
    EXPECT_THAT(cellsThat(&Ball::GetIsHint), AllOf(Not(IsEmpty()), Each(Field(&Cell::row, 13))));
    openTutorial(42);
    EXPECT_THAT(cellsThat(&Ball::GetIsSlime),
                IsSupersetOf({Cell{4, 1}, Cell{4, 3}, Cell{4, 5}, Cell{4, 7}, Cell{4, 9}}));
}

TEST_F(TutorialTest, NothingWorksBehindALessonUntilItsPlayButton) {
    openTutorial(23);
    const int shots = screen()->GetShotsLeft();
    wait(10);
    EXPECT_EQ(textOf("text_up_back"), "Make a 7 hits combo");
    EXPECT_FALSE(controlsAreOn());
    // Without the lesson this touch would be a shot, so the count of shots must stay the same.
    tap({360, 1200});
    wait(3);
    EXPECT_EQ(screen()->GetShotsLeft(), shots);

    click("play_btn");
    rest();
    EXPECT_TRUE(controlsAreOn());
}

TEST_F(TutorialTest, TheLionSpeaksAndLeavesAndTheSpotlightShadesAllAroundIt) {
    Scene& scene = show();
    const auto speech = [&] { return find<Label>([](Label& label) { return label.isShown(); }, &scene); };
    LionTutorialNode lion(1280);
    lion.AddTo(&scene);
    lion.SetText("Hello");
    // Replaces "Hello" after one second, and AddText then goes on a new line below it. Exactly one
    // label may be showing.
    lion.SetTextDelay("Aim", 1);
    wait(2);
    lion.AddText("and shoot");
    EXPECT_THAT(speech(), ElementsAre(Pointee(Property(&Label::text, "Aim\nand shoot"))));
    lion.Hide();
    wait(1);
    EXPECT_FALSE(lion.isVisible());

    const auto highlight = HighlightLayer::create();
    highlight->setHighlightPos({100, 600}, 1);
    float covered = 0;
    for (const auto& part : highlight->children()) {
        const Rect box = part->boundingBox().clippedTo({{}, windowSize()});
        covered += box.width * box.height;
    }
    // Clipped to the window, the parts must add up to its area, 720 * 1280 = 921,600. A gap would
    // make the sum smaller, and an overlap larger.
    EXPECT_NEAR(covered, 720 * 1280, 1);
}

}  // namespace
