/*
 * Follows the player from a finished level through the popups, the walk and the gates to the next
 * level's popup. Most tests store earlier wins with grant, return from a level with win or lose,
 * and then answer popups one at a time or with goOn. Progress, coins and the coin mark live in
 * singletons and outlast a map, so launch serves as a restart that shows what was really kept. The
 * expected balances rest on 30 coins at the start and 5 for a pile.
 */
#include <algorithm>

#include "Classes/foundation/bridges/HostMethods.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/foundation/widgets/LoadingTransition.h"
#include "Classes/levels/WonLevel.h"
#include "Classes/map/MapConstants.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/Store.h"
#include "engine/ui/StretchedPicture.h"
#include "tests/map/MapTest.h"

using namespace engine;
using namespace testing;

namespace {

class GoingOnTest : public MapTest {
protected:
    static int coins() { return Wallet::getInstance()->GetCoinsCount(); }
    static long piles() {
        // Piles of coins are told from the other children of the scrolled container by their
        // z-order of 999.
        return std::ranges::count(scrollView().container()->children(), 999, [](Node* node) { return node->zOrder(); });
    }
    // Answers every popup on the way with "go on", and lists them, up to the next level's.
    std::vector<std::string> goOn() {
        // The rating prompt is answered with Rate_btn_1, which leaves it unsettled, so it comes
        // again at later levels.
        const std::map<std::string, std::string> buttons{
            {kPostLevel, "next_btn"}, {kReward, "play_btn"}, {kRating, "Rate_btn_1"}, {kWorldEnd, "unlock_on"}};
        // The popup open at the call is answered but not listed; the list holds what followed each
        // answer, ending with the first popup that has no entry above, or kNoPopup. The limit of 9
        // stops a popup that keeps coming back.
        std::vector<std::string> popups;
        while (buttons.contains(topPopup()) && popups.size() < 9) popups.push_back(choose(buttons.at(topPopup())));
        return popups;
    }
};

TEST_F(GoingOnTest, AFirstWinJumpsWalksAndUnlocksWithTheMapLockedThroughout) {
    win(1);
    // A plain click, as choose would wait until the map is at rest and so miss the jump and the
    // walk.
    click("next_btn");
    takeSounds();
    bool jumped = false;
    EXPECT_TRUE(waitUntil([&] {
        // The keys are pressed on every pass of the wait. Neither may unlock the map or leave a
        // popup open, which the check of topPopup below confirms.
        press(Key::Menu);
        press(Key::Back);
        jumped |= !sprites("JumpingTeddy").empty();
        EXPECT_TRUE(map().IsLocked());
        return lookOf(2) == "open";
    }));
    EXPECT_TRUE(jumped);
    EXPECT_TRUE(avatarStandsAt(map().GetLevelButton(2)));
    EXPECT_EQ(topPopup(), kNoPopup);
    EXPECT_THAT(takeSounds(), IsSupersetOf({"sounds_ogg/walk.ogg", "sounds_ogg/level_open.ogg"}));
    EXPECT_EQ(rest(), kPreLevel);
    EXPECT_EQ(textOf("num_txt"), "2");
    EXPECT_TRUE(auraIsOn(map().GetLevelButton(2)));

    // Level 1 now has a score, so this win is a replay: no jump may start within the limit of 5,
    // and no level may open again.
    win(1);
    click("button_x");
    EXPECT_FALSE(waitUntil([] { return !sprites("JumpingTeddy").empty(); }, 5));
    EXPECT_EQ(rest(), kPreLevel);
    EXPECT_THAT(takeSounds(), Not(Contains("sounds_ogg/level_open.ogg")));
}

TEST_F(GoingOnTest, CoinsOnTheWayAreFoundOnce) {
    grant(1);
    win(2);
    // The pile is still there behind the result popup; it goes, and the 5 coins are paid, only
    // after that popup has been closed.
    EXPECT_EQ(piles(), 81);
    EXPECT_EQ(back(), kReward);
    EXPECT_EQ(textOf("text_front"), "You found 5 coins");
    EXPECT_EQ(coins(), 35);
    EXPECT_EQ(piles(), 80);
    EXPECT_THAT(goOn(), ElementsAre(kPreLevel));
    EXPECT_EQ(textOf("num_txt"), "3");

    win(2);
    EXPECT_THAT(goOn(), ElementsAre(kPreLevel));
    launch();
    EXPECT_EQ(rest(), kNoPopup);
    EXPECT_EQ(coins(), 35);
}

// The game ended after a win had been kept and before a map could show it. Once shown, it is not shown again, nor is
// one that its level handed over.
TEST_F(GoingOnTest, AResultThatNoMapHasShownComesWithTheNextMapAndItsCoinsOnce) {
    grant(1);
    progress().SetCurrentLevel(2);
    const WonLevel won{.level = 2, .score = progress().GetSelectedLevel()->GetStar2Score(), .stars = 2};
    // The first win and the replay kept further down differ in firstWin alone.
    WonLevel first = won;
    first.firstWin = true;
    first.Keep();
    launch();
    EXPECT_EQ(rest(), kPostLevel);
    // Only level 1 was granted, so the 2 can come only from the kept result.
    EXPECT_EQ(progress().GetGreatestLevel(), 2);
    EXPECT_THAT(goOn(), ElementsAre(kReward, kPreLevel));
    EXPECT_EQ(coins(), 35);
    launch();
    EXPECT_EQ(rest(), kNoPopup);

    // This time the level also hands its result over through win, which must use up the kept one
    // too, or the launch below would show it again.
    won.Keep();
    win(2);
    EXPECT_THAT(goOn(), ElementsAre(kPreLevel));
    launch();
    EXPECT_EQ(rest(), kNoPopup);
    EXPECT_EQ(coins(), 35);
}

// The game ended while the curtain was still opening on a kept result, which the player may not have seen: the next
// start shows it, with the coins of its walk, and once it is in full view it is not shown again.
TEST_F(GoingOnTest, AResultThatTheCurtainHadNotYetOpenedOnComesWithTheNextMap) {
    grant(1);
    progress().SetCurrentLevel(2);
    // Has to stay in a variable, since OnGameEnd is given a bare pointer to it.
    const auto definition = progress().GetSelectedLevel();
    const int score = definition->GetStar2Score();
    WonLevel{.level = 2, .score = score, .stars = 2, .firstWin = true}.Keep();
    const auto scene = LevelsMapLayer::createScene([&](Object* made) {
        static_cast<LevelsMapLayer*>(made)->OnGameEnd(nullptr, true, true, {}, score, true, definition.get(), 0, 0);
    });
    // Set up by hand because returnFrom comes back only when the curtain has gone, while this test
    // must break off before that.
    director().replaceScene(LoadingTransition::create(0.3f, scene, false));
    ASSERT_TRUE(waitUntil([] { return topPopup() == kPostLevel; }));
    // The popup is already open, but the transition is still the running scene, so the result does
    // not yet count as seen.
    ASSERT_NE(director().runningScene(), scene);

    launch();
    EXPECT_EQ(rest(), kPostLevel);
    EXPECT_THAT(goOn(), ElementsAre(kReward, kPreLevel));
    EXPECT_EQ(coins(), 35);
    launch();
    EXPECT_EQ(rest(), kNoPopup);
    EXPECT_EQ(coins(), 35);
}

// The pictures of titles that the open popup shows.
std::vector<std::string> shownTitles(const Node& node) {
    std::vector<std::string> titles;
    const SpriteFrame* frame = nullptr;
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) frame = sprite->frame();
    // A title may be drawn by either class, so both are tried before the frame is judged.
    if (const auto* picture = dynamic_cast<const StretchedPicture*>(&node)) frame = picture->frame();
    if (frame && node.isShown() && frame->name().ends_with("_title.png")) titles.push_back(frame->name());
    // Children are searched even below a node that yields no title itself.
    for (const auto& child : node.children()) std::ranges::move(shownTitles(*child), std::back_inserter(titles));
    return titles;
}

