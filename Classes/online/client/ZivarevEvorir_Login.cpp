#include "Classes/foundation/bridges/Analytics.h"
#include "Classes/foundation/bridges/Orvello.h"
#include "Classes/foundation/economy/Wallet.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/online/ZivarevEvorir.h"
#include "Classes/online/client/UpdateQueue.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"

using namespace engine;

namespace {

constexpr int kWelcomeCoins = 30;

// Offline coins stay in either case: the next update hands them over.
void switchPlayer(const buUpdateData& account) {
    auto* player = FBUserDefault::getInstance();
    const bool isAnotherPlayer = player->getUser() != account.fbid;
    player->setUser(account.fbid);
    Analytics::getInstance()->setUser(account.fbid);
    Orvello::getInstance()->trackSocialLogin(false, account.fbid.c_str());

    auto* wallet = Wallet::getInstance();
    if (isAnotherPlayer) wallet->PlayerSwitched();
    UpdateQueue::NoteServerCoins(account.coins);
    if (!account.isNew) return wallet->SetCoinsCount(account.coins);
    // The server starts a new account at nothing, so the coins that the player brings along go up as found ones.
    log::info("New user give him prize!");
    const double brought = wallet->GetSettledCoins();
    player->setIntegerForKey(FBUserDefault::kCoinsKey, 0);
    wallet->FoundCoins(saturatedInt(brought + kWelcomeCoins), "ServerUpdate");
}

}  // namespace

void ZivarevEvorir::fbLoginWrapper(const std::string& permissions, CodeCallback callback) {
    if (!callback) callback = [](fbEErrorCode) {};
    const auto serverAnswered = [this, callback](const buUpdateData& account, fbEErrorCode code) {
        if (code == fbEErrorCode::Success) {
            switchPlayer(account);
        } else {
            // Otherwise the old player's results and coins would go up under the new player's token.
            fbLogout({});
        }
        callback(code);
    };
    fbLogin(permissions, [callback, serverAnswered](fbEErrorCode code) {
        if (code == fbEErrorCode::Success) return UpdateQueue::get().Add({.isLogin = true, .callback = serverAnswered});
        callback(fbEErrorCode::Failure);
        Orvello::getInstance()->trackSocialLoginFailed(false);
    });
}
