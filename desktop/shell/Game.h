#pragma once

#include <memory>
#include <string>

#include "desktop/shell/GameOptions.h"

class OnlineSession;

namespace engine {
class Application;
}

// The game with all that it needs around it but a window: its store, its online side and the host's answers.
// There is one in a process. When it goes, the scenes end and the store is flushed.
class Game {
public:
    Game();
    ~Game();

    // Opens the data folder and installs the host. Answers why that failed, in one line, or nothing.
    std::optional<std::string> prepare(const GameOptions& options);
    // Runs the first scene.
    bool launch();

    // Each change reaches the game once. It starts in the foreground without being told.
    void setInBackground(bool inBackground);
    bool isInBackground() const { return m_inBackground; }

    // Call it after `prepare`.
    OnlineSession& online() { return *m_online; }

private:
    std::unique_ptr<OnlineSession> m_online;
    std::unique_ptr<engine::Application> m_application;
    // What the player is told on launch about a damaged store.
    std::string m_storeNotice;
    bool m_inBackground = false;
};
