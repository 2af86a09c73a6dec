/*
 * Plays the level screen's boosts through its buttons, shop and cannon, and reads the result back
 * from coins, stock, shots, popups and drawn frames. Most tests put a boost in stock or buy it,
 * tap its button, let the screen rest, and then cancel or fire. That rest matters, because the
 * cannon takes time to arrive and a tap before it meets another state. Tests common to the three
 * boosts draw on one table of cases, and the check of the armed bomb's colours runs at three
 * window sizes. Two further tests read screenshots pixel by pixel, or particle systems by their
 * place in the window, with small colour helpers between them.
 */
#include <algorithm>
#include <cmath>

#include "Classes/level_screen/shop/PurchaseBoostPopup.h"
#include "Classes/level_screen/stage/AimGuide.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/storage/Store.h"
#include "engine/text/Label.h"
#include "tests/level_screen/LevelScreenTest.h"

using namespace engine;
using namespace testing;

namespace {

using enum BoostTypes;
constexpr const char* kShop = "newBoost_purchase.json";

struct BoostCase {
    BoostTypes kind;
    int price;
    // How many boosts one purchase brings. One of them is armed at once, so the bomb's pack of 3
    // leaves 2 in stock and the fireball's pack of 1 leaves none.
    int pack;
    // The frame that the cannon shows while this boost is armed. It also labels the case in the
    // test output.
    const char* cannon;
};

// Names the case in the list of tests, which would otherwise show its bytes.
void PrintTo(const BoostCase& boost, std::ostream* out) {
    *out << boost.cannon;
}

// The base's constructors are inherited so that EachSizeBoostsTest can hand a window size through.
class BoostsTest : public LevelScreenTest {
protected:
    using LevelScreenTest::LevelScreenTest;

