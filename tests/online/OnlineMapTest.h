#pragma once

#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/map/LevelsMapLayer.h"
#include "engine/scene/Sprite.h"
#include "tests/online/OnlineTest.h"

// The real world map on top of OnlineTest, played by touches and keys.
class OnlineMapTest : public OnlineTest {
protected:
    static constexpr int kScore = 1000;

    OnlineMapTest();

    static LevelsMapLayer& map() { return *LevelsMapLayer::Live(); }
    // Stores levels 1 to `levels` as won with two stars and `kScore`, with the coins along the road collected.
    static void grant(int levels);
    // Shows a new map. This and the next three then `rest`.
    std::string showMap();
    std::string click(std::string_view widgetName);
    std::string back();
    std::string openLevel(int level);
    // Waits until nothing moves and nothing is on its way. Answers the top popup's layout file, or "none".
    std::string rest();

    template <class T = engine::Widget>
    static T* widget(std::string_view name) {
        return BasePopUp::GetTopOpen()->widget<T>(name);
    }
    // The texts of the widgets of that name in the top popup, in the order of the rows that show them.
    static std::vector<std::string> column(std::string_view name);
    // The sprites on the map that show that picture.
    static std::vector<engine::Sprite*> spritesOf(std::string_view picture);
};
