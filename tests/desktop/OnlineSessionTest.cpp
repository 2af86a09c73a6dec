/*
 * Starts online sessions on a temporary folder and checks what they set up, refuse and leave
 * behind. The fixture replaces the session on each start, which is how a test imitates a restart
 * of the game over the same data. The tests cover the built-in services, playing offline, a
 * damaged database, bad options, and where secrets are kept with and without a keyring. Some of
 * them change the environment or the limits of the whole process, and do not change them back.
 */
#include "desktop/online/OnlineSession.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <fstream>

#include "Classes/foundation/economy/Wallet.h"
#include "Classes/online/ZivarevEvorir.h"
#include "engine/core/Handle.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/Credentials.h"
#include "services/Listener.h"
#include "services/Secrets.h"
#include "tests/support/GameTest.h"
#include "tests/support/TempFolder.h"

using namespace testing;

namespace {

class Session : public GameTest {
protected:
    // Answers the problem, if any.
    std::string start(const OnlineOptions& options, TokenHome tokenHome = TokenHome::DataFolder) {
        std::string problem;
        // The old session must be gone before the new one opens the same folder. Assignment alone
        // would destroy it only after the new one had started.
        m_session.reset();
        m_session = OnlineSession::start(
            options, m_folder.path(), tokenHome, [this](std::string notice) { m_notices.push_back(std::move(notice)); },
            problem);
        // Either there is a problem or there is a session, never both and never neither.
        EXPECT_EQ(problem.empty(), m_session != nullptr);
        return problem;
    }
    void settle() {
        // The answer to one request may lead to the next during a tick, so a single round of
        // waiting would not be enough for a chain of them.
        for (int i = 0; i < 10; ++i) {
            engine::http().waitUntilIdle();
            tick();
        }
    }
    static ZivarevEvorir& client() { return *ZivarevEvorir::getInstance(); }

    TempFolder m_folder;
    std::unique_ptr<OnlineSession> m_session;
    std::vector<std::string> m_notices;
};

TEST_F(Session, WorksOutOfTheBoxAndAfterARestart) {
    ASSERT_EQ(start({}), "");
    client().fbLoginWrapper(kLoginPermissions, {});
    settle();
    // The second start finds the login in the folder, as the test does not log in again.
    ASSERT_EQ(start({}), "");
    EXPECT_TRUE(client().IsLoggedIn());
    Wallet::getInstance()->BuyProduct(EPurchaseProduct::Cotton, {}, "test");
    settle();
    EXPECT_EQ(Wallet::getInstance()->GetCoinsCount(), 50);
}

// The built-in services raise the open-file limit as the services on their own do, so that the usual soft limit of
// 1,024 files does not bound their connections.
TEST_F(Session, TheBuiltInServicesRaiseTheOpenFileLimit) {
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    // A connection is reckoned at two open files, so a lower hard limit could not carry the full
    // number.
    if (limit.rlim_max < 2 * services::Listener::kMostConnections) {
        GTEST_SKIP() << "The hard limit of " << limit.rlim_max << " open files leaves nothing to raise";
    }
    // Lowered first, so that there is something to raise even where the soft limit is already
    // high.
    limit.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    ASSERT_EQ(start({}), "");
    ASSERT_NE(m_session->listener(), nullptr);

    EXPECT_EQ(m_session->listener()->mostConnections(), services::Listener::kMostConnections);
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    EXPECT_EQ(limit.rlim_cur, limit.rlim_max);
}

TEST_F(Session, OfflineStartsNothing) {
    ASSERT_EQ(start({.offline = true}), "");
    EXPECT_FALSE(client().buHasInternetConnection());
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.path()));
    // Starts at 1, so that the 0 expected below can only come from the callback.
    unsigned long long time = 1;
    client().buGetServerTime([&](unsigned long long answer) { time = answer; });
    settle();
    EXPECT_EQ(time, 0u);
}

