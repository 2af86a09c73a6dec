// Any bytes as the score server's replies to the game's client, while the social graph answers as it should. The first
// line is a script of calls (see OnlineWorld.h):
//   l  log in through the services alone       L  log in, the score server's part fuzzed     O  log out
//   U  send results and coins                  F  find coins                                 B  buy a boost
//   D  fetch the player's own results          V  fetch the friends' levels                  H  the friends' scores
//   T  ask the server's time
// Every callback must run exactly once, and the coins never fall below zero.
#include <cstdint>

#include "Classes/foundation/economy/Wallet.h"
#include "tests/fuzz/OnlineWorld.h"

namespace {

OnlineWorld& world() {
    static auto* world = new OnlineWorld(OnlineWorld::Server::Score);
    return *world;
}

bool call(char letter) {
    OnlineWorld& w = world();
    auto* client = ZivarevEvorir::getInstance();
    switch (letter) {
        case 'U':
            client->buUpdateServerData(
                {{0, 3, 1200}, {1, 1, 400}, {-1, 0, 1}}, 0, 5,
                w.expect<const buUpdateData&, fbEErrorCode>([](const buUpdateData& data, fbEErrorCode code) {
                    if (code == fbEErrorCode::Success && data.coins < 0)
                        OnlineWorld::fail("an update brought a negative balance");
                }));
            return true;
        case 'F': Wallet::getInstance()->FoundCoins(7, "fuzz"); return true;
        case 'B':
            Wallet::getInstance()->BuyProduct(EPurchaseProduct::Magic, w.expect<ECoinsPurchaseStatus>(), "fuzz");
            return true;
        case 'D':
            client->buGetServersData(
                w.expect<const buSMyLevelsData&, fbEErrorCode>([](const buSMyLevelsData& data, fbEErrorCode) {
                    if (data.coins && *data.coins < 0)
                        OnlineWorld::fail("the server's data brought a negative balance");
                }));
            return true;
        case 'V': client->buGetFriendsLevels(w.expect<const std::vector<buSFriendsLevels>&>()); return true;
        case 'H':
            client->buGetFriendsHighScores(4, w.expect<const std::vector<buSFriendsScoreForLevel>&>());
            return true;
        case 'T': client->buGetServerTime(w.expect<unsigned long long>()); return true;
        default: return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    world().run({reinterpret_cast<const char*>(data), size}, call);
    return 0;
}
