/*
 * Plays levels with random input and checks that they can still be brought to rest. The test loop
 * alternates a random act with a random number of ticks, and at each twentieth step asks whether
 * the level settles. The dice are seeded from the test parameter, so a failing seed can be run
 * again.
 */
#include <random>

#include "tests/level_screen/LevelScreenTest.h"

using namespace engine;

namespace {

// Taps and keys at random and in a hurry, as an impatient child would.
class MonkeyTest : public LevelScreenTest, public testing::WithParamInterface<int> {
protected:
    // Gives 0 to count - 1, so count must be above 0.
    int below(int count) { return static_cast<int>(m_dice() % count); }

    // Four rolls in ten, 6 to 9, are drags over the upper part of the window. The boost is one of
    // 1 to 3.
    void fidget() {
        const BoostTypes boost{1 + below(3)};
        const BasePopUp* popup = BasePopUp::GetTopOpen();
        switch (below(10)) {
            case 0: return press(below(2) ? Key::Back : Key::Menu);
            case 1:
            case 2: return tap(screen()->GetBoostButton(boost));
            case 3: return tap(below(2) ? screen()->GetCancelButton() : screen()->GetSwapButton());
            case 4: return tap(screen()->GetPauseItem(PauseItem::Goal));
            case 5: return popup && popup->getChildByName("purchase_button") ? click("purchase_button") : tick();
            default: return drag({below(720), 800 + below(400)}, {below(720), 800 + below(400)}, below(30));
        }
    }

    // Puts away whatever waits for the player, and plays on where that is offered.
    bool settles() {
        // Forty attempts, half a second apart, give the level 20 seconds. A level that has ended
        // or gone counts as settled.
        for (int attempt = 0; attempt < 40; ++attempt) {
            if (!screen() || screen()->HasEnded() || (screen()->IsAtRest() && controlsAreOn())) return true;
            if (screen()->IsOfferUp()) {
                click("purchase_button");
            } else if (screen()->IsMenuOpen() || popupName() != "none") {
                press(Key::Back);
            }
            wait(0.5f);
        }
        return false;
    }

    std::mt19937 m_dice{static_cast<unsigned>(GetParam())};
};

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, testing::Range(0, 3));

TEST_P(MonkeyTest, CannotLockUpALevel) {
    std::string grid = "\n1d . 2d . . 3d . . 2d . 1d\n";
    for (int row = 1; row < 13; ++row) grid += std::string(row % 2 * 2, ' ') + ". . . . . . . . . . .\n";

    // Even plays have no clock and odd ones have 8 seconds. With 3 shots either limit soon runs
    // out, which brings up the ending and its offers.
    for (int play = 0; play < 6; ++play) {
        LevelsFactory::getInstance()->SetCurrentLevel(kLevel);
        open({.grid = grid.c_str(), .shots = 3, .seconds = play % 2 * 8, .gift = true});
        for (int step = 1; step <= 400 && screen() && !screen()->HasEnded(); ++step) {
            // Refilled at each step, so that earlier purchases cannot leave the purse empty.
            Wallet::getInstance()->SetCoinsCount(100);
            screen()->IsOfferUp() ? click("purchase_button") : fidget();
            tick(below(25));
            ASSERT_TRUE(step % 20 != 0 || settles()) << "play " << play << ", step " << step;
        }
        // A level still going after 400 steps is simply replaced by the next open().
        if (!screen() || screen()->HasEnded()) awaitMap();
    }
}

}  // namespace
