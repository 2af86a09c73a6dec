// What a script can do to the world outside the game.
#include "engine/core/Clock.h"
#include "tools/dev/script/Command.h"

namespace {

constexpr double kSecondsPerHour = 3600;

Problem addFriend(Simulation& game, Arguments arguments) {
    return game.addFriend(arguments[0], wholeNumberOf(arguments[1]), wholeNumberOf(arguments[2]));
}

Problem skipHours(Simulation&, Arguments arguments) {
    engine::clock::advance(numberOf(arguments[0]) * kSecondsPerHour);
    return std::nullopt;
}

}  // namespace

std::vector<Command> onlineCommands() {
    return {
        {"friend NAME #LEVELS #SCORE", addFriend},
        {"skip #HOURS", skipHours},
    };
}
