#pragma once

#include "engine/storage/StoreFormat.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class StoreWriter;

// The key-value store: typed values under keys of any bytes. It lives in memory until `open` gives it a folder.
//
// Reads see unflushed writes. A key that is absent reads as the fallback, and so does one that holds another kind of
// value, except that the two kinds of number convert to each other.
//
// A flush hands the values to a thread that writes them, so that the game's thread never waits for the disk. What that
// thread has come to reaches the game's thread through the mailbox, at the start of a later tick: the failure handler
// and what waits in `whenStored` hear of it there. Everything belongs to the game's thread.
class Store {
public:
    struct OpenResult {
        // False when the folder cannot be written, when a file in it cannot be read, or when another running copy of
        // the program uses it.
        bool opened = false;
        // One line for the player: why it did not open, or what was done about a damaged file. Empty when all is well.
        std::string message;
    };

    Store();
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Takes the folder for this process alone, creating it if need be, and replaces the values with those stored there.
    OpenResult open(const std::string& folder);
    // Flushes, waits until that is written, gives the folder up and forgets the values. What waits in `whenStored` is
    // forgotten too: it never hears.
    void close();
    // Gives the folder up without writing to it again, and keeps the values: from then on the store lives in memory
    // alone. What was flushed before is written first; what waits in `whenStored` is forgotten. A process forked from
    // the game calls it, so that nothing it does is stored, nor meets the game's own saves, and a test calls it to end
    // the game as a kill would just after its last flush.
    void keepInMemory();

    bool readBool(std::string_view key, bool fallback = false) const;
    int readInt(std::string_view key, int fallback = 0) const;
    double readDouble(std::string_view key, double fallback = 0) const;
    std::string readText(std::string_view key, std::string_view fallback = {}) const;

    void writeBool(std::string_view key, bool value);
    void writeInt(std::string_view key, int value);
    void writeDouble(std::string_view key, double value);
    void writeText(std::string_view key, std::string_view value);
    // Forgets the key and its value, if there is one: from then on it reads as the fallback.
    void erase(std::string_view key);

    // Hands all the values to the writing thread, which stores them or, should it fail or be cut short, leaves the
    // stored ones as they were. It costs nothing when no value has changed since the last flush, unless that one
    // failed: then it tries again.
    void flush();
    // Waits until everything flushed so far has been written, or has failed to be, and answers whether it all reached
    // the disk. A store in memory answers true at once. Simulated runs call it before and after every tick, so
    // that what was flushed is heard of at the same tick in every run, and a test that ends the game between ticks
    // finds every flush stored; the window never does.
    bool awaitWrites();

    // While one lives, the writes of the whole store become one change: a flush within it stores nothing, and the last
    // to end flushes them all together, so that a process cut short finds either every one of them stored or none.
    // Take one around writes that only make sense together, such as coins taken and the goods they paid for.
    class Batch {
    public:
        explicit Batch(Store& store) : m_store(store) { ++m_store.m_batches; }
        ~Batch() {
            if (--m_store.m_batches == 0) m_store.endBatches();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Store& m_store;
    };
    // Flushes the writes made so far, or asks the last batch to when it ends, and gives `then` whether they reached the
    // disk. It runs at once when that is known already (as for a store in memory, which answers true, and when nothing
    // has changed since a flush that succeeded), and otherwise at the start of the tick after the writing thread is
    // through with them. A flush that fails keeps them for the next one. Take it for what must not leave the process
    // before the writes that tell of it, such as a request to a server that a stored note expects: send it only when
    // `stored` is true.
    using Stored = std::function<void(bool stored)>;
    void whenStored(Stored then);

    // The handler hears when saving begins to fail, and not again before a flush has succeeded, with the system's
    // reason, such as "No space left on device". The log has one warning for each such time, too.
    using FailureHandler = std::function<void(const std::string& reason)>;
    void setFailureHandler(FailureHandler handler) { m_onFailure = std::move(handler); }
    // While saving fails, tells the handler again, unless it has heard of this failure just now: for a caller that has
    // refused what the player asked for because the store could not note it.
    void repeatFailure() const;

    const StoredValues& values() const { return m_values; }

private:
    struct Waiting {
        std::uint64_t handOver;
        Stored then;
    };

    template <class T>
    const T* find(std::string_view key) const;
    void write(std::string_view key, StoredValue value);
    void endBatches();
    // Learns what the writing thread has come to, and tells whoever waits for it.
    void takeOutcome();
    // Lets go of the writing thread and the folder, once it has written what it was given if it is in this process.
    void letGoOfWriter();

    StoredValues m_values;
    bool m_changed = false;
    int m_batches = 0;
    std::vector<Stored> m_afterBatches;
    std::vector<Waiting> m_waiting;
    FailureHandler m_onFailure;

    std::unique_ptr<StoreWriter> m_writer;
    // The number of the last flush handed to the writer, and of the last that it has ended and stored, as the game's
    // thread has learned them.
    std::uint64_t m_handed = 0;
    std::uint64_t m_ended = 0;
    std::uint64_t m_stored = 0;
    bool m_failing = false;
    bool m_justTold = false;
    std::string m_failure;
    // What the writer's thread posts reaches the store through this, and finds nothing once the store has gone.
    std::shared_ptr<Store*> m_self;
};

// The program's store. It flushes once more when the process exits, and waits for that to be written.
Store& store();

}  // namespace engine