TEST_F(GoingOnTest, EveryRewardWearsATitle) {
    launch();
    const struct {
        PopupGift gift;
        int ticketWorld, tickets, coins;
    } rewards[] = {{PopupGift::Coins, -1, -1, 5},
                   {PopupGift::None, -1, 1, 50},
                   {PopupGift::None, 1, 2, 0},
                   {PopupGift::Fireball, -1, -1, 0}};
    for (const auto& reward : rewards) {
        // Opened directly on the map, with no level or walk behind it; each popup must be closed
        // again before the next pass.
        map().OpenBoostUnlockPopup(reward.gift, nullptr, reward.ticketWorld, reward.tickets, reward.coins);
        ASSERT_EQ(rest(), kReward);
        EXPECT_THAT(shownTitles(*BasePopUp::GetTopOpen()), Not(IsEmpty())) << static_cast<int>(reward.gift);
        EXPECT_EQ(back(), kNoPopup);
    }
}

TEST_F(GoingOnTest, CoinsAtTheAvatarsFeetAreFoundOnEntryEvenOverALostLevel) {
    grant(2);
    lose(3);
    // The coins lie on top of the result, so the first Back closes the reward and uncovers the
    // lost level's popup.
    EXPECT_EQ(rest(), kReward);
    EXPECT_EQ(coins(), 35);
    EXPECT_EQ(back(), kPostLevel);
    EXPECT_EQ(back(), kNoPopup);
}

