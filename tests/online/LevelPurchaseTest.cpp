#include <functional>

#include "Classes/board/rules/ArcadeVezazezMode.h"
#include "Classes/foundation/bridges/HostMethods.h"
#include "Classes/foundation/economy/Boost.h"
#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/foundation/widgets/DefaultBubbleMenuItem.h"
#include "Classes/level_screen/ArcadeLevelLayer.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/map/LevelsMapLayer.h"
#include "engine/scene/Director.h"
#include "tests/online/OnlineTest.h"

using namespace engine;

namespace {

constexpr int kCoins = 40;
constexpr int kShotsPrice = 15;
constexpr int kBombsPrice = 10;
constexpr const char* kOffer = "popup_outofmoves.json";
constexpr const char* kShop = "newBoost_purchase.json";
constexpr const char* kQuit = "end_game.json";
// Longer than any popup takes to come or go.
constexpr float kSlowAnswerSeconds = 2;
constexpr Point kOnBoard{360, 1000};

// Ann, logged in with coins on the server, buys in the first level. The server is slow to answer.
class LevelPurchase : public OnlineTest {
protected:
    LevelPurchase() {
        WelcomeScreen::PreloadCache();
        LevelsMapLayer::PreloadCache();
        LevelLayer::PreloadCaching();
        ArcadeLevelLayer::PreloadCaching();
        addPlayer("Ann Archer", kCoins);
        logIn();
    }

    void startLevel() {
        LevelsFactory::getInstance()->SetCurrentLevel(1);
        const auto scene = ArcadeLevelLayer::createScene({});
        scene->build();
        director().replaceScene(scene);
        ASSERT_TRUE(waitUntil([] { return screen() && screen()->IsAtRest(); }));
    }

    void awaitPopup(std::string_view layout) {
        ASSERT_TRUE(waitUntil([&] { return popupName() == layout && !BasePopUp::IsAnyMoving(); })) << layout;
    }

    void runOut() {
        screen()->GetRules()->SetCurrentMoves(1);
        tap(kOnBoard);
        awaitPopup(kOffer);
    }

    void buy() {
        const Node* button = BasePopUp::GetTopOpen()->widget("purchase_button");
        tap(button->localToWindow(button->contentSize().centre()));
    }

    static ArcadeLevelLayer* screen() { return director().runningContent<ArcadeLevelLayer>(); }
    static std::string popupName() {
        return BasePopUp::GetTopOpen() ? BasePopUp::GetTopOpen()->GetLayoutFile() : "none";
    }
    static int bombs() {
        Boost bomb(BoostTypes::Bomb);
        bomb.Load();
        return bomb.GetCount();
    }
};

TEST_F(LevelPurchase, WhileTheServerWeighsAPurchaseTheKeysReachOnlyItsPopup) {
    const struct {
        const char* popup;
        std::function<void()> offer;
        int price;
        std::function<bool()> delivered;
    } purchases[] = {
        {kOffer, [this] { runOut(); }, kShotsPrice,
         [] { return screen()->GetShotsLeft() == 5 && screen()->IsLanternLit(BoostTypes::Fireball); }},
        // Three bombs come in one purchase, and the shop arms one of them as it closes.
        {kShop, [this] { tap(screen()->GetBoostButton(BoostTypes::Bomb)); }, kBombsPrice,
         [] { return bombs() == 2 && screen()->GetRules()->GetCurrentBoost() == BoostTypes::Bomb; }},
    };
    int coins = kCoins;
    for (const auto& [popup, offer, price, delivered] : purchases) {
        SCOPED_TRACE(popup);
        startLevel();
        offer();
        awaitPopup(popup);

        holdReplies();
        buy();
        for (const Key key : {Key::Back, Key::Menu}) {
            press(key);
            wait(kSlowAnswerSeconds);
            EXPECT_EQ(popupName(), popup);
            EXPECT_FALSE(screen()->IsMenuOpen());
        }
        EXPECT_EQ(wallet().GetCoinsCount(), coins);

        releaseReplies();
        ASSERT_TRUE(waitUntil([] { return screen()->IsAtRest(); }));
        coins -= price;
        EXPECT_TRUE(delivered());
        EXPECT_EQ(wallet().GetCoinsCount(), coins);
        EXPECT_EQ(serverPlayer().coins, coins);

        // With the popup gone, the keys are the level's again.
        press(Key::Back);
        awaitPopup(kQuit);
    }
}

// On a phone the purchase can be made while a reward video plays. When the video ends first, its shots take the
// offer away, and the level must wait for the purchase's answer rather than let the player leave and pay for nothing.
TEST_F(LevelPurchase, AVideoThatEndsWhileCoinsAreWeighedLeavesTheLevelWaitingForTheAnswer) {
    m_host.answer(host_video::kCanShow, true);
    m_host.answer(host_video::kShow);
    startLevel();
    runOut();
    tap(BasePopUp::GetTopOpen()->widget("TVpanel"));
    holdReplies();
    buy();
    Java_velmora_bubble_VideoAds_callBackVideoFinished(nullptr, nullptr, nullptr, false);
    wait(kSlowAnswerSeconds);
    EXPECT_EQ(popupName(), "none");
    EXPECT_EQ(screen()->GetShotsLeft(), 3);

    press(Key::Back);
    press(Key::Menu);
    tap(screen()->GetPauseButton());
    tap(kOnBoard);
    wait(kSlowAnswerSeconds);
    EXPECT_EQ(popupName(), "none");
    EXPECT_FALSE(screen()->IsMenuOpen());
    EXPECT_TRUE(screen()->IsClockPaused());
    EXPECT_EQ(screen()->GetShotsLeft(), 3);

    releaseReplies();
    ASSERT_TRUE(waitUntil([] { return screen()->IsAtRest(); }));
    EXPECT_EQ(screen()->GetShotsLeft(), 8);
    EXPECT_TRUE(screen()->GetPauseButton()->isEnabled());
    EXPECT_EQ(wallet().GetCoinsCount(), kCoins - kShotsPrice);
    EXPECT_EQ(serverPlayer().coins, kCoins - kShotsPrice);
    press(Key::Back);
    awaitPopup(kQuit);
}

}  // namespace