    void tapBoost(BoostTypes kind) { tap(screen()->GetBoostButton(kind)); }
};

class EachBoostTest : public BoostsTest, public WithParamInterface<BoostCase> {};

// Cases are named by index, so a failure that ends in /0 is the bomb, /1 the fireball and /2 the
// sniper.
INSTANTIATE_TEST_SUITE_P(Row, EachBoostTest,
                         Values(BoostCase{Bomb, 10, 3, "cannon_bomb.png"},
                                BoostCase{Fireball, 12, 1, "cannon_fireball.png"},
                                BoostCase{Sniper, 16, 3, "cannon_sniper.png"}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_P(EachBoostTest, IsBoughtArmedCancelledAndFired) {
    const auto [kind, price, pack, cannon] = GetParam();
    start();
    // The loaded ball's id is noted first, to show at the end that a boost costs a shot but leaves
    // this ball in the cannon.
    const int loaded = screen()->GetMyBall()->GetUID();
    tapBoost(kind);
    awaitPopup(kShop);
    EXPECT_EQ(textOf("price"), std::to_string(price));
    EXPECT_FALSE(controlsAreOn());
    click("purchase_button");
    rest();
    // The purchase is taken from 30 coins: the bomb leaves 20, the fireball 18 and the sniper 14.
    EXPECT_EQ(coins(), 30 - price);
    EXPECT_EQ(screen()->GetCannonFrameName(), cannon);
    EXPECT_EQ(stockOf(kind), pack - 1);

    tap(screen()->GetCancelButton());
    rest();
    // Cancelling puts the armed boost back into stock, so the pack is whole again, 2 + 1 = 3 for
    // the bomb. The next tap on the button therefore arms it without the shop.
    EXPECT_EQ(stockOf(kind), pack);
    EXPECT_EQ(countShown("cannon_reg.png"), 1);
    EXPECT_FALSE(screen()->GetCancelButton()->isShown());

    tapBoost(kind);
    rest();
    tap(placeOf({0, 5}));
    // Checked before the rest: the button must go with the shot itself, as a boost in flight can
    // no longer be taken back.
    EXPECT_FALSE(screen()->GetCancelButton()->isShown());
    rest();
    EXPECT_EQ(screen()->GetDollsLeft(), 1);
    EXPECT_EQ(screen()->GetShotsLeft(), 19);
    EXPECT_EQ(stockOf(kind), pack - 1);
    EXPECT_EQ(screen()->GetMyBall()->GetUID(), loaded);
    EXPECT_TRUE(screen()->GetMyBall()->GetSprite()->isShown());
    EXPECT_EQ(screen()->GetBoostButton(kind)->opacity(), 255);
}

// The board has far to scroll after this shot, so the regular cannon is back long before the turn is over.
TEST_P(EachBoostTest, FiresOnceHoweverFastThePlayerTaps) {
    // Thirteen rows with one bubble each follow the top row. Odd rows start with two spaces (row
    // 1: 1 % 2 * 2 = 2) and even rows with none. Rows 1 to 6 get the digit 1 and rows 7 to 13 the
    // digit 2, so the aim below, {7, 5}, is the first bubble of the second colour.
    std::string grid = "\n3d - - - - 1 - - - - 2\n";
    for (int row = 1; row < 14; ++row) {
        grid += std::string(row % 2 * 2, ' ') + (row <= 6 ? "- - - - - 1 - - - - -\n" : "- - - - - 2 - - - - -\n");
    }
    Boost::AddToStock(GetParam().kind, 1);
    start({.grid = grid.c_str()});
    tapBoost(GetParam().kind);
    rest();
    const Point aim = placeOf({7, 5});
    // Taps at least once and goes on while the rules still hold the boost. Taps that land while
    // the shot is under way must not fire another, so 19 of the 20 shots remain.
    do tap(aim);
    while (rules()->GetCurrentBoost() != None);
    rest();
    EXPECT_EQ(screen()->GetShotsLeft(), 19);
}

TEST_P(EachBoostTest, CanBeCancelledAsItArrivesAndLeavesNoSoundRunning) {
    Boost::AddToStock(GetParam().kind, 1);
    start();
    // Counted before the first arrival, so that a node left behind by one of the four cancelled
    // cannons shows up as a higher number at the end.
    const std::size_t nodes = screen()->children().size();
    // The delays catch the cannon at different moments of its arrival. Each round must return the
    // one boost to stock, or the next tap would open the shop instead.
    for (const float seconds : {0.05f, 0.45f, 1.6f, 3.0f}) {
        tapBoost(GetParam().kind);
        wait(seconds);
        tap(screen()->GetCancelButton());
        rest();
        EXPECT_EQ(stockOf(GetParam().kind), 1);
        EXPECT_EQ(screen()->GetCannon()->position(), screen()->GetCannonPosition());
    }
    wait(10);
    EXPECT_EQ(screen()->children().size(), nodes);
    // Effect ids count upwards, so a new sound yields an upper bound, and the ids below it are
    // those of the effects played so far. After ten seconds of waiting, one that still plays was
    // never stopped.
    const EffectId next = audio().playEffect(m_files.GetStarSound());
    for (EffectId id = 1; id < next; ++id) EXPECT_FALSE(audio().isEffectPlaying(id)) << id;
}

// A boost cannon stands where the swap arrows are, and the dragon spreads over the shots counter too: neither may be
// drawn over him, from his arrival until he has gone again.
TEST_P(EachBoostTest, KeepsTheStandClearUntilTheRegularCannonIsBack) {
    const BoostTypes kind = GetParam().kind;
    Boost::AddToStock(kind, 1);
    start();
    // Looks the badge up afresh at each call. front() needs a match, so the sprite must stay in
    // the scene even when it is fully transparent.
    const auto badge = [] {
        return find<Sprite>([](Sprite& s) { return s.frame() && s.frame()->name() == "topBoosts_circle.png"; }).front();
    };
    // Each boost shows itself differently: the sniper and the bomb by a sprite, the fireball by
    // one of the dragon's two animations.
    const auto boostCannonShown = [] {
        return countShown("sniper_cannon.png") + countShown("CottonCannon_back.png") > 0 || isPlaying("dragonFlying") ||
               isPlaying("dragonShoot");
    };
    tapBoost(kind);
    rest();
    ASSERT_TRUE(boostCannonShown());
    EXPECT_EQ(badge()->opacity(), kind == Fireball ? 0 : 255);

    tap(placeOf({0, 5}));
    int ticks = 0;
    // The limit of 600 ticks, ten seconds at 60 a second, ends the loop if the cannon stays. The
    // swap button is checked at each tick, because a single early frame would already draw it over
    // the cannon.
    for (; boostCannonShown() && ticks < 600; ++ticks) {
        ASSERT_FALSE(screen()->GetSwapButton()->isShown()) << "after " << ticks << " ticks";
        tick();
    }
    // Shows that the loop did watch a cannon leave, and did not end at once with nothing checked.
    EXPECT_GT(ticks, 10);
    rest();
    wait(1);
    EXPECT_TRUE(screen()->GetSwapButton()->isShown());
    EXPECT_EQ(badge()->opacity(), 255);
}

TEST_F(BoostsTest, TheSniperAimsWithATargetAndBubblesWhileTheFingerIsDown) {
    Boost::AddToStock(Sniper, 1);
    start();
    tapBoost(Sniper);
    rest();
    // The next effect gets the following id, so the sound that the touch starts can be named
    // before it plays.
    const EffectId soap = audio().playEffect(m_files.GetStarSound()) + 1;
    touch(TouchPhase::Began, {300, 700});
    wait(5);
    EXPECT_TRUE(audio().isEffectPlaying(soap));
    EXPECT_EQ(countShown("eyesight_sniper.png"), 1);
    EXPECT_EQ(countShown("laser_dot.png"), 0);

    touch(TouchPhase::Ended, {300, 700});
    EXPECT_FALSE(audio().isEffectPlaying(soap));
    EXPECT_EQ(rules()->GetCurrentBoost(), Sniper);
}

// The lantern gives the boost away, so nothing is taken from stock and there is nothing to cancel.
// A lit button stands more than 50 above its neighbour, and arming the boost brings it back to the
// same height.
TEST_F(BoostsTest, ABigDropLightsTheBombWhichIsFreeAndCannotBeCancelled) {
    ASSERT_NO_FATAL_FAILURE(lightTheBombsLantern());
    EXPECT_EQ(countShown("boosts_bg.png"), 1);
    EXPECT_GT(screen()->GetBoostButton(Bomb)->y(), screen()->GetBoostButton(Sniper)->y() + 50);

    tapBoost(Bomb);
    rest();
    EXPECT_EQ(rules()->GetCurrentBoost(), Bomb);
    EXPECT_FALSE(screen()->IsLanternLit(Bomb) || screen()->GetCancelButton()->isShown());
    EXPECT_EQ(screen()->GetBoostButton(Bomb)->y(), screen()->GetBoostButton(Sniper)->y());
    EXPECT_EQ(stockOf(Bomb), 0);
}

TEST_F(BoostsTest, SevenPopsInARowLightTheFireball) {
    start();
    const int color = colorAt({0, 5});
    for (int pop = 1; pop <= 7; ++pop) {
        // Asked before each of the seven shots, so the lantern must still be dark after six pops.
        EXPECT_FALSE(screen()->IsLanternLit(Fireball));
        // Repaints the middle of the top row in the colour noted at the start, so that each shot
        // finds a group to pop and the row of successes is not broken. The three cells must hold
        // bubbles in every round, as the result is used unchecked.
        for (const int col : {4, 5, 6}) screen()->GetBubbleAt({0, col})->SetColor(color);
        hitMiddle();
        rest();
    }
    ASSERT_TRUE(screen()->IsLanternLit(Fireball));
    wait(0.5f);
    tapBoost(Fireball);
    rest();
    tap(placeOf({0, 0}));
    EXPECT_TRUE(waitUntil([] { return screen()->IsWon(); }));
    EXPECT_EQ(stockOf(Fireball), 0);
}

// The bomb's blast has a white-hot core where it lands, at once, and that flash is over before its sparks stop, at the
// sparks' own scale. The score that floats up there is set aside, for it is white too.
TEST_F(BoostsTest, TheCottonCandyLandsWithAWhiteHotCoreThatIsOverAsItsSparksStop) {
    // Doubles as the mark by which the sparks are found: their system's duration is compared with
    // it exactly, so a changed duration must be changed here too.
    constexpr float kSparksSeconds = 0.8f;
    Boost::AddToStock(Bomb, 1);
    start();
    tapBoost(Bomb);
    rest();
    tap(placeOf({0, 5}));
    const auto landingSparks = [] {
        return find<ParticleSystem>(
            [](ParticleSystem& system) { return system.settings().duration == kSparksSeconds; });
    };
    ASSERT_TRUE(waitUntil([&] { return !landingSparks().empty(); }));
    const ParticleSystem* sparks = landingSparks().front();
    const Point spot = sparks->parent()->localToWindow(sparks->position());
    // Weak references, because a flash may be destroyed once it has burnt out, before the last
    // check looks at it.
    std::vector<Weak<ParticleSystem>> blast;
    for (ParticleSystem* system : find<ParticleSystem>([&](ParticleSystem& system) {
             return system.parent()->localToWindow(system.position()) == spot && !system.particles().empty();
         })) {
        EXPECT_EQ(system->scale(), sparks->scale());
        if (system != sparks) blast.emplace_back(system);
    }

    tick(3);
    for (Label* label : find<Label>([](Label& label) { return label.isShown(); })) label->setVisible(false);
    const Image shown = screenshot();
    const float radius = 0.4f * static_cast<float>(SharedMembers::getInstance()->GetBallWidth());
    int pixels = 0, whiteHot = 0;
    for (int y = static_cast<int>(spot.y - radius); y <= static_cast<int>(spot.y + radius); ++y) {
        for (int x = static_cast<int>(spot.x - radius); x <= static_cast<int>(spot.x + radius); ++x) {
            if (Point(x, y).distanceTo(spot) > radius) continue;
            const Rgb color = ::colorAt(shown, x, y);
            ++pixels;
            // Counts a pixel when its weakest channel reaches 230: (240, 235, 230) is white-hot,
            // (255, 255, 200) is not.
            whiteHot += std::min({color.r, color.g, color.b}) >= 230;
        }
    }
    EXPECT_GT(whiteHot, pixels * 2 / 3) << whiteHot << " of " << pixels;

    // Three ticks of the 0.8 seconds have already passed, so 0.75 remain. A flash that is gone and
    // one without particles both count as over.
    wait(kSparksSeconds - 3.f / 60);
    for (const auto& flash : blast) EXPECT_TRUE(!flash.lock() || flash.lock()->particles().empty());
}

// The hue of a colour in degrees, with its saturation and value from 0 to 1.
struct Hsv {
    float hue, saturation, value;
};

// The strongest channel picks the sector of the hue. (255, 204, 0) has high 1 and span 1, which
// gives 60 * 0.8 = 48 degrees; (255, 0, 255) gives 60 * (0 - 1 + 6) = 300. The added 6 keeps reds
// that lean to blue from going negative.
Hsv toHsv(Rgb color) {
    const float r = color.r / 255.f, g = color.g / 255.f, b = color.b / 255.f;
    const float high = std::max({r, g, b}), span = high - std::min({r, g, b});
    // Greys, black and white leave here, since the divisions below need a span, and a high, above
    // zero.
    if (span == 0) return {0, 0, high};
    const float hue = high == r   ? 60 * std::fmod((g - b) / span + 6, 6.f)
                      : high == g ? 60 * ((b - r) / span + 2)
                                  : 60 * ((r - g) / span + 4);
    return {hue, span / high, high};
}

bool isGold(Rgb color) {
    const Hsv hsv = toHsv(color);
    return hsv.hue >= 25 && hsv.hue <= 65 && hsv.saturation >= 0.3f && hsv.value >= 0.6f;
}

// From magenta to a pink that leans to red; the palest pink still counts, white does not.
bool isPink(Rgb color) {
    // Pink lies across the point where the hue wraps from 360 to 0, hence the "or". A grey has hue
    // 0 and would pass that part, so the saturation must turn it away.
    const Hsv hsv = toHsv(color);
    return (hsv.hue >= 290 || hsv.hue <= 10) && hsv.saturation >= 0.12f && hsv.value >= 0.5f;
}

class EachSizeBoostsTest : public BoostsTest, public WithParamInterface<Size> {
protected:
    // GetParam() is static and is set before the fixture is built, so it can already feed the
    // base's constructor.
    EachSizeBoostsTest() : BoostsTest(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Sizes, EachSizeBoostsTest, Values(Size(720, 1280), Size(1080, 1920), Size(768, 1024)),
                         [](const auto& info) {
                             // The casts matter: a test's name may not hold the dot that a float
                             // would bring. The first size reads 720x1280.
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

// Armed, the bomb waits in its pot as the pink candy of its button, its fizz about it: what shows of the candy above
// the pot's rim stays pink, and no gold covers it, frame after frame.
TEST_P(EachSizeBoostsTest, TheArmedCottonCandyStaysPinkInItsPot) {
    Boost::AddToStock(Bomb, 1);
    start();
    tapBoost(Bomb);
    rest();
    const auto partOfPot = [](std::string_view picture) {
        const auto found = find<Sprite>(
            [&](Sprite& sprite) { return sprite.isShown() && sprite.frame() && sprite.frame()->name() == picture; });
        // A picture that is shown twice, or not at all, gives an empty Rect instead of an
        // arbitrary sprite's place.
        return found.size() == 1 ? found.front()->toWindow().apply(found.front()->frame()->painted()) : Rect{};
    };
    const Rect candy = partOfPot("bomb.png");
    const float rim = partOfPot("CottonCannon_front.png").top();
    ASSERT_GT(candy.top(), rim);
    const Point middle = candy.centre();
    const float radius = std::min(candy.width, candy.height) / 2;

    for (int frame = 0; frame < 12; ++frame) {
        wait(0.1f);
        const Image shown = screenshot();
        int pixels = 0, gold = 0, pink = 0;
        // The window's y grows upwards, so this runs from just above the rim to the candy's top.
        // The circle test below leaves out the corners of its rectangle.
        for (int y = static_cast<int>(rim) + 1; y <= static_cast<int>(candy.top()); ++y) {
            for (int x = static_cast<int>(candy.x); x <= static_cast<int>(candy.right()); ++x) {
                if (Point(x, y).distanceTo(middle) > radius) continue;
                const Rgb color = ::colorAt(shown, x, y);
                ++pixels;
                gold += isGold(color);
                pink += isPink(color);
            }
        }
        // Also keeps share() from dividing by zero.
        ASSERT_GT(pixels, 100);
        const auto share = [&](int count) { return 100.f * count / pixels; };
        // Shares are percentages: of 200 pixels, 3 may be gold (1.5) but not 4, and at least 171
        // must be pink (85.5).
        EXPECT_LT(share(gold), 2) << "frame " << frame << ", of " << pixels << " pixels";
        EXPECT_GT(share(pink), 85) << "frame " << frame << ", of " << pixels << " pixels";
    }
}

TEST_F(BoostsTest, TheSwapButtonExchangesTheBallsAndFiresNothing) {
    start();
    screen()->GetMyBall()->SetColor(colorAt({0, 0}));
    screen()->GetNextBall()->SetColor(colorAt({0, 10}));
    tap(screen()->GetSwapButton());
    rest();
    EXPECT_EQ(screen()->GetMyBall()->GetColor(), colorAt({0, 10}));
    EXPECT_EQ(screen()->GetNextBall()->GetColor(), colorAt({0, 0}));
    EXPECT_EQ(screen()->GetShotsLeft(), 20);
}

TEST_F(BoostsTest, TheShopStaysOpenForAPoorOrOfflinePlayer) {
    start();
    tapBoost(Sniper);
    awaitPopup(kShop);
    // Below the sniper's price of 16, so the purchase is refused and the purse swings instead. The
    // 20 coins set later would be enough, and there the missing connection stops it.
    Wallet::getInstance()->SetCoinsCount(12);
    EXPECT_GT(purseSwingAfterBuying(), 5);
    EXPECT_EQ(textOf("coin_txt_front"), "12");
    EXPECT_EQ(coins(), 12);

    logIn();
    Wallet::getInstance()->SetCoinsCount(20);
    m_host.answer(host_activity::kHasInternetConnection, false);
    click("purchase_button");
    awaitPopup("popup_error_0.json");
    click("ok_btn");
    awaitPopup(kShop);
    click("close_btn");
    rest();
    EXPECT_TRUE(controlsAreOn());
    EXPECT_EQ(rules()->GetCurrentBoost(), None);
    EXPECT_EQ(coins(), 20);
}

TEST_F(BoostsTest, TheShopMakesWayForTheOfferEvenWhileItSlidesIn) {
    // Missing with the only shot makes the offer of more moves due while the shop is still sliding
    // in. The offer brings 5 shots and the next miss leaves 4.
    start({.shots = 1});
    miss();
    tapBoost(Bomb);
    ASSERT_EQ(popupName(), kShop);
    awaitPopup("popup_outofmoves.json");
    click("purchase_button");
    rest();
    EXPECT_EQ(popupName(), "none");
    miss();
    rest();
    EXPECT_EQ(screen()->GetShotsLeft(), 4);
}

TEST_F(BoostsTest, APendingPurchaseIgnoresTheBackKeyAndSurvivesItsPopup) {
    logIn();
    start();
    tapBoost(Bomb);
    awaitPopup(kShop);
    clickAtOnce("purchase_button");
    director().input().key(Key::Back);
    EXPECT_FALSE(BasePopUp::GetTopOpen()->IsClosing());

    // Destroys the popup while its request is still open, so the answer arrives with nobody to
    // show it. The boosts must be credited all the same.
    BasePopUp::GetTopOpen()->Closed();
    destroyReleasedObjects();
    letServerAnswer();
    EXPECT_EQ(coins(), 7);
    EXPECT_EQ(stockOf(Bomb), 3);
    EXPECT_TRUE(showsNumber("3"));
}

TEST_F(BoostsTest, EveryPosterShowsThePriceThatTheWalletTakes) {
    Node& scene = show();
    for (const int id : {0, 1, 3, 4, 5, 6, 15}) {
        const EPurchaseProduct product{id};
        // Refilled for each poster, so that 30 less what is left is the price just paid. The -1
        // below is no product's id and would show a callback that never ran.
        Wallet::getInstance()->SetCoinsCount(30);
        int bought = -1;
        PurchaseBoostPopup::Create(
            &scene, PopupDirection::Horizontal, product, {}, [&](int p) { bought = p; }, "", nullptr)
            ->Open();
        awaitPopup(kShop);
        const std::string price = textOf("price");
        click("purchase_button");
        awaitPopup("none");
        EXPECT_EQ(bought, id);
        EXPECT_EQ(price, std::to_string(30 - coins()));
    }
}

TEST_F(BoostsTest, AnUnlockedBoostCanBeAnnounced) {
    start();
    bool played = false;
    screen()->OpenBoostUnlockPopupInLevel(Sniper, [&] { played = true; });
    awaitPopup("boosts.json");
    EXPECT_EQ(textOf("text_front"), "Super soap bubble!");
    click("play_btn");
    awaitPopup("none");
    EXPECT_TRUE(played && store().readBool("SniperUnlocked"));
}

}  // namespace
