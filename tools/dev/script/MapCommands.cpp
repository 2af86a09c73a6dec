#include "Classes/foundation/widgets/DefaultBubbleMenuItem.h"
#include "Classes/map/LevelsMapLayer.h"
#include "engine/scene/Director.h"
#include "tools/dev/bot/Bot.h"
#include "tools/dev/script/Command.h"

using namespace engine;

namespace {

// Long enough for the top menu to get out of the way.
constexpr float kLookSeconds = 0.2f;

using FindButton = DefaultBubbleMenuItem* (LevelsMapLayer::*)(int) const;

// Scrolls the button to the middle of the screen, and taps it if asked to.
template <FindButton Find, bool Tap>
Problem reach(Simulation& game, Arguments arguments) {
    auto* map = LevelsMapLayer::Live();
    if (!map) return "the map is not on the screen";
    const Ref<Node> button = (map->*Find)(wholeNumberOf(arguments[0]));
    if (!button) return "there is no such button";
    map->LookAt(button->y());
    game.wait(kLookSeconds);
    return Tap ? tapButton(game, button) : std::nullopt;
}

}  // namespace

std::vector<Command> mapCommands() {
    return {
        {"look at level #N", reach<&LevelsMapLayer::GetLevelButton, false>},
        {"tap level #N", reach<&LevelsMapLayer::GetLevelButton, true>},
        {"tap gate #WORLD", reach<&LevelsMapLayer::GetGateButton, true>},
    };
}