TEST_F(GoingOnTest, AJumpInProgressTakesThePassedPilesAway) {
    launch();
    // The records change while the map is already on screen, so ReloadMap finds 50 finished levels
    // at once and has to start a jump.
    grant(50);
    map().ReloadMap();
    // 10 of the 81 piles are gone and the mark has moved on before any time has passed, yet the
    // balance stays at 30: piles that are jumped over are not paid.
    EXPECT_EQ(piles(), 71);
    EXPECT_EQ(FBUserDefault::getInstance()->getIntegerForKey(world_map::kCoinMarkKey), 49);
    EXPECT_EQ(coins(), 30);
}

TEST_F(GoingOnTest, AReloadAtAnyMomentLeavesTheWayToTheNextLevelIntact) {
    grant(1);
    win(2, 3);
    click("next_btn");
    // Reloads every 0.25, at most 40 times, so that some fall into the jump and the walk. A reload
    // that lost the way would miss the reward, and one that repeated it would pay more than 5
    // coins.
    for (int step = 0; step < 40 && topPopup() != kReward; ++step) {
        wait(0.25f);
        map().ReloadMap();
    }
    EXPECT_EQ(rest(), kReward);
    EXPECT_THAT(goOn(), ElementsAre(kPreLevel));
    EXPECT_TRUE(avatarStandsAt(map().GetLevelButton(3)));
    EXPECT_EQ(coins(), 35);
}

TEST_F(GoingOnTest, ALevelThatWasLockedAgainMeanwhileIsNotOffered) {
    grant(9);
    win(10);
    FBUserDefault::getInstance()->setIntegerForKey(FBUserDefault::kResetCounterKey, 1);
    map().ReloadMap();
    // The result popup was opened while level 11 could be played; its button now leads nowhere
    // instead of to a locked level.
    EXPECT_THAT(goOn(), ElementsAre(kNoPopup));
    EXPECT_EQ(lookOf(11), "locked");
}

