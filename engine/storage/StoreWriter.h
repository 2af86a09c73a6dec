#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

class StoreFolder;

// Writes the store's files on a thread of its own, so that the thread that hands it the values never waits for the
// disk. A hand-over that finds an older one still waiting takes its place: only the newest values need to reach the
// disk, and the file holds either the old values or all of the new ones whenever the process ends.
class StoreWriter {
public:
    // What the writes handed over so far have come to. Hand-overs are numbered from 1, and 0 stands for none.
    struct Outcome {
        // The newest hand-over whose write has ended, whether or not it failed.
        std::uint64_t ended = 0;
        // The newest hand-over whose values reached the disk.
        std::uint64_t stored = 0;
        // Why the write that ended last failed, as an error number, or 0.
        int error = 0;
    };

    // `ended` runs on the writer's thread after every write, before `await` learns that the write has ended. It must
    // not wait for the writer, nor for the thread that hands over.
    StoreWriter(std::unique_ptr<StoreFolder> folder, std::function<void()> ended);
    // Writes what has been handed over, then ends the thread and gives the folder up.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Answers the number of the hand-over.
    std::uint64_t handOver(std::string bytes);
    Outcome outcome() const;
    // Waits until every hand-over so far has been written, or has failed to be.
    Outcome await() const;
    // A process forked from the one that made the writer has no thread to write: it must let the writer go without
    // waiting for it or ending it (see `Store::keepInMemory`).
    bool isInThisProcess() const;
    std::string savedFile() const;

private:
    void run();

    const std::unique_ptr<StoreFolder> m_folder;
    const std::function<void()> m_ended;
    const int m_process;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::uint64_t m_handed = 0;
    std::optional<std::string> m_waiting;
    bool m_writing = false;
    bool m_ending = false;
    Outcome m_outcome;
    std::thread m_thread;
};

}  // namespace engine
