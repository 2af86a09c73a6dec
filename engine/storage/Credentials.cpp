#include "engine/storage/Credentials.h"

#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

namespace engine::credentials {
namespace {

struct Change {
    std::string name;
    std::string secret;
};

// Tells the store of the changes, one at a time and in order, on a thread that starts with the first of them.
class Writer {
public:
    void add(CredentialStore& store, Change change) {
        // A process forked from the game has no such thread, and tells the store itself.
        if (getpid() != m_process) return tell(store, change);
        {
            const std::lock_guard lock(m_mutex);
            m_changes.push_back(std::move(change));
            m_store = &store;
            if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
        }
        m_changed.notify_all();
    }

    void await() {
        if (getpid() != m_process) return;
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_changes.empty() && !m_telling; });
    }

private:
    static void tell(CredentialStore& store, const Change& change) {
        if (!store.write(change.name, change.secret)) {
            log::warning("The credential \"{}\" could not be stored; it lasts until the game is closed", change.name);
        }
    }

    [[noreturn]] void run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return !m_changes.empty(); });
            const Change change = std::move(m_changes.front());
            m_changes.pop_front();
            m_telling = true;
            CredentialStore& store = *m_store;
            lock.unlock();
            tell(store, change);
            lock.lock();
            m_telling = false;
            m_changed.notify_all();
        }
    }

    const pid_t m_process = getpid();
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Change> m_changes;
    bool m_telling = false;
    // The store that the changes are for: `setStore` waits for them before it replaces it.
    CredentialStore* m_store = nullptr;
    std::thread m_thread;
};

// It lives until the process ends, and its thread with it.
Writer& writer() {
    static Writer* const instance = [] {
        std::atexit(awaitWrites);
        return new Writer;
    }();
    return *instance;
}

std::unique_ptr<CredentialStore> protectedStore;
std::map<std::string, std::string> known;

}  // namespace

void setStore(std::unique_ptr<CredentialStore> store) {
    awaitWrites();
    protectedStore = std::move(store);
    known.clear();
}

const std::string& read(const std::string& name) {
    const auto [entry, isNew] = known.try_emplace(name);
    if (isNew && protectedStore) entry->second = protectedStore->read(name);
    return entry->second;
}

void write(const std::string& name, const std::string& secret) {
    if (read(name) == secret) return;
    known[name] = secret;
    if (protectedStore) writer().add(*protectedStore, {name, secret});
}

void awaitWrites() {
    writer().await();
}

}  // namespace engine::credentials
