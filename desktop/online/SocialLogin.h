#pragma once

#include <optional>
#include <string>

#include "desktop/host/DesktopHost.h"
#include "engine/host/HostValue.h"

// The host's side of the social network (Classes/online/SocialHost.h), for as long as it lives. It shows no dialogs:
// it logs in to the graph under one fixed name and sends requests as they are given.
class SocialLogin {
public:
    SocialLogin(std::string player, const ShowNotice& showNotice);
    ~SocialLogin();

private:
    void logIn();
    void logOut();
    void sendRequest(const engine::HostArguments& texts);
    // Empty when logged out.
    const std::string& token();

    std::string m_player;
    // Read from the credentials on first use.
    std::optional<std::string> m_token;
};
