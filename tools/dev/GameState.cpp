#include "tools/dev/GameState.h"

#include <fmt/core.h>

#include "Classes/foundation/economy/Wallet.h"
#include "Classes/foundation/promotion/CrossPromotionScene.h"
#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/online/ZivarevEvorir.h"
#include "Classes/online/wheel/DailySpin.h"
#include "Classes/startup/LoadingScene.h"
#include "Classes/startup/SplashScene.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Director.h"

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
    if (!node.isVisible()) return nullptr;
    for (auto child = node.children().rbegin(); child != node.children().rend(); ++child) {
        if (Widget* found = shownWidget(**child, name)) return found;
    }
    auto* widget = dynamic_cast<Widget*>(&node);
    return widget && widget->name() == name ? widget : nullptr;
}

}  // namespace

std::vector<StateValue> gameState() {
    const BasePopUp* popup = BasePopUp::GetTopOpen();
    const auto* map = running<LevelsMapLayer>();
    const std::string_view music = audio().playingMusic();
    return {
        text("scene", sceneName()),
        text("popup", popup ? popup->GetLayoutFile() : "none"),
        number("level", LevelsFactory::getInstance()->GetCurrentLevel()),
        number("coins", Wallet::getInstance()->GetCoinsCount()),
        number("greatest_level", LevelsFactory::getInstance()->GetGreatestLevel()),
        number("world", LevelsFactory::getInstance()->GetLastOpenedWorld() + 1),
        number("map_locked", map && map->IsLocked()),
        number("map_tile", map ? map->TileInView() : -1),
        number("logged_in", ZivarevEvorir::getInstance()->IsLoggedIn()),
        number("spins", daily_spin::Count()),
        text("music", music.empty() ? "none" : music),
    };
}

std::string gameStateJson() {
    std::string json;
    for (const auto& [key, value, isText] : gameState()) {
        json += fmt::format("{0}\"{1}\": {2}{3}{2}", json.empty() ? "" : ", ", key, isText ? "\"" : "", value);
    }
    return "{" + json + "}";
}

std::string sceneName() {
    if (director().isChangingScene()) return "transition";
    if (running<SplashScene>()) return "splash";
    if (running<LoadingScene>()) return "loading";
    if (running<LevelsMapLayer>()) return "map";
    if (running<CrossPromotionScene>()) return "promotion";
    return "other";
}

bool isAtRest() {
    if (director().isChangingScene() || !director().input().isEnabled() || BasePopUp::IsAnyMoving()) return false;
    if (const auto* loading = running<LoadingScene>()) return loading->IsReady();
    if (const auto* map = running<LevelsMapLayer>()) return map->IsAtRest();
    return !running<SplashScene>();
}

std::optional<Point> placeOfWidget(std::string_view name) {
    Node* popup = BasePopUp::GetTopOpen();
    Widget* widget = popup ? shownWidget(*popup, name) : nullptr;
    if (!widget) widget = shownWidget(*director().runningScene(), name);
    if (!widget) return std::nullopt;
    const Point middle = widget->localToWindow(widget->contentSize().centre());
    return Rect({}, windowSize()).contains(middle) ? std::optional(middle) : std::nullopt;
}
