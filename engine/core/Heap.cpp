#include "engine/core/Heap.h"

#include <malloc.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::heap {
namespace {

// The first frame lets the driver free what it let go of; the second is drawn with the memory in place.
constexpr int kFramesToWait = 2;
constexpr int kNotAsked = -1;

// Only the game's thread asks and draws.
int g_framesToWait = kNotAsked;
unsigned g_framesDrawn = 0;

void giveBackHere() {
    malloc_trim(0);
}

// Gives back on a thread of its own, so that the frame in which it is due does not wait for it. It holds the
// allocator's lock meanwhile, which stops only what allocates: a steady frame allocates nothing.
class Trimmer {
public:
    void ask() {
        const std::lock_guard lock(m_mutex);
        m_asked = true;
        m_changed.notify_all();
    }

    void await() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_asked && !m_trimming; });
    }

private:
    void work(const std::stop_token& stop) {
        std::unique_lock lock(m_mutex);
        while (m_changed.wait(lock, stop, [this] { return m_asked; })) {
            m_asked = false;
            m_trimming = true;
            lock.unlock();
            giveBackHere();
            lock.lock();
            m_trimming = false;
            m_changed.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    bool m_asked = false;
    bool m_trimming = false;
    std::jthread m_worker{[this](const std::stop_token& stop) { work(stop); }};
};

// A forked copy of the game, such as the bot's, has none of its parent's threads, and may have copied the lock taken:
// it makes a trimmer of its own. The old one is kept where a leak check finds it.
Trimmer& trimmer() {
    static std::vector<Trimmer*> made;
    static pid_t owner = 0;
    if (made.empty() || owner != getpid()) {
        made.push_back(new Trimmer);
        owner = getpid();
    }
    return *made.back();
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
    g_framesToWait = kFramesToWait;
}

void frameDrawn(bool picturesOnTheirWay) {
    ++g_framesDrawn;
    if (g_framesToWait == kNotAsked) return;
    if (picturesOnTheirWay) {
        g_framesToWait = kFramesToWait;
        return;
    }
    if (--g_framesToWait > 0) return;
    g_framesToWait = kNotAsked;
    trimmer().ask();
}

bool isGivingBackDue() {
    return g_framesToWait != kNotAsked;
}

void awaitGivingBack() {
    trimmer().await();
}

unsigned framesDrawn() {
    return g_framesDrawn;
}

void giveBackNow() {
    g_framesToWait = kNotAsked;
    giveBackHere();
}

std::size_t bytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

}  // namespace engine::heap
