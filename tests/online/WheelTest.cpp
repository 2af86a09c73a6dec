/*
 * Plays the daily wheel as a player would, by tapping widgets of a running map, then checks
 * labels, wallet, boosts and the server's copy of the player. The helpers build on each other: a
 * shown map starts the countdown, a later clock brings a spin, and a pull leads to the prize
 * popup, whose text is turned back into a worth. Time moves in two ways: clock::advance shifts the
 * hour that the countdown reads, while wait() lets the animation run.
 */
#include <set>

#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/online/wheel/DailySpin.h"
#include "Classes/online/wheel/SpinPopup.h"
#include "engine/core/Clock.h"
#include "engine/render/FrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/Text.h"
#include "tests/online/OnlineMapTest.h"

using namespace engine;
using namespace testing;
using enum ESpinPrizes;

namespace {

constexpr const char* kWheel = "popup_spin.json";
constexpr const char* kPrizeWon = "boosts.json";
constexpr const char* kCollectPrize = "popup_collect_prize.json";
constexpr int kHour = 3600;

// The clock starts at noon.
class Wheel : public OnlineMapTest {
protected:
    // How many labels of the map show the text. The spin button has two.
    static int labelsShowing(const std::string& text) {
        return std::ranges::count(allOf<Label>(map()), text, &Label::text);
    }
    static int stock(BoostTypes type) {
        Boost boost(type);
        boost.Load();
        return boost.GetCount();
    }
    // Any prize raises it.
    static int wealth() {
        // Coins and boosts are added one to one, the same sum that worthOf() returns, so a paid
        // prize shows as before + worth.
        return wallet().GetCoinsCount() + stock(BoostTypes::Bomb) + stock(BoostTypes::Fireball) +
               stock(BoostTypes::Sniper);
    }
    static int worthOf(const std::string& prizeText) {
        // These are the six prizes that the odds test expects to be drawn. An unknown text gives
        // -1, which fails the checks that ask for more than 0.
        for (const auto prize : {CottonCandy, SoapBubble, Fireball, Coins3, Coins9, Coins20}) {
            if (DescribePrize(prize).text == prizeText) return DescribePrize(prize).coins + DescribePrize(prize).boosts;
        }
        return -1;
    }

