#pragma once

#include <memory>
#include <string>

#include "desktop/host/DesktopHost.h"
#include "desktop/online/OnlineOptions.h"

class SocialLogin;

namespace services {
class Backend;
class Listener;
}  // namespace services

// Where tokens are kept. The desktop's keyring knows nothing of data folders, so it serves only the usual one.
enum class TokenHome { Keyring, DataFolder };

// All that the desktop does for the game's online side, for as long as it lives: it fills in the settings, keeps the
// tokens, runs the built-in services, and answers for the social network and the internet check.
class OnlineSession {
public:
    // Call it before the game is launched. Null for a bad option, with the reason in `problem`. If only the built-in
    // services fail, the game goes on offline.
    static std::unique_ptr<OnlineSession> start(const OnlineOptions& options, const std::string& dataFolder,
                                                TokenHome tokenHome, const ShowNotice& showNotice,
                                                std::string& problem);
    ~OnlineSession();

    // The built-in services and where they listen, for tests and tools; null when they do not run.
    services::Backend* backend() const { return m_backend.get(); }
    services::Listener* listener() const { return m_listener.get(); }

private:
    OnlineSession();
    void startServices(const std::string& folder, const ShowNotice& showNotice);

    std::unique_ptr<services::Backend> m_backend;
    std::unique_ptr<services::Listener> m_listener;
    std::unique_ptr<SocialLogin> m_login;
};
