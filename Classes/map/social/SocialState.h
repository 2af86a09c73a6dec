#pragma once

#include <map>
#include <vector>

#include "Classes/online/Records.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

class BasePopUp;
class FriendCell;
class LevelFriendsPopup;
class SpinPopup;

namespace engine {
class Sprite;
class TableView;
class Widget;
}  // namespace engine

// What the social concerns of LevelsMapLayer keep.
namespace map_state {

struct FriendsOnMap {
    // By the number of the level beside whose button they stand.
    std::map<int, std::vector<buSFriendsLevels>> levels;
    bool loaded = false;
    // Where the pictures of a level hung before they were placed: the position and the box of their item.
    struct Unplaced {
        engine::Point position;
        engine::Rect box;
    };
    std::map<int, Unplaced> unplaced;
    engine::Ref<LevelFriendsPopup> popup;
};

struct FriendScores {
    engine::Ref<engine::Widget> cellTemplate;
    engine::Ref<engine::TableView> preLevelTable;
    engine::Ref<engine::TableView> postLevelTable;
    std::vector<buSFriendsScoreForLevel> rows;
    int shownLevel = -1;
    int loadedRows = 0;
    bool postLevelRequested = true;
};

// The level popup that is open, with its table. Both are null when there is none.
struct ScorePanel {
    BasePopUp* popup = nullptr;
    engine::TableView* table = nullptr;
};

struct Connection {
    engine::Sprite* pendingSign = nullptr;
    engine::Sprite* offlineSign = nullptr;
    int pendingRequests = 0;
};

}  // namespace map_state
