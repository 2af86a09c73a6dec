#pragma once

#include <string>
#include <vector>

#include "desktop/host/DesktopHost.h"
#include "engine/host/HostValue.h"

// The host's side of the social network, for as long as it lives (Classes/online/SocialHost.h). It shows no dialogs:
// it logs in to the graph under one fixed name and sends requests as they are given.
//
// Each name keeps its own login. Made before the game is launched, it puts the store on the account of this name, or
// on the device's guest when the name has no account that the game has switched to, so that the coins and the
// progress shown are always those of the player who is logged in or may log in.
class SocialLogin {
public:
    SocialLogin(std::string player, const ShowNotice& showNotice);
    ~SocialLogin();

private:
    struct KeptLogin {
        std::string player;
        // The account, as the graph answered the login.
        std::string id;
        // Empty after a logout.
        std::string token;
        // The game has switched to this account, so its store and its coins are settled.
        bool known = false;
    };

    void logIn();
    void logOut();
    void sendRequest(const engine::HostArguments& texts);
    KeptLogin* mine();
    void chooseAccount();
    void keepLogins() const;

    std::string m_player;
    std::vector<KeptLogin> m_logins;
    // Empty when logged out.
    std::string m_token;
};
