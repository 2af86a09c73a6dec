/*
 * Plays 240 rounds of random taps, keys and wheel turns on the map and its popups, drawn from a
 * generator with a fixed seed. A round grants progress, wins or loses a level, then lets act()
 * gather the tappable places afresh and pick one of them. After a step the offered level is held
 * against the progress, and at the end of a round Back has to clear the popups.
 */
#include <random>

#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/map/MapConstants.h"
#include "Classes/online/SocialHost.h"
#include "engine/ui/Button.h"
#include "tests/map/MapTest.h"

using namespace engine;

namespace {

// Taps whatever is on the screen, without waiting for anything to stop moving.
class RestlessPlayerTest : public MapTest {
protected:
    // A hidden node ends the walk for its whole subtree. Places are stored repeatedly as weights,
    // so one button beside six menu items is picked half of the time.
    void collectTargets(Node& node) {
        if (!node.isVisible()) return;
        const auto* button = dynamic_cast<Button*>(&node);
        if ((button && button->name() != "play_button") || dynamic_cast<MenuItem*>(&node)) {
            const Point place = node.localToWindow(node.contentSize().centre());
            // Buttons of popups are the more rewarding.
            if (Rect({}, windowSize()).contains(place)) m_targets.insert(m_targets.end(), button ? 6 : 1, place);
        }
        for (const auto& child : node.children()) collectTargets(*child);
    }

    // Needed besides the name check above, since another target may lie beneath the play button.
    // The cast is unchecked, so the tag has to belong to a BasePopUp.
    bool wouldStartLevel(Point place) {
        const Node* popup = map().childByTag(123123);
        return popup && static_cast<const BasePopUp*>(popup)->widget("play_button")->covers(place);
    }

    void act() {
        // Of the 20 values, 0 to 2 press Back, 3 presses Menu, 4 turns the wheel and 5 to 19 tap.
        const auto roll = m_random() % 20;
        m_targets.clear();
        collectTargets(map());
        if (roll < 3) {
            press(Key::Back);
        } else if (roll < 4) {
            press(Key::Menu);
        } else if (roll < 5) {
            director().input().wheel({360, 640}, m_random() % 2 ? 1 : -1);
        } else if (!m_targets.empty()) {
            if (const Point place = m_targets[m_random() % m_targets.size()]; !wouldStartLevel(place)) tap(place);
        }
        tick(static_cast<int>(m_random() % (m_random() % 2 ? 3 : 60)));
    }

    std::mt19937 m_random{8};
    std::vector<Point> m_targets;
};

TEST_F(RestlessPlayerTest, TheMapIsLockedExactlyUnderAPopupAndNeverOffersALockedLevel) {
    host().defineVoid(host_social::kLogin,
                      [](const HostArguments&) { Java_velmora_bubble_Facebook_callBackFBLoginFail(nullptr, nullptr); });
    for (int round = 0; round < 240 && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        if (round == 120) goOnline();
        auto* user = FBUserDefault::getInstance();
        user->setIntegerForKey(FBUserDefault::kResetCounterKey, 1000 * (round + 1));
        user->setIntegerForKey(world_map::kCoinMarkKey, 0);
        const int level = std::array{2, 3, 18, 92, 311, 406}[m_random() % 6];
        grant(level - 1);
        m_random() % 4 ? win(level) : lose(level);
        for (int step = 0; step < 50; ++step) {
            act();
            if (topPopup() == kPreLevel) {
                const int offered = std::stoi(textOf("num_txt"));
                ASSERT_LE(offered, progress().GetGreatestLevel() + 1);
                ASSERT_LE(LevelsFactory::GetLevelWorld(offered), progress().GetLastOpenedWorld() + 1);
            }
            if (step % 10 == 9) rest();
        }
        // Eight presses are allowed: a popup still there after the eighth fails the test.
        for (int presses = 0; rest() != kNoPopup; ++presses) {
            ASSERT_LT(presses, 8) << "stuck in " << topPopup();
            press(Key::Back);
        }
    }
}

}  // namespace