TEST_F(GoingOnTest, AQuestPrizeComesFirstThenTheRatingPromptThenTheWalk) {
    m_host.answer(host_games::kGetPrizeCount, 50);
    grant(17);
    // With the mark here the walk finds no pile, so the 80 coins are the first 30 and the prize of
    // 50, and no second reward follows.
    FBUserDefault::getInstance()->setIntegerForKey(world_map::kCoinMarkKey, 17);
    win(18);
    EXPECT_EQ(choose("next_btn"), kReward);
    EXPECT_EQ(textOf("text_back"), "You earned 50 coins");
    EXPECT_EQ(coins(), 80);
    EXPECT_THAT(goOn(), ElementsAre(kRating, kPreLevel));
}

TEST_F(GoingOnTest, TheRatingPromptEndsWithAnyAnswerButLater) {
    int level = 8;
    for (const auto& [button, storePages] : {std::pair{"Rate_btn_0", 1}, {"no_thank_you_btn", 0}}) {
        // The answer of the pass before has set this, and while it is set the prompt does not
        // come.
        store().writeBool("isRated", false);
        // Moves level on before win uses it: the passes play 38 and then 68, both levels after
        // which the prompt is due.
        grant((level += 30) - 1);
        win(level);
        ASSERT_EQ(choose("next_btn"), kRating);
        // Drops the host calls made so far, so that the count covers just the button.
        m_host.take();
        EXPECT_EQ(choose(button), kPreLevel);
        EXPECT_EQ(m_host.count(host_activity::kRateUsClicked), storePages);
        EXPECT_TRUE(store().readBool("isRated"));
    }
    // 98 is due for the prompt as well, but the stored answer holds it back.
    grant(97);
    win(98);
    EXPECT_THAT(goOn(), ElementsAre(kPreLevel));
}

TEST_F(GoingOnTest, AGateLeftShutCanBeOpenedLaterAndNothingLeadsPastIt) {
    FBUserDefault::getInstance()->setIntegerForKey(world_map::kCoinMarkKey, 92);
    grant(91);
    win(92);
    EXPECT_EQ(choose("retry_btn"), kPreLevel);
    EXPECT_EQ(back(), kNoPopup);
    EXPECT_EQ(lookOf(93), "blank");
    EXPECT_TRUE(auraIsOn(map().GetGateButton(1)));

    tapButton(map().GetGateButton(1));
    EXPECT_EQ(rest(), kWorldEnd);
    EXPECT_EQ(textOf("text_1"), "You finished the 1st episode");
    // Back closes the gate's popup and leaves the gate shut, whereas button_x, used further down,
    // goes on through it.
    EXPECT_EQ(back(), kNoPopup);
    EXPECT_EQ(progress().GetLastOpenedWorld(), 0);
    EXPECT_TRUE(avatarStandsAt(map().GetGateButton(1)));

    launch();
    rest();
    m_host.take();
    tapButton(map().GetGateButton(1));
    EXPECT_EQ(rest(), kWorldEnd);
    click("button_x");
    EXPECT_TRUE(waitUntil([] {
        EXPECT_TRUE(map().IsLocked());
        return topPopup() == kPreLevel;
    }));
    rest();
    EXPECT_EQ(textOf("num_txt"), "93");
    EXPECT_THAT(m_host.take(), Contains("submitAchievement(6)"));
    // 93 to 123 are the levels behind this gate. The ones not yet reached carry a lock, while 124
    // lies behind the next gate and is blank.
    EXPECT_EQ(lookOf(93) + lookOf(94) + lookOf(123) + lookOf(124), "openlockedlockedblank");
    EXPECT_FALSE(map().GetGateButton(1)->isEnabled());
}

TEST_F(GoingOnTest, TheFirstLevelOfTheLastWorldCanBeTappedAfterItsPopupWasClosed) {
    grant(310);
    win(311);
    EXPECT_THAT(goOn(), ElementsAre(kWorldEnd, kPreLevel));
    EXPECT_EQ(back(), kNoPopup);
    // In the last world a level not yet reached is blank, not locked.
    EXPECT_EQ(lookOf(312) + lookOf(313), "openblank");
    tapButton(map().GetLevelButton(312));
    EXPECT_EQ(rest(), kPreLevel);
    EXPECT_EQ(textOf("num_txt"), "312");
}

