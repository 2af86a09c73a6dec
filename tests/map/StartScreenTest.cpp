/*
 * Opens the popups that the map's own buttons and keys lead to: settings, reset, leaving, how to
 * play, login, games and the wheel. The fixture starts with 20 levels won and a map at rest. Where
 * the host matters, the tests prepare its answers first, then open a popup and check what it
 * shows, what it passes to the host and which popup Back leads to.
 */
#include "Classes/foundation/bridges/HostMethods.h"
#include "Classes/foundation/bridges/Notifications.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/foundation/shared/SharedMembers.h"
#include "Classes/map/richtext/UIRichText.h"
#include "Classes/online/SocialHost.h"
#include "engine/core/Clock.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "tests/map/MapTest.h"

using namespace engine;
using namespace testing;

namespace {

const std::string kResetQuestion = "popup_resetconfirm.json";
const std::string kWheel = "popup_spin.json";

class StartScreenTest : public MapTest {
protected:
    StartScreenTest() {
        grant(20);
        launch();
        rest();
    }
    void openSettings() {
        press(Key::Menu);
        // A failed ASSERT leaves this helper alone and not the test that called it; the macro also
        // requires the helper to return void.
        ASSERT_EQ(rest(), kSettings);
    }
    // The pieces of text of the open how-to-play popup, laid out.
    static std::vector<const Label*> howToPlayLabels() {
        std::vector<const Label*> labels;
        for (const auto& child : widget("textScrollView")->renderer()->children()) {
            auto* column = dynamic_cast<vezazez_gui::UIRichText*>(child.get());
            if (!column) continue;
            // Lays the column out before its children are read, since the labels come from the
            // layout.
            column->formatText();
            for (const auto& node : column->container().children()) {
                if (const auto* label = dynamic_cast<const Label*>(node.get())) labels.push_back(label);
            }
        }
        return labels;
    }
    // The text column of the open how-to-play popup, a line each.
    static std::vector<std::string> howToPlayLines() {
        // Labels at the same height are joined in their order as one line. The map is sorted by
        // falling height, so the top line comes first.
        std::map<float, std::string, std::greater<>> lines;
        for (const Label* label : howToPlayLabels()) lines[label->y()] += label->text();
        std::vector<std::string> texts;
        for (const auto& [y, text] : lines) texts.push_back(text);
        return texts;
    }
};

TEST_F(StartScreenTest, SettingsSwitchSoundMusicAndNotifications) {
    tapTopMenu("mapui_settings_btn");
    ASSERT_EQ(rest(), kSettings);
    EXPECT_FALSE(widget("privacyPolicyButton")->isVisible() || widget("tosButton")->isVisible());
    // With the two buttons above hidden, the login button takes the place of the first.
    EXPECT_EQ(widget("connectToFacebookButton")->position(), widget("privacyPolicyButton")->position());
    for (const char* button : {"soundOnOffButton", "musicOnOffButton", "notificationsButton"}) click(button);
    wait(2);
    EXPECT_FALSE(SharedMembers::getInstance()->GetIfSound());
    EXPECT_FALSE(Notifications::getInstance()->GetNotificationsStatus());
    EXPECT_FALSE(audio().isMusicPlaying());
    for (const char* picture : {"mainmenu_sound_off", "mainmenu_music_off", "mainmenu14", "mainmenu10"}) {
        EXPECT_THAT(sprites(picture), SizeIs(1)) << picture;
    }
    click("musicOnOffButton");
    EXPECT_EQ(audio().playingMusic(), "sounds_ogg/VezazezMainTheme110514.ogg");
    EXPECT_THAT(sprites("mainmenu_music"), SizeIs(1));
    EXPECT_EQ(back(), kNoPopup);
}

TEST_F(StartScreenTest, TheBackKeyAsksBeforeLeaving) {
    EXPECT_EQ(back(), "popup_exitgame.json");
    EXPECT_FALSE(widget("moregames_button")->isVisible());
    EXPECT_EQ(back(), kNoPopup);
    // The answer is given before the popup opens again, and decides whether the button shows.
    m_host.answer(host_promotion::kHasAdForUnit, true);
    back();
    EXPECT_TRUE(widget("moregames_button")->isVisible());
    EXPECT_EQ(choose("no_button"), kNoPopup);
    back();
    EXPECT_FALSE(director().quitRequested());
    click("yes_button");
    EXPECT_TRUE(director().quitRequested());
    // Leaving through Yes schedules the notifications, once; the earlier visits to the popup must
    // not.
    EXPECT_EQ(m_host.count(host_notifications::kSchedule), 1);
}

TEST_F(StartScreenTest, OnlyYesResetsTheProgressAndEveryAnswerClosesTheSettings) {
    // The yes has to be last: the loop expects 20 wins at the start of every round.
    for (const char* answer : {"no_btn", "close_btn", "yes_btn"}) {
        EXPECT_EQ(progress().GetGreatestLevel(), 20);
        openSettings();
        EXPECT_EQ(choose("resetDataButton"), kResetQuestion);
        // The settings below the question close too, so no popup is left and openSettings() works
        // in the next round.
        EXPECT_EQ(choose(answer), kNoPopup);
    }
    EXPECT_EQ(progress().GetGreatestLevel(), 0);
    EXPECT_EQ(lookOf(1) + lookOf(2), "openlocked");
    EXPECT_TRUE(avatarStandsAt(map().GetLevelButton(1)));
    EXPECT_THAT(sprites("new_star"), IsEmpty());
    grant(1);
    win(2);
    EXPECT_EQ(back(), kReward);
}

TEST_F(StartScreenTest, AnAnswerWhileTheResetQuestionStillMovesDoesNothing) {
    openSettings();
    click("resetDataButton");
    // The question is still moving after 0.6 seconds. Both clicks must be lost: yes would have
    // reset the progress, and no would have closed the question.
    wait(0.6f);
    click("yes_btn");
    click("no_btn");
    EXPECT_EQ(rest(), kResetQuestion);
    EXPECT_EQ(progress().GetGreatestLevel(), 20);
    EXPECT_EQ(choose("no_btn"), kNoPopup);
}

TEST_F(StartScreenTest, HowToPlayRevealsBubblesWorldByWorldAndNoLineWraps) {
    openSettings();
    EXPECT_EQ(choose("howToPlayButton"), "info.json");
    auto lines = howToPlayLines();
    // 44 lines while some titles are locked. A wrapped line would have a height of its own and
    // raise the number.
    EXPECT_THAT(lines, SizeIs(26 + 6 * 3));
    EXPECT_THAT(lines, IsSupersetOf({"Color Vuvezod - Match 3 or more", "Slime Bubble - Locked!", "- Zuvorevida -"}));
    EXPECT_THAT(lines, Contains("- Ice Plateau -").Times(2));
    EXPECT_EQ(back(), kSettings);

    // Granted with the settings open; opening how to play again must show the new state, with 45
    // lines and nothing locked.
    grant(257);
    choose("howToPlayButton");
    lines = howToPlayLines();
    EXPECT_THAT(lines, SizeIs(26 + 19));
    EXPECT_THAT(lines, Not(Contains(HasSubstr("Locked!"))));
    EXPECT_EQ(choose("close_btn_0"), kSettings);
    EXPECT_EQ(choose("close_btn"), kNoPopup);
}

// The longest line of the list is a locked title, so the list is read before anything opens.
TEST_F(StartScreenTest, HowToPlayKeepsItsLettersLargeAndWellInsideThePanel) {
    constexpr float kRoomAtTheSides = 44;
    openSettings();
    choose("howToPlayButton");
    const Widget* panel = widget("info_panel");
    // Panel and lines are both brought into window coordinates, as they hang in different parents.
    const Rect room = panel->toWindow().apply(Rect({}, panel->contentSize()));
    int lines = 0;
    for (const Label* label : howToPlayLabels()) {
        if (label->text().empty()) continue;
        SCOPED_TRACE(label->text());
        ++lines;
        // The line's layout takes the label's content size as the room that it fills, from its lower left corner.
        const Rect box = label->parent()->toWindow().apply(Rect(label->position(), label->contentSize()));
        EXPECT_GE(box.x, room.x + kRoomAtTheSides);
        EXPECT_LE(box.x + box.width, room.x + room.width - kRoomAtTheSides);
        // The size as seen on the screen: a font of 20 under a vertical scale of 0.9 counts as 18.
        EXPECT_GE(label->fontSize() * label->toWindow().yAxis.y, kSmallestLetters);
    }
    // Guards against a list that came out empty, for which the loop would check nothing.
    EXPECT_GT(lines, 40);
}

TEST_F(StartScreenTest, ALoginThatFailsAtOnceLeavesNoConnectingPopup) {
    // The failure arrives inside the login call itself, before that call returns, so a connecting
    // popup could still be opened after the answer has come.
    host().defineVoid(host_social::kLogin,
                      [](const HostArguments&) { Java_velmora_bubble_Facebook_callBackFBLoginFail(nullptr, nullptr); });
    tapTopMenu("mapui_fb_btn");
    EXPECT_EQ(rest(), "fb_connect_popup.json");
    EXPECT_EQ(choose("connect_button"), kError);
    EXPECT_EQ(textOf("message"), "Please try again later");
    EXPECT_EQ(back(), kNoPopup);
    EXPECT_TRUE(map().getFacebookVisibility());

    openSettings();
    EXPECT_EQ(choose("connectToFacebookButton"), kError);
    // From the settings, too, Back ends on the bare map: the settings do not return after the
    // error.
    EXPECT_EQ(back(), kNoPopup);
}

TEST_F(StartScreenTest, InputStaysCoveredWhileALoginIsPending) {
    // The login is accepted but no result is called back, which keeps it pending until the test
    // calls the failure itself.
    m_host.answer(host_social::kLogin);
    openSettings();
    click("connectToFacebookButton");
    wait(3);
    EXPECT_FALSE(director().input().isEnabled());
    EXPECT_EQ(topPopup(), "fb_connecting_popup.json");
    Java_velmora_bubble_Facebook_callBackFBLoginFail(nullptr, nullptr);
    tick(2);
    EXPECT_EQ(rest(), kError);
    EXPECT_EQ(back(), kNoPopup);
}

TEST_F(StartScreenTest, AFailedLogoutComesBackToTheSettings) {
    goOnline();
    m_host.answer(host_social::kIsLoggedIn, true);
    m_host.answer(host_social::kLogout, false);
    map().setFacebookVisibility(false);
    openSettings();
    EXPECT_THAT(sprites("mainmenu09"), SizeIs(1));
    EXPECT_EQ(choose("connectToFacebookButton"), kError);
    EXPECT_EQ(textOf("Title"), "Facebook Error");
    EXPECT_EQ(back(), kSettings);

    // The answers change before the click, so the same button now logs out; success closes the
    // settings and brings the map's own login button back.
    m_host.answer(host_social::kLogout, true);
    m_host.answer(host_social::kIsLoggedIn, false);
    EXPECT_EQ(choose("connectToFacebookButton"), kNoPopup);
    wait(0.5f);
    EXPECT_TRUE(map().getFacebookVisibility());
}

TEST_F(StartScreenTest, TheGamesPopupLeadsToTheHostAndNewQuestsBringABadge) {
    m_host.answer(host_games::kCheckQuests);
    tapTopMenu("mapui_google_btn");
    EXPECT_EQ(rest(), "popup_google.json");
    m_host.take();
    for (const char* button : {"ach_btn", "leaderboard_btn"}) click(button);
    EXPECT_THAT(m_host.take(host_games::kClass), ElementsAre("showAchievements()", "showLeaderBoard()"));
    // On, off and on again, so a badge that stayed from the round before would be noticed.
    for (const bool newQuests : {true, false, true}) {
        map().CheckNewQuests();
        Java_velmora_bubble_GooglePlayServices_callBackLoadQuests(nullptr, nullptr, newQuests);
        tick(2);
        const auto badges = sprites("quest_btn_bang");
        // Two sprites use this picture, and the second has to stay hidden throughout.
        ASSERT_THAT(badges, SizeIs(2));
        EXPECT_EQ(badges[0]->isShown(), newQuests);
        EXPECT_FALSE(badges[1]->isShown());
    }
    EXPECT_EQ(back(), kNoPopup);
}

TEST_F(StartScreenTest, TheRateUsButtonComesWithTheMenuOnceThereIsAConnection) {
    const Sprite* button = sprites("pop_ups_rate_us").at(0);
    EXPECT_FALSE(button->isShown());
    goOnline();
    // The connection alone does not bring the button while a popup is open; it comes when the
    // settings close.
    openSettings();
    EXPECT_FALSE(button->isShown());
    back();
    tap(button);
    EXPECT_EQ(m_host.count(host_activity::kRateUsClicked), 1);
}

TEST_F(StartScreenTest, AWaitingSpinOpensTheWheelOnceADayAndKeepsTheMapLocked) {
    FBUserDefault::getInstance()->setIntegerForKey(FBUserDefault::kSpinsCountKey, 1);
    launch();
    EXPECT_EQ(rest(), kNoPopup);
    // A day later the result popup comes first. The wheel waits for the next launch, and a further
    // launch on that day stays without it.
    clock::advance(86400);
    lose(21);
    EXPECT_EQ(rest(), kPostLevel);
    launch();
    EXPECT_EQ(rest(), kWheel);
    launch();
    EXPECT_EQ(rest(), kNoPopup);
}

}  // namespace
