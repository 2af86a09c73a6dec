/*
 * Brings the game up and down in a fixed order. `prepare` opens the store before it starts the
 * online session, which reads and may change the last account there. `launch` then makes the
 * application that `setInBackground` calls.
 */
#include "desktop/shell/Game.h"

#include "Classes/startup/AppDelegate.h"
#include "desktop/host/DesktopHost.h"
#include "desktop/host/Toast.h"
#include "desktop/online/OnlineSession.h"
#include "engine/core/Heap.h"
#include "engine/scene/Director.h"
#include "engine/storage/Credentials.h"
#include "engine/storage/Store.h"

using namespace engine;

Game::Game() {
    heap::keepLargeBlocks();
}

Game::~Game() {
    // Removed first, so that a write that fails during the shutdown does not try to show a toast
    // over scenes that are ending.
    store().setFailureHandler({});
    director().shutDown();
    // Closed after the scenes, so that the store is still open for what they write as they end.
    store().close();
}

std::optional<std::string> Game::prepare(const GameOptions& options) {
    const std::string folder = options.dataDir.empty() ? usualDataDir() : options.dataDir;
    const auto [opened, message] = store().open(folder);
    if (!opened) return message;
    // On success the message is only a notice, kept until `launch` has a scene to show it over.
    m_storeNotice = message;
    director().setWindowSize(options.size);
    installDesktopHost(showToast);

    std::string problem;
    const TokenHome tokenHome = options.dataDir.empty() ? TokenHome::Keyring : TokenHome::DataFolder;
    m_online = OnlineSession::start(options.online, folder, tokenHome, showToast, problem);
    return m_online ? std::nullopt : std::optional(problem);
}

bool Game::launch() {
    store().setFailureHandler(
        [](const std::string& reason) { showToast("Your progress cannot be saved just now: " + reason + "."); });
    m_application = std::make_unique<AppDelegate>();
    if (!m_application->onLaunch()) return false;
    if (!m_storeNotice.empty()) showToast(m_storeNotice);
    return true;
}

void Game::setInBackground(bool inBackground) {
    if (std::exchange(m_inBackground, inBackground) == inBackground) return;
    if (inBackground) {
        director().input().cancelTouch();
        m_application->onEnterBackground();
        // The system may end a game in the background without a word, and no frame is drawn there to wait.
        store().flush();
        store().awaitWrites();
        credentials::awaitWrites();
    } else {
        m_application->onEnterForeground();
    }
}
