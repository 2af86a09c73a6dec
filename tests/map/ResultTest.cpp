/*
 * Checks the popup shown after a level: its score count-up, stars, sounds, goal counters and
 * buttons, and the way from there back to the map or into the next level. The tests set the
 * progress with grant(), report an outcome through win(), lose() or returnFrom(), then click
 * widgets by name and read which popup is on top. Calls to the host are recorded and taken out
 * again, so some tests drop the old ones before they look at new ones.
 */
#include <fmt/core.h>

#include "Classes/foundation/bridges/HostMethods.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/level_screen/LionTutorialLevelLayer.h"
#include "Classes/levels/LevelTable.h"
#include "Classes/online/SocialHost.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tests/map/MapTest.h"

using namespace engine;
using namespace testing;

namespace {

class ResultTest : public MapTest {
protected:
    static int goldStars() {
        return widget("star_gold_1")->isVisible() + widget("star_gold_2")->isVisible() +
               widget("star_gold_0")->isVisible();
    }
    static float screenX(std::string_view name) {
        return widget(name)->localToWindow(widget(name)->contentSize().centre()).x;
    }
    // Whether any effect started so far is still sounding.
    static bool anyLoopSounds() {
        // A probe effect supplies the newest id, and the ids below it are asked one by one. This
        // relies on ids that count up from 1; the probe itself is left out.
        const EffectId newest = audio().playEffect("sounds_ogg/button.ogg");
        for (EffectId id = 1; id < newest; ++id) {
            if (audio().isEffectPlaying(id)) return true;
        }
        return false;
    }
};

TEST_F(ResultTest, AWinIsReportedAndCountedUpToItsStars) {
    grant(3);
    m_host.answer(host_analytics::kTrackEventWithValue);
    progress().SetCurrentLevel(4);
    const auto level = progress().GetSelectedLevel();
    // The scores sit on the edges of the star limits: one point below the second limit still earns
    // 1 star, the limit itself earns 2.
    const std::pair<int, int> cases[] = {{level->GetStar1Score(), 1},
                                         {level->GetStar2Score() - 1, 1},
                                         {level->GetStar2Score(), 2},
                                         {level->GetStar3Score() + 500, 3}};
    for (const auto& [score, stars] : cases) {
        returnFrom(4, true, score, *level);
        EXPECT_THAT(m_host.take(), AllOf(Contains(fmt::format("trackEvent('Levels', 'Won', 'Stars', {})", stars)),
                                         Contains("submitLvl(4)")));
        EXPECT_EQ(audio().playingMusic(), "sounds_ogg/Win.ogg");
        EXPECT_EQ(textOf("game_score"), "0");
        EXPECT_EQ(goldStars(), 0);
        // Drops the sounds heard so far, so that the stars counted below belong to this case
        // alone.
        takeSounds();
        // The check mark appears at the end of the count-up, so score and stars are final from
        // here on.
        ASSERT_TRUE(waitUntil([] { return widget("mission_v_1")->isVisible(); }));
        EXPECT_EQ(textOf("game_score"), std::to_string(score));
        EXPECT_EQ(goldStars(), stars);
        EXPECT_THAT(takeSounds(), Contains("sounds_ogg/Star.ogg").Times(stars));
    }
    wait(20);
    EXPECT_FALSE(anyLoopSounds());
    EXPECT_EQ(audio().playingMusic(), "sounds_ogg/ThemeNoMelody.ogg");
}

TEST_F(ResultTest, ATouchEndsTheCountUpEvenBeforeItHasStarted) {
    // A delay of 0 touches before the counting starts, 0.5 in the middle of it.
    for (const float delay : {0.f, 0.5f}) {
        win(1, 3);
        wait(delay);
        click("game_score");
        const std::string shown = textOf("game_score");
        EXPECT_EQ(shown, std::to_string(FBUserDefault::getInstance()->getLevelScore(0)));
        EXPECT_EQ(goldStars(), 3);
        // A count-up that was still running would change the text during this wait.
        wait(0.4f);
        EXPECT_EQ(textOf("game_score"), shown);
    }
}

TEST_F(ResultTest, LeavingDuringTheCountUpSilencesIt) {
    win(1, 3);
    wait(0.3f);
    choose("retry_btn");
    wait(5);
    EXPECT_FALSE(anyLoopSounds());
}

TEST_F(ResultTest, ALossOffersToGoOnOnlyFromALevelWonBefore) {
    grant(4);
    lose(5);
    EXPECT_EQ(audio().playingMusic(), "sounds_ogg/Lost.ogg");
    EXPECT_EQ(textOf("game_score"), "120");
    EXPECT_TRUE(widget("mission_x_1")->isVisible());
    EXPECT_FALSE(widget("next_btn")->isVisible());
    EXPECT_FALSE(widget("brag_btn")->isVisible());
    // Without a next button the retry button stands in the middle of the 720 wide screen.
    EXPECT_NEAR(screenX("retry_btn"), 360, 1);
    EXPECT_THAT(m_host.take(), Not(Contains(StartsWith("submitLvl"))));
    EXPECT_EQ(back(), kNoPopup);
    EXPECT_EQ(lookOf(6), "locked");

    lose(4);
    EXPECT_LT(screenX("retry_btn"), 260);
    // The two buttons stand mirrored about the middle at 360, so their centres add up to 720, as
    // 240 and 480 would.
    EXPECT_NEAR(screenX("retry_btn") + screenX("next_btn"), 720, 1);
    EXPECT_EQ(choose("next_btn"), kPreLevel);
    EXPECT_EQ(textOf("num_txt"), "5");
}

TEST_F(ResultTest, TheGoalCountersFollowTheKindOfGoal) {
    // Lets one level object be returned with different goals: the test changes the field between
    // two calls of returnFrom().
    struct IcedLevel : TableLevel {
        IcedLevel() : TableLevel({.pool = {1}, .grid = "1 1 1 1 1 1 1 1 1 1 1"}) {}
        LevelGoal GetLevelGoal() const override { return goal; }
        LevelGoal goal = LevelGoal::UnwrapAll;
    };
    const auto counter = [](const char* target) {
        if (!widget(target)->isVisible()) return std::string("hidden");
        return widget(target)->widget<CharMapText>("num_a")->text() + "/" +
               widget(target)->widget<CharMapText>("num_b")->text();
    };
    progress().SetCurrentLevel(1);
    const auto dolls = progress().GetSelectedLevel();
    // With a goal of all dolls, a level with 5 of them is expected to show 3/5.
    dolls->SetLevelGoalAmount(dolls->GetDollsCount());
    returnFrom(1, false, 0, *dolls);
    EXPECT_EQ(counter("target_dolls"), fmt::format("{}/{}", dolls->GetDollsCount() - 2, dolls->GetDollsCount()));
    EXPECT_EQ(counter("target_unwrap"), "hidden");

    IcedLevel iced;
    iced.SetLevelGoalAmount(4);
    returnFrom(1, false, 0, iced);
    EXPECT_EQ(counter("target_unwrap"), "3/0");
    EXPECT_EQ(counter("target_dolls"), "hidden");

    iced.goal = LevelGoal::PopAll;
    returnFrom(1, false, 0, iced);
    EXPECT_EQ(counter("target_unwrap") + counter("target_dolls"), "hiddenhidden");
}

TEST_F(ResultTest, RetryAfterAFirstWinOpensTheNextLevelAndOffersThePlayedOne) {
    grant(3);
    win(4);
    // The map opens level 5 on leaving the result, not while that popup is up, so the button is
    // read before and after.
    EXPECT_EQ(lookOf(5), "locked");
    EXPECT_THAT(sprites("level_burron_aura"), IsEmpty());
    EXPECT_EQ(choose("retry_btn"), kPreLevel);
    EXPECT_EQ(textOf("num_txt"), "4");
    EXPECT_EQ(lookOf(5), "open");
    EXPECT_TRUE(auraIsOn(map().GetLevelButton(5)));
    EXPECT_EQ(choose("button_x"), kNoPopup);
}

TEST_F(ResultTest, APopupThatIsLeavingTakesNoMoreTouches) {
    grant(405);
    win(406);
    // Measured before the click, since the popup starts to move away with it.
    const Point retry = widget("retry_btn")->localToWindow(widget("retry_btn")->contentSize().centre());
    click("next_btn");
    tap(retry);
    EXPECT_TRUE(waitUntil([] { return topPopup() == kNoPopup; }, 0.5f));
    EXPECT_EQ(rest(), kPreLevel);
    // Level 406 has no level after it, so the next button offers 406 itself again.
    EXPECT_EQ(textOf("num_txt"), "406");
}

TEST_F(ResultTest, OfflineSocialButtonsPutTheLevelPopupAsideAndKeepTheMapLocked) {
    grant(3);
    win(4);
    for (const auto& [button, title] : {std::pair{"brag_btn", "Failed to brag"}, {"fb_button", "Failed to login"}}) {
        EXPECT_EQ(choose(button), kError);
        EXPECT_EQ(textOf("Title"), title);
        press(Key::Back);
        // The popup is on its way back, and cannot close yet.
        wait(0.6f);
        // This click falls into the popup's return and must be lost; had it counted, a pre-level
        // popup would follow.
        click("next_btn");
        EXPECT_EQ(rest(), kPostLevel);
    }
    EXPECT_FALSE(widget("brag_btn")->isEnabled());
    EXPECT_EQ(choose("next_btn"), kPreLevel);
    EXPECT_EQ(choose("fb_button"), kError);
    EXPECT_EQ(choose("ok_btn"), kPreLevel);
    EXPECT_EQ(back(), kNoPopup);
}

TEST_F(ResultTest, BraggingSharesTheStarsAndTheScore) {
    goOnline();
    grant(3);
    win(4, 2);
    m_host.take();
    click("brag_btn");
    EXPECT_THAT(
        m_host.take(host_social::kClass),
        Contains(StartsWith(fmt::format("ShareOnFacebook('I earned 2 stars in level 4!', 'My score is {}! Can you "
                                        "do better? Play Velmora Bubble Shooter'",
                                        textOf("game_score")))));
}

TEST_F(ResultTest, PlayStartsTheChosenLevelWithItsLessonIfItHasOne) {
    LionTutorialLevelLayer::PreloadCaching();
    grant(10);
    for (const auto& [level, hasLesson] : {std::pair{7, false}, {6, true}}) {
        launch();
        rest();
        tapButton(map().GetLevelButton(level));
        rest();
        m_host.take();
        // A weak reference does not keep the map alive, so it shows whether the map is released
        // once the level runs.
        const Weak<Node> formerMap = &map();
        click("play_button");
        EXPECT_THAT(m_host.take(host_analytics::kClass), ElementsAre(fmt::format("trackScreen('Level {}')", level),
                                                                     fmt::format("trackScreen('level_{}')", level)));
        ASSERT_TRUE(waitUntil([] { return director().runningContent<ArcadeLevelLayer>() != nullptr; }));
        // The lesson layer is found as an ArcadeLevelLayer too, so the wait above fits both
        // levels.
        EXPECT_EQ(director().runningContent<LionTutorialLevelLayer>() != nullptr, hasLesson);
        tick();
        EXPECT_EQ(formerMap.lock(), nullptr);
    }
}

TEST_F(ResultTest, ALevelThatWasLockedAgainUnderItsPopupDoesNotStart) {
    grant(9);
    launch();
    rest();
    tapButton(map().GetLevelButton(10));
    rest();
    // Locks level 10 again behind the open popup; Play must then close the popup without starting
    // the level.
    FBUserDefault::getInstance()->setIntegerForKey(FBUserDefault::kResetCounterKey, 1);
    EXPECT_EQ(choose("play_button"), kNoPopup);
}

TEST_F(ResultTest, TheGoalInformationOpensOnceOverThePreLevelPopup) {
    grant(99);
    launch();
    rest();
    tapButton(map().GetLevelButton(100));
    EXPECT_EQ(rest(), kPreLevel);
    EXPECT_EQ(widget("level_number")->position(), Point(460, 1179));
    map().InfoClicked();
    // The second call comes before the first popup has settled. If both opened one, the first Back
    // would uncover the other copy and not the pre-level popup.
    map().InfoClicked();
    EXPECT_EQ(rest(), "popup_beforelevel_target.json");
    EXPECT_FALSE(widget("target_score")->isVisible());
    EXPECT_EQ(back(), kPreLevel);
    EXPECT_EQ(back(), kNoPopup);
}

TEST_F(ResultTest, AVideoNeedsAConnection) {
    launch();
    map().ShowVideoClicked();
    EXPECT_EQ(rest(), kError);
    EXPECT_EQ(textOf("Title"), "Failed to show video");
    EXPECT_EQ(back(), kNoPopup);
    goOnline();
    map().ShowVideoClicked();
    EXPECT_THAT(m_host.take(host_video::kClass), Contains("Show('DefaultRewardedVideo')"));
}

}  // namespace
