// What a script can do to the world outside the game.
#include "desktop/online/OnlineSession.h"
#include "engine/core/Clock.h"
#include "services/Backend.h"
#include "tools/dev/script/Command.h"

namespace {

constexpr int kFriendStars = 3;
constexpr double kSecondsPerHour = 3600;

Problem addFriend(Simulation& game, Arguments arguments) {
    services::Backend* backend = game.game().online().backend();
    if (!backend) return "friends can be added only to the built-in services";
    std::vector<services::LevelResult> results;
    for (int index = 0; index < wholeNumberOf(arguments[1]); ++index) {
        results.push_back({index, kFriendStars, wholeNumberOf(arguments[2])});
    }
    backend->administer([&](services::Accounts& accounts, services::Ledger& ledger) {
        const std::string id = accounts.enrol(arguments[0]).id;
        ledger.admit(id);
        ledger.record(id, 0, results);
    });
    return std::nullopt;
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
