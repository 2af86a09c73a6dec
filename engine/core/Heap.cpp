#include "engine/core/Heap.h"

#include <malloc.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::heap {
namespace {

using namespace std::chrono_literals;

// Long enough for a few frames, short enough that a player never sees the memory that is waiting.
constexpr auto kSettleTime = 250ms;

using Clock = std::chrono::steady_clock;

// Hands the free pages back while the game goes on. The allocator's lock is held meanwhile, for up to a few tens of
// milliseconds on a large heap, which a steady frame does not notice, as it allocates nothing; a frame that builds or
// uploads a picture would wait for it, so the work begins only once a moment has passed without asks or loads.
class Trimmer {
public:
    void ask() {
        putOff();
        const std::lock_guard lock(m_mutex);
        m_asked = true;
        m_changed.notify_all();
    }

    // Takes no lock and allocates nothing: a frame may call it.
    void putOff() { m_lastBusy.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed); }

    void await() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_asked && !m_trimming; });
    }

private:
    void work(const std::stop_token& stop) {
        std::unique_lock lock(m_mutex);
        while (m_changed.wait(lock, stop, [this] { return m_asked; })) {
            m_trimming = true;
            lock.unlock();
            awaitQuiet();
            lock.lock();
            m_asked = false;
            lock.unlock();
            giveBackNow();
            lock.lock();
            m_trimming = false;
            m_changed.notify_all();
        }
    }

    void awaitQuiet() const {
        for (;;) {
            const Clock::time_point due =
                Clock::time_point(Clock::duration(m_lastBusy.load(std::memory_order_relaxed))) + kSettleTime;
            if (Clock::now() >= due) return;
            std::this_thread::sleep_until(due);
        }
    }

    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    bool m_asked = false;
    bool m_trimming = false;
    std::atomic<Clock::rep> m_lastBusy = 0;
    std::jthread m_worker{[this](const std::stop_token& stop) { work(stop); }};
};

std::atomic<Trimmer*> g_trimmer = nullptr;
// Kept where a leak check still finds them.
std::vector<Trimmer*> g_leftBehind;

// A forked copy of the game has no trimming thread, and its lock may have been taken at the fork: it makes one anew.
void leaveTrimmerBehind() {
    if (Trimmer* old = g_trimmer.exchange(nullptr)) g_leftBehind.push_back(old);
}

Trimmer& trimmer() {
    [[maybe_unused]] static const int once = pthread_atfork(nullptr, nullptr, leaveTrimmerBehind);
    Trimmer* current = g_trimmer.load();
    if (current) return *current;
    auto made = std::make_unique<Trimmer>();
    return g_trimmer.compare_exchange_strong(current, made.get()) ? *made.release() : *current;
}

}  // namespace

void keepLargeBlocks() {
    constexpr int kMegabyte = 1 << 20;
    // One heap for all threads, so that what the loader frees serves the game's thread and the driver.
    mallopt(M_ARENA_MAX, 1);
    // Only what is larger than any picture gets pages of its own, which go back as it is freed.
    mallopt(M_MMAP_THRESHOLD, 32 * kMegabyte);
    // The free end of the heap goes back only when it is large; the rest goes back through `giveBackSoon`.
    mallopt(M_TRIM_THRESHOLD, 64 * kMegabyte);
}

void giveBackSoon() {
    trimmer().ask();
}

void putOffGivingBack() {
    trimmer().putOff();
}

void awaitGivingBack() {
    trimmer().await();
}

void giveBackNow() {
    malloc_trim(0);
}

std::size_t bytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

}  // namespace engine::heap