TEST_F(Session, ADamagedDatabaseLeavesAPlayableOfflineGame) {
    start({});
    // The session is closed before its database is overwritten, so that nothing it still holds can
    // be written over the damage.
    m_session.reset();
    std::ofstream(m_folder.path() / "services/services.db") << std::string(4096, 'x');
    ASSERT_EQ(start({}), "");
    EXPECT_FALSE(client().buHasInternetConnection());
    EXPECT_THAT(m_notices, SizeIs(1));
}

TEST_F(Session, UnsafeOrUnusableOptionsAreRefused) {
    EXPECT_THAT(start({.settings = {.graphUrl = "http://example.org"}}), HasSubstr("https"));
    EXPECT_THAT(start({.settings = {.scoreServerUrl = "file:///tmp"}}), HasSubstr("--server"));
    EXPECT_THAT(start({.player = "two\nlines"}), HasSubstr("--player"));
    EXPECT_THAT(start({.keyFile = "/no/such/key"}), HasSubstr("/no/such/key"));
    // A score server may use plain http, while the graph address above was refused for it. The
    // slash at the end is dropped from the stored address.
    EXPECT_EQ(start({.settings = {.scoreServerUrl = "http://example.org/", .graphUrl = "https://example.org"}}), "");
    EXPECT_EQ(OnlineSettings::get().scoreServerUrl, "http://example.org");
    // With both servers given from outside, no built-in one is started.
    EXPECT_EQ(m_session->backend(), nullptr);
}

TEST_F(Session, WithoutAKeyringSecretsGoToFiles) {
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", true);
    start({.offline = true}, TokenHome::Keyring);
    engine::credentials::write("token", "secret");
    // A new session has to fetch the secret from where it was stored.
    start({.offline = true}, TokenHome::Keyring);
    EXPECT_EQ(engine::credentials::read("token"), "secret");
    engine::credentials::write("token", "");
    // Writes finish in the background, so the folder can be judged only after they are done.
    engine::credentials::awaitWrites();
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.path() / "credentials"));
}

TEST_F(Session, WithAKeyringSecretsLeaveNoFile) {
    // A bus and a keyring of the test's own, which last until the pipe is closed.
    const TempFolder home;
    // The keyring keeps its files below these folders, so they must point away from the user's own
    // before the daemon starts.
    for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        setenv(variable, home.path().c_str(), true);
    // The shell writes the address to a draft and renames it, so a reader finds either no file or
    // a complete one. Closing the pipe ends `cat`, and with it the shell and its bus.
    const engine::Handle<FILE, pclose> desktop(
        popen("dbus-run-session -- sh -c 'printf password | gnome-keyring-daemon --unlock --components=secrets; "
              "echo $DBUS_SESSION_BUS_ADDRESS > $HOME/draft; mv $HOME/draft $HOME/bus; cat' > /dev/null",
              "w"));
    // However long the bus takes to start on a busy machine, it is waited for until it is there or the desktop has
    // gone, which a line sent to its `cat` tells.
    std::signal(SIGPIPE, SIG_IGN);
    // Writing to a pipe that nobody reads raises SIGPIPE, which would end the test program. With
    // the signal ignored the write fails instead, and the flush makes it happen now rather than
    // when the buffer is full.
    const auto desktopIsThere = [&] {
        return std::fputc('\n', desktop.get()) != EOF && std::fflush(desktop.get()) == 0;
    };
    std::optional<std::string> bus;
    while (!(bus = services::readFirstLine(home.path() / "bus")) && desktopIsThere()) usleep(20'000);
    ASSERT_TRUE(bus) << "the desktop's bus did not start";
    setenv("DBUS_SESSION_BUS_ADDRESS", bus->c_str(), true);

    for (const char* secret : {"first", "second", ""}) {
        start({.offline = true}, TokenHome::Keyring);
        engine::credentials::write("token", secret);
        start({.offline = true}, TokenHome::Keyring);
        EXPECT_EQ(engine::credentials::read("token"), secret);
        // The data folder stays empty, so the secret just read back came from the keyring.
        EXPECT_TRUE(std::filesystem::is_empty(m_folder.path()));
    }
}

}  // namespace
