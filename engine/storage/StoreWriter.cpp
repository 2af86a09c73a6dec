/*
 * Passes encoded values from callers to one worker thread through a single waiting slot. handOver
 * fills the slot; run empties it into StoreFolder::save and records the outcome, all under
 * m_mutex. The destructor lets a waiting hand-over be written before it joins the thread.
 */
#include "engine/storage/StoreWriter.h"

#include <unistd.h>

#include <utility>

#include "engine/storage/StoreFolder.h"

namespace engine {

StoreWriter::StoreWriter(std::unique_ptr<StoreFolder> folder, std::function<void()> ended)
    : m_folder(std::move(folder)), m_ended(std::move(ended)), m_process(getpid()), m_thread([this] { run(); }) {}

StoreWriter::~StoreWriter() {
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

std::uint64_t StoreWriter::handOver(std::string bytes) {
    std::uint64_t number = 0;
    {
        const std::lock_guard lock(m_mutex);
        m_waiting = std::move(bytes);
        number = ++m_handed;
    }
    // The writer and the callers in await sleep on the same condition, so waking just one could
    // wake the wrong one.
    m_changed.notify_all();
    return number;
}

StoreWriter::Outcome StoreWriter::outcome() const {
    const std::lock_guard lock(m_mutex);
    return m_outcome;
}

StoreWriter::Outcome StoreWriter::await() const {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_waiting && !m_writing; });
    return m_outcome;
}

bool StoreWriter::isInThisProcess() const {
    return getpid() == m_process;
}

std::string StoreWriter::savedFile() const {
    return m_folder->savedFile();
}

void StoreWriter::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_waiting || m_ending; });
        if (!m_waiting) return;
        const std::string bytes = *std::exchange(m_waiting, std::nullopt);
        // Read under the same lock as the slot, so it numbers these very bytes: if 2 and 3 arrive
        // during write 1, the next write is 3.
        const std::uint64_t number = m_handed;
        m_writing = true;
        lock.unlock();
        const int error = m_folder->save(bytes);
        // Held through m_ended, which therefore must not call handOver, outcome or await: each
        // takes this mutex.
        lock.lock();
        m_outcome.ended = number;
        if (error == 0) m_outcome.stored = number;
        m_outcome.error = error;
        // Posted before the write counts as ended, so that whoever has waited for it hears of it at its next tick.
        m_ended();
        m_writing = false;
        m_changed.notify_all();
    }
}

}  // namespace engine
