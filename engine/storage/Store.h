#pragma once

#include "engine/storage/StoreFormat.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class StoreFolder;

// The key-value store: typed values under keys of any bytes. It lives in memory until `open` gives it a folder.
//
// Reads see unflushed writes. A key that is absent reads as the fallback, and so does one that holds another kind of
// value, except that the two kinds of number convert to each other.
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

    // Takes the folder for this process alone, creating it if need be, and replaces the values with those stored there.
    OpenResult open(const std::string& folder);
    // Flushes, gives the folder up and forgets the values.
    void close();
    // Gives the folder up without writing to it, and keeps the values: from then on the store lives in memory alone.
    // A process forked from the game calls it, so that nothing it does is stored, nor meets the game's own saves.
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

    // Stores all the values or, should it fail or be cut short, leaves the stored ones as they were. It costs nothing
    // when no value has changed. A failure is logged and answers false; the next flush tries again.
    bool flush();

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
    // Runs `then` once the writes made so far have been flushed: at once outside a batch, or after the last batch has
    // ended. A flush that fails keeps them for the next one, and `then` runs all the same. Take it for what must not
    // leave the process before the writes that tell of it, such as a request to a server that a stored note expects.
    void whenStored(std::function<void()> then);

    // The handler hears when saving begins to fail, and not again before a flush has succeeded. It gets the system's
    // reason, such as "No space left on device".
    using FailureHandler = std::function<void(const std::string& reason)>;
    void setFailureHandler(FailureHandler handler) { m_onFailure = std::move(handler); }

    const StoredValues& values() const { return m_values; }

private:
    template <class T>
    const T* find(std::string_view key) const;
    void write(std::string_view key, StoredValue value);
    void endBatches();

    StoredValues m_values;
    bool m_changed = false;
    bool m_failing = false;
    int m_batches = 0;
    std::vector<std::function<void()>> m_whenStored;
    FailureHandler m_onFailure;
    std::unique_ptr<StoreFolder> m_folder;
};

// The program's store. It flushes once more when the process exits.
Store& store();

}  // namespace engine
