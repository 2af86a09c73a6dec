// The state of ArcadeLevelLayer, by concern. Plain pointers are to nodes that the layer's tree owns.
#pragma once

#include <array>
#include <map>
#include <memory>

#include "Classes/board/EOnGameEndReason.h"
#include "Classes/foundation/economy/Boost.h"
#include "engine/audio/Audio.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

namespace engine {
class Armature;
class CharMapLabel;
class Menu;
class Node;
class ProgressBar;
class Sprite;
}  // namespace engine
class BasePopUp;
class DefaultBubbleMenuItem;

namespace level_screen {

// The shots or the seconds that are left. A level without a limit has neither circle nor label.
struct Counter {
    engine::Sprite* circle = nullptr;
    engine::CharMapLabel* label = nullptr;
    int shotsShown = 0;
    bool fiveSecondsHeard = false;
    // A level shows at most one warning across the screen.
    bool messageShown = false;
};

struct ScoreBar {
    engine::ProgressBar* fill = nullptr;
    // Hidden until they are earned.
    std::array<engine::Sprite*, 3> fullStars{};
    int score = 0;
    int stars = 0;
};

// "freed / total" in the top bar, and the announcement of the goal.
struct GoalDisplay {
    engine::Sprite* icon = nullptr;
    engine::Sprite* tick = nullptr;
    engine::CharMapLabel* freed = nullptr;
    engine::Sprite* slash = nullptr;
    engine::CharMapLabel* total = nullptr;
    // The count has had its last update, after the level closed.
    bool settled = false;

    engine::Armature* figure = nullptr;
    // The level starts with its announcement.
    bool announcing = true;
    // It is never seen, but touches are swallowed while it moves.
    BasePopUp* popup = nullptr;
    bool popupShowing = false;
};

struct SInnerBoostStruct {
    Boost* boost = nullptr;
    engine::CharMapLabel* countLabel = nullptr;
    // On the screen only while the lantern is lit.
    engine::Ref<engine::Sprite> glow;
    engine::Sprite* redDot = nullptr;
    DefaultBubbleMenuItem* button = nullptr;
    bool lanternLit = false;
};

struct BoostRow {
    // Also of the kinds that have no button.
    std::map<BoostTypes, std::unique_ptr<Boost>> stock;
    std::map<BoostTypes, SInnerBoostStruct> hud;
    // The buttons and the swap button.
    engine::Menu* menu = nullptr;
    DefaultBubbleMenuItem* swap = nullptr;
    // Enabled while a boost from the stock is armed and not yet fired.
    engine::Menu* cancelMenu = nullptr;
    float y = 0;
    float itemScale = 1;
    BoostTypes lastClicked = BoostTypes::None;
    engine::Ref<BasePopUp> shop;
};

struct PauseMenu {
    DefaultBubbleMenuItem* button = nullptr;
    engine::Sprite* background = nullptr;
    engine::Node* dimLayer = nullptr;
    // From the bottom up: quit, sound, music, goal.
    std::array<DefaultBubbleMenuItem*, 4> items{};
    bool open = false;
    engine::Ref<BasePopUp> quitPopup;
};

// The offer to play on.
struct Offer {
    engine::Ref<BasePopUp> popup;
    bool purchasing = false;
    int videosWatched = 0;
};

struct Ending {
    engine::Armature* failFigure = nullptr;
    // Off from the moment of the win.
    bool featuresOn = true;
    bool failing = false;
    // The way back to the map has been taken, and no other may be.
    bool leaving = false;

    // The result, for the map.
    bool won = false;
    bool firstWin = false;
    EOnGameEndReason reason = EOnGameEndReason::Won;
    int iceLeft = 0;
    int dollsLeft = 0;
};

}  // namespace level_screen
