/*
 * Keeps typed values in a map and saves them through a writer with a thread of its own. Writes
 * only change the map and set `m_changed`; `flush` encodes the whole map, hands it over and notes
 * the number of that hand-over. News from the writer comes back through the mailbox to
 * `takeOutcome`, which compares its counts with the numbers in `m_waiting`. Without a writer the
 * store lives in memory. Closing has a fixed order: flush, let go of the writer, then clear.
 */
#include "engine/storage/Store.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Mailbox.h"
#include "engine/core/Numbers.h"
#include "engine/storage/StoreFolder.h"
#include "engine/storage/StoreWriter.h"

namespace engine {

Store::Store() : m_self(std::make_shared<Store*>(this)) {}

Store::~Store() {
    close();
}

Store::OpenResult Store::open(const std::string& folder) {
    close();
    auto taken = std::make_unique<StoreFolder>(folder);
    const OpenResult result = taken->open(m_values);
    if (!result.opened) return result;
    // The callback holds only a weak pointer and locks it when the mailbox runs the post, so a
    // post that outlives the store does nothing.
    m_writer = std::make_unique<StoreWriter>(std::move(taken), [self = std::weak_ptr(m_self)] {
        mailbox::post([self] {
            if (const auto store = self.lock()) (*store)->takeOutcome();
        });
    });
    return result;
}

void Store::close() {
    flush();
    letGoOfWriter();
    m_values.clear();
    // This comes last, because a failure learned while letting go of the writer sets it again.
    m_changed = false;
}

void Store::keepInMemory() {
    letGoOfWriter();
}

void Store::letGoOfWriter() {
    if (!m_writer) return;
    // Whatever waited to be stored is forgotten, as a process that ends forgets it; a failure is still told.
    m_waiting.clear();
    if (m_writer->isInThisProcess()) {
        m_writer->await();
        takeOutcome();
        m_writer.reset();
    } else {
        // The thread that writes, and whatever it held, stayed in the process that this one was forked from.
        static_cast<void>(m_writer.release());
    }
    m_handed = m_ended = m_stored = 0;
    m_failing = false;
}

void Store::whenStored(Stored then) {
    if (m_batches > 0) return m_afterBatches.push_back(std::move(then));
    // A failed flush that no newer one followed left `m_changed` set, so this tries again under a
    // new number. In a forked process it drops the writer, hence the check after it.
    flush();
    if (!m_writer) return then(true);
    if (m_ended >= m_handed) return then(m_stored >= m_handed);
    m_waiting.push_back({m_handed, std::move(then)});
}

void Store::endBatches() {
    flush();
    // What runs may take a batch of its own, and ask again.
    for (auto& then : std::exchange(m_afterBatches, {})) whenStored(std::move(then));
}

template <class T>
const T* Store::find(std::string_view key) const {
    const auto entry = m_values.find(key);
    return entry == m_values.end() ? nullptr : std::get_if<T>(&entry->second);
}

bool Store::readBool(std::string_view key, bool fallback) const {
    const bool* value = find<bool>(key);
    return value ? *value : fallback;
}

int Store::readInt(std::string_view key, int fallback) const {
    return saturatedInt(readDouble(key, fallback));
}

double Store::readDouble(std::string_view key, double fallback) const {
    if (const int* value = find<int>(key)) return *value;
    const double* value = find<double>(key);
    return value ? *value : fallback;
}

std::string Store::readText(std::string_view key, std::string_view fallback) const {
    const std::string* value = find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void Store::writeBool(std::string_view key, bool value) {
    write(key, value);
}

void Store::writeInt(std::string_view key, int value) {
    write(key, value);
}

void Store::writeDouble(std::string_view key, double value) {
    write(key, value);
}

void Store::writeText(std::string_view key, std::string_view value) {
    write(key, std::string(value));
}

void Store::erase(std::string_view key) {
    const auto entry = m_values.find(key);
    if (entry == m_values.end()) return;
    m_values.erase(entry);
    m_changed = true;
}

void Store::write(std::string_view key, StoredValue value) {
    // Equality covers the kind too: an int 1 written over a double 1.0 is a change.
    if (const auto entry = m_values.find(key); entry != m_values.end() && entry->second == value) return;
    m_values.insert_or_assign(std::string(key), std::move(value));
    m_changed = true;
}

void Store::flush() {
    // `m_changed` stays set on this return, so what a batch held back goes out with the flush at
    // its end.
    if (!m_changed || !m_writer || m_batches > 0) return;
    if (!m_writer->isInThisProcess()) return keepInMemory();
    m_handed = m_writer->handOver(encodeStore(m_values));
    m_changed = false;
}

bool Store::awaitWrites() {
    if (!m_writer) return true;
    if (!m_writer->isInThisProcess()) {
        keepInMemory();
        return true;
    }
    // This runs no callbacks; what waits in `m_waiting` still hears through the mailbox.
    return m_writer->await().stored >= m_handed;
}

void Store::takeOutcome() {
    if (!m_writer) return;
    const StoreWriter::Outcome outcome = m_writer->outcome();
    // One look can cover several flushes: if 3 and 4 had both ended by the first post, the second
    // post finds nothing new.
    if (outcome.ended <= m_ended) return;
    if (outcome.stored > m_stored) m_failing = false;
    m_ended = outcome.ended;
    m_stored = outcome.stored;
    bool toldNow = false;
    if (outcome.error != 0) {
        // The values that failed are still to be stored, unless a newer flush is on its way with them.
        if (m_ended == m_handed) m_changed = true;
        if (!std::exchange(m_failing, true)) {
            m_failure = std::strerror(outcome.error);
            log::warning("cannot save {}: {}", m_writer->savedFile(), m_failure);
            if (m_onFailure) m_onFailure(m_failure);
            toldNow = true;
        }
    }
    std::vector<Waiting> heard, still;
    for (Waiting& waiting : std::exchange(m_waiting, {})) {
        (waiting.handOver <= m_ended ? heard : still).push_back(std::move(waiting));
    }
    m_waiting = std::move(still);
    // What runs may flush and wait again. The handler has just heard of a failure that they learn of.
    m_justTold = toldNow;
    // A hand-over carries the whole map, so a later success covers an earlier failure: if 4 failed
    // and 5 was stored, waiters for both hear true. If 4 was stored and 5 failed, 4 hears true and
    // 5 false.
    for (Waiting& waiting : heard) waiting.then(waiting.handOver <= m_stored);
    m_justTold = false;
}

void Store::repeatFailure() const {
    if (m_failing && !m_justTold && m_onFailure) m_onFailure(m_failure);
}

Store& store() {
    static Store* const instance = [] {
        // Flushing only hands the values over, so the exit has to wait as well. The store is never
        // deleted, and so outlasts the other exit handlers.
        std::atexit([] {
            store().flush();
            store().awaitWrites();
        });
        return new Store;
    }();
    return *instance;
}

}  // namespace engine
