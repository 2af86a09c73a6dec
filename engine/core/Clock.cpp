/*
 * Gives the system's time until `simulateFrom` switches to a counter of microseconds, which
 * `advance` then moves.
 */
#include "engine/core/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace engine::clock {
namespace {

std::atomic<bool> g_simulated = false;
std::atomic<std::int64_t> g_microseconds = 0;

}  // namespace

std::int64_t nowMilliseconds() {
    if (g_simulated) return g_microseconds / 1000;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void simulateFrom(std::int64_t milliseconds) {
    // The time is set before the flag, so that a thread that sees the flag never reads an older
    // count.
    g_microseconds = milliseconds * 1000;
    g_simulated = true;
}

void advance(double seconds) {
    // Microseconds keep short ticks from losing much: a sixtieth of a second adds 16667.
    g_microseconds += std::llround(seconds * 1e6);
}

}  // namespace engine::clock
