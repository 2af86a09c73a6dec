// What a script can do to the world outside the game.
#include <fmt/core.h>

#include "Classes/foundation/shared/FBUserDefault.h"
#include "desktop/online/OnlineSession.h"
#include "engine/core/Clock.h"
#include "services/Backend.h"
#include "tools/dev/script/Command.h"

namespace {

constexpr double kSecondsPerHour = 3600;

Problem addFriend(Simulation& game, Arguments arguments) {
    return game.addFriend(arguments[0], wholeNumberOf(arguments[1]), wholeNumberOf(arguments[2]));
}

Problem skipHours(Simulation&, Arguments arguments) {
    // Moves the clock forward at once instead of playing the time through. Fractions work: "skip
    // 1.5" advances it by 5400 seconds.
    engine::clock::advance(numberOf(arguments[0]) * kSecondsPerHour);
    return std::nullopt;
}

// Lets `work` at what the built-in services keep of the player who is logged in.
Problem onServer(Simulation& game, const auto& work) {
    services::Backend* backend = game.game().online().backend();
    const std::string id = FBUserDefault::getInstance()->getUser();
    // This answer stands both when there is no backend and when the ledger lacks the player. Only
    // the result of `work` replaces it.
    Problem problem = "the built-in services do not know the player";
    if (!backend) return problem;
    // The callback writes to `problem` and reads `id` by reference, so it has to run before
    // `administer` returns.
    backend->administer([&](services::Accounts& accounts, services::Ledger& ledger) {
        // Because of this check `work` may use the result of `ledger.find(id)` without testing it
        // again.
        if (ledger.find(id)) problem = work(id, accounts, ledger);
    });
    return problem;
}

Problem expectBalance(Simulation& game, Arguments arguments) {
    return onServer(game, [&](const std::string& id, auto&, services::Ledger& ledger) {
        const int coins = ledger.find(id)->coins;
        // Problem() and not std::nullopt, because the two branches need a common type, and
        // std::nullopt has none with a string.
        return coins == wholeNumberOf(arguments[0]) ? Problem() : fmt::format("the server has {} coins", coins);
    });
}

Problem spendElsewhere(Simulation& game, Arguments arguments) {
    return onServer(game, [&](const std::string& id, auto&, services::Ledger& ledger) {
        // Takes the coins straight from the ledger, without going through the game. The sign turns
        // the amount into a charge: "server takes 30" changes the balance by -30, and a refusal
        // fails the line.
        return ledger.changeCoins(id, -wholeNumberOf(arguments[0])) ? Problem() : "the server has too few coins";
    });
}

template <services::TokenState State>
Problem setTokenState(Simulation& game, Arguments) {
    return onServer(game, [](const std::string& id, services::Accounts& accounts, auto&) {
        // `State` is a template argument, so one handler serves both "rejects" and "accepts", and
        // the lambda needs no capture.
        accounts.setTokenState(id, State);
        return Problem();
    });
}

}  // namespace

std::vector<Command> onlineCommands() {
    return {
        {"friend NAME #LEVELS #SCORE", addFriend},
        {"server has #COINS", expectBalance},
        {"server takes #COINS", spendElsewhere},
        {"server rejects token", setTokenState<services::TokenState::Invalid>},
        {"server accepts token", setTokenState<services::TokenState::Good>},
        {"skip #HOURS", skipHours},
    };
}
