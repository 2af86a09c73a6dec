#include "engine/storage/Credentials.h"

#include <gmock/gmock.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

using namespace engine;
using testing::ElementsAre;

namespace {

// A protected store that holds every change until the test lets it through, as a slow disk or keyring would.
class HeldStore : public CredentialStore {
public:
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        bool letThrough = false;
        // A change told on the test's own thread would wait for ever: it goes through, to be found out.
        std::thread::id test = std::this_thread::get_id();
        std::vector<std::string> told;
        std::vector<std::thread::id> tellers;
    };

    explicit HeldStore(Shared& shared) : m_shared(shared) {}

    std::string read(const std::string& name) override { return name == "kept" ? "from before" : ""; }

    bool write(const std::string& name, const std::string& secret) override {
        std::unique_lock lock(m_shared.mutex);
        m_shared.changed.wait(lock,
                              [this] { return m_shared.letThrough || std::this_thread::get_id() == m_shared.test; });
        m_shared.told.push_back(name + "=" + secret);
        m_shared.tellers.push_back(std::this_thread::get_id());
        return true;
    }

private:
    Shared& m_shared;
};

TEST(Credentials, WritesReturnBeforeTheStoreIsToldAndReachItInOrder) {
    HeldStore::Shared shared;
    credentials::setStore(std::make_unique<HeldStore>(shared));
    EXPECT_EQ(credentials::read("kept"), "from before");

    credentials::write("token", "first");
    credentials::write("kept", "second");
    credentials::write("token", "");
    // The store has been told of nothing yet, and the reads answer the writes all the same.
    EXPECT_EQ(credentials::read("token"), "");
    EXPECT_EQ(credentials::read("kept"), "second");
    {
        const std::lock_guard lock(shared.mutex);
        EXPECT_TRUE(shared.told.empty());
        shared.letThrough = true;
    }
    shared.changed.notify_all();
    credentials::awaitWrites();

    const std::lock_guard lock(shared.mutex);
    EXPECT_THAT(shared.told, ElementsAre("token=first", "kept=second", "token="));
    for (const std::thread::id teller : shared.tellers) EXPECT_NE(teller, std::this_thread::get_id());
}

TEST(Credentials, ReplacingTheStoreWaitsForWhatItWasTold) {
    HeldStore::Shared shared;
    shared.letThrough = true;
    credentials::setStore(std::make_unique<HeldStore>(shared));
    credentials::write("token", "secret");
    credentials::setStore(nullptr);

    const std::lock_guard lock(shared.mutex);
    EXPECT_THAT(shared.told, ElementsAre("token=secret"));
}

}  // namespace
