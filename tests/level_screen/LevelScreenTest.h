#pragma once

#include <gmock/gmock.h>

#include <functional>

#include "Classes/board/Ball.h"
#include "Classes/board/rules/ArcadeVezazezMode.h"
#include "Classes/foundation/bridges/HostMethods.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/shared/SharedMembers.h"
#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/foundation/widgets/DefaultBubbleMenuItem.h"
#include "Classes/level_screen/ArcadeLevelLayer.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/levels/RandomLevelInitializer.h"
#include "engine/scene/Director.h"
#include "tests/support/CannedServer.h"
#include "tests/support/GameTest.h"

// A shot of the middle colour, straight up, frees the doll in the middle. The second board has another in its corner.
inline constexpr const char* kOneDoll = "\n3 - - - 1 1d 1 - - - 2\n";
inline constexpr const char* kTwoDolls = "\n3d - - - 1 1d 1 - - - 2\n";

struct MadeUpLevel {
    const char* grid = kTwoDolls;
    int shots = 20;
    // Anything above 0 makes it a timed level.
    int seconds = 0;
    bool unlimited = false;
    // In tens of points.
    std::array<int, 3> stars{300, 400, 500};
    LevelGoal goal = LevelGoal::FreeDolls;
    bool gift = false;
    SExtraArcadePowerups powerups;
};

// Plays the real level screen through real touches, on a made-up board. It counts as level 3.
class LevelScreenTest : public GameTest {
protected:
    using PauseItem = ArcadeLevelLayer::PauseItem;
    static constexpr int kLevel = 3;

    LevelScreenTest();
    // Lays the level out for a window of this size.
    explicit LevelScreenTest(engine::Size window);

    // `open` stops as the goal is announced; `start` goes on until the first shot can be taken.
    void open(const MadeUpLevel& level = {});
    void open(const engine::Ref<engine::Scene>& scene);
    void start(const MadeUpLevel& level = {});
    void rest();
    void awaitMap();

    // The running level screen, or null.
    static ArcadeLevelLayer* screen() { return engine::director().runningContent<ArcadeLevelLayer>(); }
    static ArcadeVezazezMode* rules() { return screen()->GetRules(); }
    static int colorAt(Cell cell) { return screen()->GetBubbleAt(cell)->GetColor(); }
    static engine::Point placeOf(Cell cell);

    // These return as the ball leaves the cannon.
    void shoot(int color, engine::Point at);
    void hitMiddle();
    // Sticks to the middle bubbles, and pops nothing.
    void miss();
    // Starts a level whose first shot drops enough bubbles at once to light the bomb's lantern, and takes it.
    void lightTheBombsLantern();

    // The layout of the topmost open popup, or "none".
    static std::string popupName();
    void awaitPopup(std::string_view layout);
    void click(std::string_view widget) { tap(BasePopUp::GetTopOpen()->widget(widget)); }
    // Without letting a tick pass.
    void clickAtOnce(std::string_view widget);
    // Clicks a popup's buy button and answers how far, at most, its purse swung aside in the next second. The purse
    // must be back in place by then.
    float purseSwingAfterBuying();
    static std::string textOf(std::string_view name);
    void openPauseMenu();
    // The pause button and the boost row take taps, and the clock runs.
    static bool controlsAreOn();

    static int stockOf(BoostTypes kind);
    static int coins() { return Wallet::getInstance()->GetCoinsCount(); }
    // Purchases then wait for a server, which agrees and leaves the player 7 coins.
    void logIn();
    void letServerAnswer();

    // The nodes of a type below `root` that pass a test.
    template <class T>
    static std::vector<T*> find(const std::function<bool(T&)>& wanted, engine::Node* root = screen()) {
        std::vector<T*> found;
        if (auto* node = dynamic_cast<T*>(root); node && wanted(*node)) found.push_back(node);
        for (const auto& child : root->children()) {
            for (T* node : find(wanted, child)) found.push_back(node);
        }
        return found;
    }
    static int countShown(std::string_view picture);
    static bool showsNumber(std::string_view digits);
    static bool isPlaying(std::string_view movement);

    const SharedFiles& m_files = *SharedFiles::getInstance();
    CannedServer m_server;

private:
    int m_misses = 0;
};
