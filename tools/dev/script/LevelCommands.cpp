#include "Classes/foundation/widgets/DefaultBubbleMenuItem.h"
#include "Classes/level_screen/ArcadeLevelLayer.h"
#include "tools/dev/GameState.h"
#include "tools/dev/bot/Bot.h"
#include "tools/dev/script/Command.h"

namespace {

using Level = ArcadeLevelLayer;

// Taps the button that `Getter` gives for the arguments `Which`.
template <auto Getter, auto... Which>
Problem tapOnLevel(Simulation& game, Arguments) {
    const Level* level = runningLevel();
    return level ? tapButton(game, (level->*Getter)(Which...)) : "no level is running";
}

// A shot waits for the cannon, as a player does.
Problem shootWhenReady(Simulation& game, Arguments arguments) {
    return game.waitUntil(isAtRest) ? shoot(game, numberOf(arguments[0])) : "the screen does not come to rest";
}

// Sweeps the cannon to and fro without looking, until the shots have run out.
Problem misplay(Simulation& game, Arguments) {
    constexpr int kMostTries = 500;
    const auto isOver = [] { return !runningLevel() || runningLevel()->IsOfferUp() || runningLevel()->HasEnded(); };
    for (int tries = 0; tries < kMostTries; ++tries) {
        game.waitUntil([&] { return isOver() || isAtRest(); });
        if (isOver()) return std::nullopt;
        shoot(game, tries * 37 % 120 - 60);
    }
    return "the level does not end";
}

}  // namespace

std::vector<Command> levelCommands() {
    return {
        {"shoot #DEGREES", shootWhenReady},
        {"autoplay", [](Simulation& game, Arguments) { return playLevel(game); }},
        {"autoplay #SHOTS", [](Simulation& game, Arguments shots) { return playLevel(game, wholeNumberOf(shots[0])); }},
        {"misplay", misplay},
        {"tap boost bomb", tapOnLevel<&Level::GetBoostButton, BoostTypes::Bomb>},
        {"tap boost fireball", tapOnLevel<&Level::GetBoostButton, BoostTypes::Fireball>},
        {"tap boost sniper", tapOnLevel<&Level::GetBoostButton, BoostTypes::Sniper>},
        {"tap cancel", tapOnLevel<&Level::GetCancelButton>},
        {"tap swap", tapOnLevel<&Level::GetSwapButton>},
        {"tap pause", tapOnLevel<&Level::GetPauseButton>},
        {"tap pause quit", tapOnLevel<&Level::GetPauseItem, Level::PauseItem::Quit>},
        {"tap pause sound", tapOnLevel<&Level::GetPauseItem, Level::PauseItem::Sound>},
        {"tap pause music", tapOnLevel<&Level::GetPauseItem, Level::PauseItem::Music>},
        {"tap pause goal", tapOnLevel<&Level::GetPauseItem, Level::PauseItem::Goal>},
    };
}
