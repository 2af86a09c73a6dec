/*
 * Reads the running game into a flat list of keys and values, names its screen, and tells whether
 * it is at rest and where a widget is. gameState gathers the list afresh on each call, and the
 * lookups and the JSON are made from that list. Nothing is kept between calls, so two calls with a
 * tick between them may differ.
 */
#include "tools/dev/GameState.h"

#include <fmt/ranges.h>

#include <ranges>

#include "Classes/board/Ball.h"
#include "Classes/board/rules/ArcadeVezazezMode.h"
#include "Classes/comics/ComicsLayer.h"
#include "Classes/comics/ComicsWorldLayer.h"
#include "Classes/foundation/economy/Wallet.h"
#include "Classes/foundation/promotion/CrossPromotionScene.h"
#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/foundation/widgets/DefaultBubbleMenuItem.h"
#include "Classes/level_screen/ArcadeLevelLayer.h"
#include "Classes/level_screen/difficulty/EaseLevels.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/online/ZivarevEvorir.h"
#include "Classes/online/wheel/DailySpin.h"
#include "Classes/startup/LoadingScene.h"
#include "Classes/startup/SplashScene.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Director.h"
#include "tools/dev/bot/BoardModel.h"
#include "tools/dev/bot/Bot.h"

using namespace engine;

namespace {

StateValue text(std::string key, std::string_view value) {
    return {std::move(key), std::string(value), true};
}

StateValue number(std::string key, int value) {
    return {std::move(key), std::to_string(value)};
}

template <class Screen>
Screen* running() {
    return director().runningContent<Screen>();
}

// The topmost one.
Widget* shownWidget(Node& node, std::string_view name) {
    // A hidden node hides all that is under it.
    if (!node.isVisible()) return nullptr;
    // Later children are tried first and the node itself after all of them, so of two siblings
    // with the same name the later one wins.
    for (const Ref<Node>& child : std::views::reverse(node.children())) {
        if (Widget* found = shownWidget(*child, name)) return found;
    }
    auto* widget = dynamic_cast<Widget*>(&node);
    return widget && widget->name() == name ? widget : nullptr;
}

std::string_view nameOf(BoostTypes boost) {
    switch (boost) {
        case BoostTypes::Bomb: return "bomb";
        case BoostTypes::Fireball: return "fireball";
        case BoostTypes::Sniper: return "sniper";
        default: return "none";
    }
}

// The colour codes, down to the last row that holds a bubble.
std::string boardJson(const ArcadeLevelLayer* level) {
    std::vector<std::array<int, BoardModel::kColumns>> rows;
    for (const Ball* ball : level ? level->GetAllBubbles() : std::vector<Ball*>()) {
        if (ball->IsEmpty()) continue;
        // The bubbles must come in ascending order of row, for resizing to a smaller row would
        // drop those after it. Places without a bubble stay 0: a single ball of colour 3 at row 1,
        // column 0 gives a row of zeros and then one that starts with 3.
        rows.resize(ball->GetRow() + 1);
        rows.back().at(ball->GetCol()) = ball->GetColor();
    }
    std::string json = fmt::format("{}", rows);
    std::erase(json, ' ');
    return json;
}

}  // namespace

