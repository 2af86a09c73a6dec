#pragma once

#include <string>

#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/foundation/widgets/DefaultBubbleMenuItem.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/map/LevelsMapLayer.h"
#include "tests/support/GameTest.h"

inline const std::string kNoPopup = "none";
inline const std::string kPreLevel = "popup_beforelevel.json";
inline const std::string kPostLevel = "popup_afterlevel.json";
inline const std::string kWorldEnd = "world_end.json";
inline const std::string kReward = "boosts.json";
inline const std::string kRating = "Zantovi_rate_panel_1.json";
inline const std::string kSettings = "popup_settings.json";
inline const std::string kError = "popup_error_0.json";

// Plays the real map by touches and keys, as an offline guest. Results are handed over as a level would.
class MapTest : public GameTest {
protected:
    MapTest();

    static LevelsFactory& progress() { return *LevelsFactory::getInstance(); }
    static LevelsMapLayer& map() { return *LevelsMapLayer::Live(); }
    // Stores wins of levels 1 to `levels`. A gate that they lead to stays shut.
    static void grant(int levels);
    void goOnline();

    // A map as the game makes it at start-up.
    void launch();
    // These return to a new map from the level, and end when the curtain has opened.
    void win(int level, int stars = 2);
    void lose(int level);
    void returnFrom(int level, bool won, int score, LevelInitializer& definition);

    // Waits until the map waits for the player, checks that it is locked exactly if a popup is open, and answers that
    // popup's layout.
    std::string rest();
    static std::string topPopup();
    template <class T = engine::Widget>
    static T* widget(std::string_view name) {
        return BasePopUp::GetTopOpen()->widget<T>(name);
    }
    static std::string textOf(std::string_view name);
    void click(std::string_view name) { tap(widget(name)); }
    // The same, followed by `rest`.
    std::string choose(std::string_view name);
    std::string back();

    static engine::ScrollView& scrollView();
    void tapButton(const engine::Node* button);
    void tapTopMenu(std::string_view picture);

    // Every sprite below the map that shows a picture whose name begins so.
    static std::vector<engine::Sprite*> sprites(std::string_view name, engine::Node* below = nullptr);
    // "open", "locked" or "blank".
    static std::string lookOf(int level);
    static bool avatarStandsAt(const engine::Node* button);
    static bool auraIsOn(const engine::Node* button);
};
