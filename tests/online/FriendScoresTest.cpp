/*
 * Checks the table of friends' scores in a level's popup, from the server's replies to the rows on
 * the window. A test sets up accounts and any altered or held replies first, then opens or wins a
 * level and reads the table that follows. The helpers look at the popup on top, so one must be
 * open when they run.
 */
#include <cmath>

#include "Classes/levels/LevelsFactory.h"
#include "Classes/map/MapConstants.h"
#include "engine/text/Label.h"
#include "tests/online/OnlineMapTest.h"

using namespace engine;
using namespace testing;

namespace {

// Ann is logged in, and has won levels 1 and 2.
class FriendScores : public OnlineMapTest {
protected:
    FriendScores() {
        logIn();
        grant(2);
    }

    // "P1" and so on, with scores of 100 more than Ann's, 200 more and so on in level 2.
    void addFriends(int count) {
        // The server counts levels from 0, so the 1 is level 2. Ann has 1000 there, which gives P3
        // 1300.
        for (int i = 1; i <= count; ++i) addPlayer("P" + std::to_string(i) + " X", 0, {{1, 3, kScore + 100 * i}});
    }
    static TableView& table() { return *allOf<TableView>(*BasePopUp::GetTopOpen()).at(0); }
    static float middleOf(const Widget& widget) { return widget.localToWindow({widget.contentSize().width / 2, 0}).x; }
    static bool isLoading() {
        // The load is over once the table shows and its sibling, the spinner, is fully
        // transparent; a spinner still fading out counts as loading.
        return !table().isVisible() || table().parent()->childByTag(world_map::kSpinnerTag)->opacity() > 0;
    }
    // The texts of the rows whose letters stand less than 22 pixels tall on the window, as the popups' own.
    static std::vector<std::string> smallLettersInRows() {
        std::vector<std::string> small;
        for (TableCell* cell : allOf<TableCell>(*BasePopUp::GetTopOpen())) {
            for (const Label* label : allOf<Label>(*cell)) {
                // The length of the transformed y axis is the scale of the label on the window: a
                // font of 44 at a scale of 0.5 counts as 22 and passes. The 0.01 absorbs rounding.
                const Point up = label->toWindow().yAxis;
                if (label->fontSize() * std::hypot(up.x, up.y) < 22 - 0.01f) small.push_back(label->text());
            }
        }
        return small;
    }
};

TEST_F(FriendScores, RowsAreRankedAndTheDevicesBetterScoreCounts) {
    addFriends(3);
    showMap();
    // The server still holds 1000 for Ann, which would put her last; the 1250 on the device lifts
    // her between P2 and P3.
    player().setLevelScore(1, 1250);
    openLevel(2);
    EXPECT_FALSE(isLoading());
    EXPECT_THAT(column("fb_name"), ElementsAre("P3", "Ann", "P2", "P1"));
    EXPECT_THAT(column("fb_score"), ElementsAre("1300", "1250", "1200", "1100"));
    EXPECT_THAT(column("friend_num"), ElementsAre("1", "2", "3", "4"));
    EXPECT_THAT(column("crown"), ElementsAre("0", "1", "2", "(hidden)"));
    EXPECT_FALSE(widget("fb_no_friends")->isVisible());
    EXPECT_THAT(smallLettersInRows(), IsEmpty());
}

TEST_F(FriendScores, TheMeButtonScrollsToThePlayersRow) {
    addFriends(12);
    showMap();
    openLevel(2);
    // Ann is last of 13, so she has no cell until the button scrolls to the end.
    EXPECT_THAT(column("fb_name"), Not(Contains("Ann")));
    click("me_button");
    EXPECT_THAT(column("fb_name"), ElementsAre(_, "P3", "P2", "P1", "Ann"));
    EXPECT_FALSE(isLoading());
}

TEST_F(FriendScores, WithoutFriendsThePlayerIsAskedToInviteSome) {
    showMap();
    // Level 3 is not won yet, so not even Ann has a row. It comes round again after level 2 to
    // show that her row does not linger.
    for (const auto& [level, names] : {std::pair{3, std::vector<std::string>{}}, {2, {"Ann"}}, {3, {}}}) {
        openLevel(level);
        EXPECT_FALSE(isLoading());
        EXPECT_EQ(column("fb_name"), names);
        EXPECT_FALSE(widget("me_button")->isVisible());
        // Beside the player's own row, or in the middle of the well when there is none.
        const float fromMiddle = middleOf(*widget("fb_invite")) - middleOf(*widget("fb_not_connected"));
        EXPECT_NEAR(fromMiddle, names.empty() ? 0 : 50, 2) << "level " << level;
        click("fb_invite");
        back();
    }
    EXPECT_THAT(m_notices, SizeIs(3));
}

TEST_F(FriendScores, NoFailureLeavesTheSpinnerTurning) {
    addFriends(5);
    showMap();
    answerWith("picture", R"({"error":{}})", 500);
    // Neither entry has a name and one has no id, yet both must get a row, below Ann's 1000.
    answerWith("HighScores", R"({"data":[{"fbid":"","name":"","score":5},{"fbid":"gone","name":"","score":4}]})");
    openLevel(2);
    EXPECT_FALSE(isLoading());
    EXPECT_THAT(column("fb_name"), ElementsAre("Ann", "", ""));

    back();
    m_listener.reset();
    openLevel(2);
    EXPECT_FALSE(isLoading());
}

TEST_F(FriendScores, ALateAnswerForAnotherLevelOrAnotherMapIsDropped) {
    addFriends(2);
    showMap();
    holdReplies();
    openLevel(2);
    EXPECT_TRUE(isLoading());
    // The first request now belongs to a replaced map, and the next one to a level that is left
    // again. The friends have scores in level 2 alone, so a late answer that got through would
    // show P1 or P2 in level 1.
    showMap();
    openLevel(2);
    back();
    openLevel(1);
    releaseReplies();
    rest();
    EXPECT_FALSE(isLoading());
    EXPECT_THAT(column("fb_name"), ElementsAre("Ann"));
}

TEST_F(FriendScores, AWinGoesToTheServerAndItsTableStaysWhileItScrolls) {
    addFriends(12);
    LevelsFactory::getInstance()->SetCurrentLevel(2);
    const auto level = LevelsFactory::getInstance()->GetSelectedLevel();
    const auto scene = LevelsMapLayer::createScene([&](Object* made) {
        static_cast<LevelsMapLayer*>(made)->OnGameEnd(nullptr, true, false, {}, 1234, true, level.get(), 0, 0);
    });
    scene->build();
    director().replaceScene(scene);
    tick();
    map().EndGamePopupMoveEnded();
    ASSERT_EQ(rest(), "popup_afterlevel.json");
    EXPECT_THAT(serverResults(), Contains(FieldsAre(1, _, 1234)));
    EXPECT_EQ(column("fb_name").at(0), "P12");
    EXPECT_THAT(smallLettersInRows(), IsEmpty());

    const Point middle = table().localToWindow(table().contentSize().centre());
    // Dragging left by 250 moves the first row, P12 with 2200 points, out of view. New rows must
    // come in without the table going back to loading.
    drag(middle, middle - Point(250, 0));
    wait(3);
    EXPECT_THAT(column("fb_name"), Not(Contains("P12")));
    EXPECT_FALSE(isLoading());
}

}  // namespace
