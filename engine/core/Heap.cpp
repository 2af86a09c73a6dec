#include "engine/core/Heap.h"

#include <malloc.h>

namespace engine::heap {
namespace {

// The first frame lets the driver free what it let go of; the second is drawn with the memory in place.
constexpr int kFramesToWait = 2;
constexpr int kNotAsked = -1;

// Only the game's thread asks and draws.
int g_framesToWait = kNotAsked;
unsigned g_framesDrawn = 0;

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
    giveBackNow();
}

bool isGivingBackDue() {
    return g_framesToWait != kNotAsked;
}

unsigned framesDrawn() {
    return g_framesDrawn;
}

void giveBackNow() {
    malloc_trim(0);
}

std::size_t bytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

}  // namespace engine::heap
