#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/render/TextureCache.h"

class BasePopUp;
class DefaultBubbleMenuItem;
class ILazyNode;
class LazyNodeArmature;
class LevelInitializer;

namespace engine {
class Armature;
class BatchNode;
class Label;
class Menu;
class Node;
class ScrollView;
class Sprite;
}  // namespace engine

// What each concern of LevelsMapLayer keeps. Plain pointers borrow from the scene tree. Levels and worlds count from 1
// unless they are called an index.
namespace map_state {

// What scrolls.
struct Ground {
    // Points to a pixel of a tile.
    float scale = 1;
    float tileHeight = 0;
    engine::Node* container = nullptr;
    engine::ScrollView* scrollView = nullptr;
};

// While the map is locked, neither it nor its top menu takes a touch or a key.
struct Lock {
    bool popupOpen = false;
    // The map is on its way from one popup to the next: stars are growing, or a level is about to open.
    bool goingOn = false;
    // A popup has closed, but something else still kept the map locked.
    bool unlockOwed = false;
};

struct Road {
    // The top-left corners of the buttons, as distances from the map's left and top edges.
    std::vector<engine::Point> levelPositions;
    std::vector<engine::Point> gatePositions;
    std::vector<engine::Ref<DefaultBubbleMenuItem>> levelButtons;
    std::vector<engine::Ref<DefaultBubbleMenuItem>> gateButtons;
    float buttonWidth = 0;
    engine::Ref<engine::BatchNode> stars;
    int starsOfOpenWorld = 0;
    engine::Sprite* aura = nullptr;
    // Whose progress the buttons show.
    std::string userId;
    int resetCounter = 0;
};

struct Avatar {
    // The walking teddy. Its position is the avatar's, and every move runs on it.
    engine::Sprite* sprite = nullptr;
    // The standing teddy.
    engine::Armature* bear = nullptr;
    // Floats above the avatar, and carries the picture of a player who is logged in.
    engine::Sprite* hat = nullptr;
    engine::EffectId walkingSound = 0;
    bool onTheLeft = false;
    bool moving = false;
    int idleFrames = 0;
};

// The buttons are kept in one strip for each tile, which is in the scene only while it is in view.
struct Strips {
    struct Pending {
        engine::Ref<engine::Node> node;
        int zOrder = 0;
    };

    std::vector<engine::Ref<engine::Node>> nodes;
    std::vector<Pending> pending;
};

// An attraction that waits to come into view.
struct SLazyLoadAnimation {
    engine::PixelFormat format;
    std::function<engine::Ref<engine::Armature>(LazyNodeArmature*)> creator;
    std::string livingMovement;
    std::string appearMovement;
    std::vector<std::string> plists;
    std::vector<std::string> images;
    int firstTile;
    int lastTile;
    int id;
    engine::Size size;
    bool aboveAvatar;
    std::function<void()> loadData;
    // The band of the map in which it stands. For some, this begins well below their first tile.
    engine::Rect stage;
};

struct Scenery {
    std::vector<ILazyNode*> tiles;
    std::vector<SLazyLoadAnimation> queue;
    std::map<int, std::vector<ILazyNode*>> attractionsByTile;
    std::map<int, ILazyNode*> attractionsById;
    // What the images of the attractions that have arrived cover as they move, in the map's coordinates.
    std::vector<engine::Rect> footprints;
    // The highest tile whose attractions may load.
    int lastOpenTile = -1;
};

struct PreLevel {
    engine::Ref<BasePopUp> popup;
    std::unique_ptr<LevelInitializer> definition;
};

// The level that has just ended.
struct Result {
    BasePopUp* popup = nullptr;
    bool won = false;
    bool firstWin = false;
    // Also the index of the level after it.
    int playedLevel = 0;
    int score = 0;
    std::array<int, 3> starScores{};
    bool missionDone = false;
    int countedScore = 0;
    engine::EffectId countingSound = 0;
    // The result was kept by a game that ended before a map had shown it. This map opens without the curtain.
    bool resumed = false;
    // The result that the level has kept is forgotten only once this map is in full view, so that a game that ends
    // while the curtain is still opening on it shows it at the next start.
    bool forgetOnView = false;
};

struct Coins {
    // Both by level index.
    std::map<int, int> amounts;
    std::map<int, engine::Armature*> piles;
    // The pile that the avatar stood at when the map was built is yet to reach the wallet.
    bool collectingOnEntry = false;
};

struct TopMenu {
    // A menu, and the way it leaves the screen.
    struct Slider {
        engine::Menu* menu;
        engine::Point direction;
    };

    std::vector<Slider> menus;
    float slideDistance = 0;
    bool hidden = false;
    bool hiddenByScrolling = true;
    std::int64_t lastScrollMilliseconds = 0;

    DefaultBubbleMenuItem* coinBar = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::Label* coinShadowLabel = nullptr;
    engine::Label* spinLabel = nullptr;
    engine::Label* spinShadowLabel = nullptr;
    DefaultBubbleMenuItem* socialButton = nullptr;
    DefaultBubbleMenuItem* gamesButton = nullptr;
    DefaultBubbleMenuItem* rateUsButton = nullptr;
};

}  // namespace map_state