    void openWheel() {
        tap(spritesOf("mapui_spin.png").at(0));
        ASSERT_EQ(rest(), kWheel);
    }
    void openWheelWithASpin() {
        showMap();
        // Thirteen hours after noon is one in the morning. The new day brings the spin, although
        // the 24 hours of the countdown still have about 11 to run.
        clock::advance(13 * kHour);
        showMap();
        openWheel();
    }
    // Answers what the prize is worth.
    int spinToThePrize() {
        tap(widget("red_spin_btn"));
        wait(6.1f);
        // EXPECT and not ASSERT, because a failed ASSERT returns without a value and this function
        // answers an int.
        EXPECT_EQ(rest(), kPrizeWon);
        return worthOf(widget<Text>("text_front")->text());
    }
};

// The countdown runs 24 hours from the first map and drops the seconds: 23:59 at noon, 12:59
// eleven hours later.
TEST_F(Wheel, ASpinComesWithTheServersNextDayAndNotWithTheDevicesClock) {
    showMap();
    EXPECT_EQ(labelsShowing("23:59"), 2);
    clock::advance(11 * kHour);
    showMap();
    EXPECT_EQ(labelsShowing("12:59"), 2);
    EXPECT_EQ(daily_spin::Count(), 0);

    // The server's time is pinned 52 minutes ahead, so 12:59 becomes 12:07 however far the
    // device's clock is pushed.
    answerWith("getTime", R"({"time":")" + std::to_string(clock::nowMilliseconds() + 52 * 60'000) + R"("})");
    clock::advance(100 * kHour);
    showMap();
    EXPECT_EQ(labelsShowing("12:07"), 2);
    answerWith("getTime", "garbage");
    clock::advance(100 * kHour);
    showMap();
    EXPECT_EQ(daily_spin::Count(), 0);

    // More than 200 hours have passed, yet the result is one spin and not one for each day.
    answerNormally();
    showMap();
    EXPECT_EQ(daily_spin::Count(), 1);
    EXPECT_EQ(labelsShowing("Spin!"), 2);
}

TEST_F(Wheel, APullPaysOnceAndCannotBeLeftMidway) {
    logIn();
    openWheelWithASpin();
    const int before = wealth();
    takeSounds();
    // The map's spin button under the wheel shows what the wheel's own button shows.
    EXPECT_EQ(labelsShowing("Spin!"), 3);
    tap(widget("spin_bar_top"));
    // The spin is spent when the bar is pulled, not when the band stops, and the countdown starts
    // over at once.
    EXPECT_EQ(daily_spin::Count(), 0);
    EXPECT_EQ(labelsShowing("23:59"), 3);
    wait(2);
    // Midway, a second pull, the close button and back() all leave the wheel open and the run
    // going.
    tap(widget("spin_bar_top"));
    tap(widget("button_x"));
    EXPECT_EQ(back(), kWheel);
    EXPECT_EQ(widget<Text>("gray_btn_time_txt")->text(), "23:59");
    wait(3);
    ASSERT_EQ(rest(), kPrizeWon);
    EXPECT_THAT(takeSounds(),
                IsSupersetOf({"sounds_ogg/handle.ogg", "sounds_ogg/spin_down.ogg", "sounds_ogg/gift.ogg"}));
    EXPECT_EQ(wealth(), before);

    const int worth = worthOf(widget<Text>("text_front")->text());
    tap(widget("play_btn"));
    tap(widget("play_btn"));
    ASSERT_EQ(back(), kWheel);
    tap(widget("spin_bar_top"));
    wait(7);
    EXPECT_EQ(back(), "none");
    EXPECT_FALSE(map().IsLocked());
    EXPECT_EQ(wealth(), before + worth);
    EXPECT_EQ(serverPlayer().coins, wallet().GetCoinsCount());
    showMap();
    EXPECT_EQ(daily_spin::Count(), 0);
}

TEST_F(Wheel, TheBandStopsOnThePrizeAndNoFillerRepeatsSoon) {
    logIn();
    openWheelWithASpin();
    const engine::Ref<Widget> panel = widget("spinPanel");
    const engine::Ref<Widget> arrow = widget("spin_arrow");
    // Tells which row of the sheet a picture shows, with the sheet's height split into nine: a
    // texture y of 0.5 gives int(4.5), row 4.
    const auto cellOf = [](const Sprite* picture) { return int(picture->frame()->textureCoordinates({60, 60}).y * 9); };
    for (int day = 0; day < 6; ++day) {
        dynamic_cast<SpinPopup&>(*BasePopUp::GetTopOpen()).UpdateSpins(1);
        spinToThePrize();
        const std::string won = widget<Text>("text_front")->text();
        click("play_btn");

        const float arrowY = arrow->localToWindow(arrow->contentSize().centre()).y;
        std::set<int> fillers;
        int prizeCell = -1;
        for (const Sprite* picture : allOf<Sprite>(*allOf<BatchNode>(*panel).at(0))) {
            // The picture within 10 units of the arrow's height is the prize. The others are
            // fillers, and insert() answers false in .second for a row already seen.
            if (std::abs(picture->localToWindow({60, 60}).y - arrowY) < 10) {
                prizeCell = cellOf(picture);
            } else {
                EXPECT_TRUE(fillers.insert(cellOf(picture)).second);
            }
        }
        const std::map<std::string, int> cells{
            {"Explosive Cotton Candy", 0}, {"Soap Bubble", 1}, {"Fireball", 2}, {"3 Coins", 4}, {"9 Coins", 5}};
        EXPECT_EQ(prizeCell, cells.at(won));
        EXPECT_FALSE(fillers.contains(3));
    }
}

TEST_F(Wheel, AGuestMustLogInToPull) {
    openWheelWithASpin();
    tap(widget("spin_bar_top"));
    wait(7);
    // A guest's pull is refused, not spent: the spin is still there after the login below.
    EXPECT_EQ(daily_spin::Count(), 1);
    setOnline(false);
    ASSERT_EQ(click("conect_to_spin_btn"), "popup_error_0.json");
    ASSERT_EQ(back(), kWheel);

    setOnline(true);
    ASSERT_EQ(click("conect_to_spin_btn"), kWheel);
    EXPECT_FALSE(widget("conect_to_spin_btn")->isVisible());
    EXPECT_GT(spinToThePrize(), 0);
}

// The day's spin comes from the server after the login's answer, while the wheel is already open.
TEST_F(Wheel, ALoginFromTheWheelOnANewDayOffersThatDaysSpinAtOnce) {
    logIn();
    showMap();
    client().fbLogout({});
    player().setUser("");
    clock::advance(25 * kHour);
    showMap();
    openWheel();
    ASSERT_EQ(click("conect_to_spin_btn"), kWheel);
    EXPECT_EQ(daily_spin::Count(), 1);
    EXPECT_TRUE(widget("red_spin_btn")->isVisible());
    EXPECT_FALSE(widget("gray_btn")->isVisible());
    EXPECT_GT(spinToThePrize(), 0);
}

TEST_F(Wheel, APrizeWaitsOutALostConnectionUnlessThePlayerDeclines) {
    logIn();
    openWheelWithASpin();
    const int before = wealth();
    const int worth = spinToThePrize();
    setOnline(false);
    // Offline, taking the prize leads to a popup that keeps it. A failed retry returns there, and
    // the retry that connects pays.
    ASSERT_EQ(click("play_btn"), kCollectPrize);
    ASSERT_EQ(click("connect_btn"), "popup_error_0.json");
    ASSERT_EQ(click("ok_btn"), kCollectPrize);
    setOnline(true);
    ASSERT_EQ(click("connect_btn"), kWheel);
    EXPECT_EQ(wealth(), before + worth);

    dynamic_cast<SpinPopup&>(*BasePopUp::GetTopOpen()).UpdateSpins(1);
    spinToThePrize();
    setOnline(false);
    // Back on the prize asks once more, and back on that question gives the prize up, so the
    // wealth still holds only the first one.
    ASSERT_EQ(back(), kCollectPrize);
    ASSERT_EQ(back(), kWheel);
    EXPECT_EQ(back(), "none");
    EXPECT_EQ(wealth(), before + worth);
}

TEST_F(Wheel, AnswersThatOutliveTheWheelDoNoHarm) {
    openWheelWithASpin();
    tap(widget("conect_to_spin_btn"));
    ASSERT_TRUE(waitUntil([] { return client().IsLoggedIn(); }));
    showMap();
    EXPECT_NE(player().getUser(), "");

    if (!BasePopUp::GetTopOpen()) openWheel();
    // The hour keeps the pull well apart from the login and the opening of the map, so the
    // tolerance of one second below can tell them apart.
    clock::advance(kHour);
    const auto pulledAt = clock::nowSeconds();
    holdReplies();
    tap(widget("red_spin_btn"));
    show();
    releaseReplies();
    wait(7);
    EXPECT_NEAR(daily_spin::CountdownStart().value(), pulledAt, 1);
}

TEST_F(Wheel, TheOddsAreAsPromised) {
    constexpr int kDraws = 400'000;
    std::map<ESpinPrizes, double> shares;
    for (int i = 0; i < kDraws; ++i) shares[SpinPopup::getWinningPrize()] += 1.0 / kDraws;
    for (const auto& [prize, share] :
         {std::pair{Coins3, 0.56}, {Coins9, 0.2}, {CottonCandy, 0.08}, {SoapBubble, 0.08}, {Fireball, 0.08}}) {
        EXPECT_NEAR(shares[prize], share, 0.003);
    }
    // Of 400,000 draws about 160 should give this prize; the tolerance allows 40 more or fewer.
    EXPECT_NEAR(shares[Coins20], 0.0004, 0.0001);
    for (const auto never : {Nothing, MagicBubbles, RainbowBubbles, FullLife}) EXPECT_EQ(shares[never], 0);
}

TEST_F(Wheel, EveryPrizeCanBeGrantedAndShown) {
    frames().addSheet(SharedFiles::getInstance()->GetVezazezPlist());
    Scene* scene = director().runningScene();
    const auto wheel = SpinPopup::Create(scene, {}, nullptr);
    const auto popup = BasePopUp::CreateCentral(scene, kPrizeWon, "", {}, nullptr, true, false, false);
    std::vector<std::size_t> pictures;
    // Runs over the raw values, so the prizes must stay numbered from 1 to Coins1000 without a
    // gap, and a new one needs its own picture count below.
    for (int value = 1; value <= static_cast<int>(Coins1000); ++value) {
        wheel->providePrize(static_cast<ESpinPrizes>(value));
        SpinPopup::setPopupImage(static_cast<ESpinPrizes>(value), *popup, "boost_img");
        pictures.push_back(popup->widget("boost_img")->renderer()->children().size());
    }
    // One popup serves for every prize: a count of 1 after one of 4 shows that the old pictures
    // are taken away.
    EXPECT_THAT(pictures, ElementsAre(1, 4, 1, 1, 2, 1, 1, 1, 1, 1, 1));
    EXPECT_EQ(wallet().GetCoinsCount(), 30 + 3 + 9 + 20 + 150 + 1000);
    for (const auto& [type, count] : {std::pair{BoostTypes::Bomb, 3},
                                      {BoostTypes::Sniper, 3},
                                      {BoostTypes::Fireball, 1},
                                      {BoostTypes::MagicBubbles, 1},
                                      {BoostTypes::RainbowBubbles, 1}}) {
        EXPECT_EQ(stock(type), count);
    }
    EXPECT_EQ(player().getDoubleForKey("life_level", 0), 100);
}

}  // namespace

// The game ends during the spin, or while the prize is shown: the next map hands the prize over, and only once.
TEST_F(Wheel, APrizeShownAsWonOutlastsTheEndOfTheGame) {
    storeOnDisk();
    logIn();
    showMap();
    // Two seconds is midway through the run; 6.5 is past the 6.1 after which spinToThePrize()
    // expects the prize popup.
    for (const float shown : {2.0f, 6.5f}) {
        SCOPED_TRACE(shown);
        clock::advance(25 * kHour);
        showMap();
        openWheel();
        const int before = wealth();
        tap(widget("red_spin_btn"));
        wait(shown);
        const SpinPrize& prize = DescribePrize(daily_spin::OwedPrize());
        ASSERT_GT(prize.coins + prize.boosts, 0);
        restartAfterAKill("Ann Archer");
        // The first map pays without a tap from the player, and the second must find nothing more
        // owed.
        for (int visit = 0; visit < 2; ++visit) {
            showMap();
            settle();
            EXPECT_EQ(wealth(), before + prize.coins + prize.boosts);
        }
        EXPECT_EQ(daily_spin::Count(), 0);
        EXPECT_EQ(serverPlayer().coins, wallet().GetCoinsCount());
    }
}