// The keys are the same on every screen. Away from a level, what is read from it is 0, its boost
// is "none" and its board is []; away from the map, map_tile is -1. The board is not marked as
// text, so that it goes into the JSON as a list and not in quotes.
std::vector<StateValue> gameState() {
    const BasePopUp* popup = BasePopUp::GetTopOpen();
    const auto* map = running<LevelsMapLayer>();
    const ArcadeLevelLayer* level = runningLevel();
    const std::string_view music = audio().playingMusic();
    return {
        text("scene", sceneName()),
        text("popup", popup ? popup->GetLayoutFile() : "none"),
        number("level", LevelsFactory::getInstance()->GetCurrentLevel()),
        number("score", level ? level->GetScore() : 0),
        number("stars", level ? level->GetStars() : 0),
        number("shots", level ? level->GetShotsLeft() : 0),
        number("seconds", level ? level->GetSecondsLeft() : 0),
        number("dolls", level ? level->GetDollsLeft() : 0),
        text("boost", nameOf(level ? level->GetRules()->GetCurrentBoost() : BoostTypes::None)),
        number("bomb_lantern", level && level->IsLanternLit(BoostTypes::Bomb)),
        number("fireball_lantern", level && level->IsLanternLit(BoostTypes::Fireball)),
        number("gifts", level ? level->GetGiftsFound() : 0),
        number("pause_menu", level && level->IsMenuOpen()),
        number("eased", EaseLevels::getInstance()->GetLevelEaseScale(LevelsFactory::getInstance()->GetCurrentLevel())),
        number("coins", Wallet::getInstance()->GetCoinsCount()),
        number("greatest_level", LevelsFactory::getInstance()->GetGreatestLevel()),
        number("world", LevelsFactory::getInstance()->GetLastOpenedWorld() + 1),
        number("map_locked", map && map->IsLocked()),
        number("map_tile", map ? map->TileInView() : -1),
        number("logged_in", ZivarevEvorir::getInstance()->IsLoggedIn()),
        number("spins", daily_spin::Count()),
        text("music", music.empty() ? "none" : music),
        {"board", boardJson(level)},
    };
}

// Gathers the whole state for one key. To compare several keys at the same moment, read the state
// once and use the overload below.
std::optional<std::string> stateValue(const std::string& key) {
    return stateValue(gameState(), key);
}

std::optional<std::string> stateValue(const std::vector<StateValue>& state, std::string_view key) {
    const auto entry = std::ranges::find(state, key, &StateValue::key);
    return entry == state.end() ? std::nullopt : std::optional(entry->value);
}

std::string gameStateJson() {
    std::string json;
    for (const auto& [key, value, isText] : gameState()) {
        // Argument 2 is a quote or nothing and stands on both sides of the value: "scene": "map",
        // but "score": 0.
        json += fmt::format("{0}\"{1}\": {2}{3}{2}", json.empty() ? "" : ", ", key, isText ? "\"" : "", value);
    }
    return "{" + json + "}";
}

std::string sceneName() {
    // Comes first, so no screen is named before the change to it is over. Simulation::openLevel
    // compares these names.
    if (director().isChangingScene()) return "transition";
    if (running<SplashScene>()) return "splash";
    if (running<LoadingScene>()) return "loading";
    if (running<LevelsMapLayer>()) return "map";
    if (running<ArcadeLevelLayer>()) return "level";
    if (running<CrossPromotionScene>()) return "promotion";
    if (running<ComicsLayer>()) return "comic";
    if (running<ComicsWorldLayer>()) return "world_comic";
    return "other";
}

bool isAtRest() {
    if (director().isChangingScene() || !director().input().isEnabled() || BasePopUp::IsAnyMoving()) return false;
    if (const auto* loading = running<LoadingScene>()) return loading->IsReady();
    if (const auto* map = running<LevelsMapLayer>()) return map->IsAtRest();
    // An ended level is not at rest even under a popup. Otherwise an open popup settles it,
    // whatever the board does, and under the pause menu it is the pause button's running actions
    // that count, not the board.
    if (const ArcadeLevelLayer* level = runningLevel()) {
        if (level->HasEnded()) return false;
        if (BasePopUp::GetTopOpen()) return true;
        return level->IsMenuOpen() ? level->GetPauseButton()->actionCount() == 0 : level->IsAtRest();
    }
    // Of the screens that are left, the splash and the comics are never at rest and the others
    // are.
    return !running<SplashScene>() && !running<ComicScreen>();
}

std::optional<Point> placeOfWidget(std::string_view name) {
    Node* popup = BasePopUp::GetTopOpen();
    Widget* widget = popup ? shownWidget(*popup, name) : nullptr;
    if (!widget) widget = shownWidget(*director().runningScene(), name);
    if (!widget) return std::nullopt;
    const Point middle = widget->localToWindow(widget->contentSize().centre());
    // A widget whose middle lies outside the window counts as not found, since a tap there would
    // miss the window.
    return Rect({}, windowSize()).contains(middle) ? std::optional(middle) : std::nullopt;
}