TEST_F(GoingOnTest, AGuestGoesFromTheFirstLevelToTheLastAndLeavesNoMapBehind) {
    std::map<std::string, std::vector<int>> popupsAfter;
    for (int level = 1; level <= 406; ++level) {
        // A weak reference, so that the check below finds out whether anything still owns the old
        // map once the new one is at rest.
        const Weak<Node> formerMap = LevelsMapLayer::Live();
        win(level, 1 + level % 3);
        for (const auto& popup : goOn()) popupsAfter[popup].push_back(level);
        // There is no level after 406, so the last win offers 406 again.
        const int next = std::min(level + 1, 406);
        ASSERT_EQ(topPopup(), kPreLevel) << level;
        ASSERT_EQ(textOf("num_txt"), std::to_string(next));
        ASSERT_EQ(lookOf(next), "open");
        ASSERT_TRUE(avatarStandsAt(map().GetLevelButton(next))) << level;
        ASSERT_EQ(formerMap.lock(), nullptr);
        // 406 is 14 times 29, so the last of the 14 restarts comes after the last level.
        if (level % 29 == 0) {
            launch();
            ASSERT_TRUE(avatarStandsAt(map().GetLevelButton(next))) << "after a restart at " << level;
        }
    }
    // The last levels before the gates; the worlds behind them begin at 93, 124, 155, 205, 257 and
    // 312.
    EXPECT_THAT(popupsAfter[kWorldEnd], ElementsAre(92, 123, 154, 204, 256, 311));
    EXPECT_THAT(popupsAfter[kRating], ElementsAre(18, 38, 68, 98, 128, 158, 188, 218, 248, 278, 308, 338, 368, 398));
    EXPECT_EQ(coins(), 30 + 81 * 5);
}

TEST_F(GoingOnTest, EachKindOfRewardHasItsTextAndPicture) {
    launch();
    const struct {
        PopupGift gift;
        int ticketWorld, tickets, coins;
        std::string text, picture;
        int achievements;
    } rewards[] = {
        {PopupGift::None, 1, 2, 0, "You earned 2 tickets\nfor the next episode", "endworld_tickets10", 0},
        {PopupGift::None, 6, 1, 0, "You earned a ticket\nfor the next episode", "endworld_tickets00", 0},
        {PopupGift::Fireball, -1, 1, 9, "You earned 9 coins", "popup_quest_bear", 0},
        {PopupGift::Bomb, -1, 0, 0, "Explosive Cotton Candy!", "gamescreen_boosts_bomb", 0},
        {PopupGift::Sniper, -1, 0, 0, "Super soap bubble!", "gamescreen_boosts_sniper", 1},
        {PopupGift::MagicBubbles, -1, 0, 0, "Magic Vuvezod!", "red.png", 1},
        {PopupGift::RainbowBubbles, -1, 0, 0, "Rainbow Vuvezod!", "boost_multicolor", 1},
    };
    for (const auto& reward : rewards) {
        // Forgets the calls of the reward before, so that the achievements are counted for this
        // one alone.
        m_host.take();
        bool closed = false;
        map().OpenBoostUnlockPopup(
            reward.gift, [&] { closed = true; }, reward.ticketWorld, reward.tickets, reward.coins);
        EXPECT_EQ(rest(), kReward);
        EXPECT_EQ(textOf("text_front"), reward.text);
        EXPECT_THAT(sprites(reward.picture, widget("boost_img")), SizeIs(1)) << reward.picture;
        EXPECT_EQ(m_host.count(host_games::kSubmitAchievement), reward.achievements) << reward.text;
        EXPECT_EQ(back(), kNoPopup);
        EXPECT_TRUE(closed);
    }
}

}  // namespace
