#include "engine/core/Clock.h"

#include <atomic>
#include <chrono>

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
    g_microseconds = milliseconds * 1000;
    g_simulated = true;
}

void advance(double seconds) {
    g_microseconds += static_cast<std::int64_t>(seconds * 1e6 + 0.5);
}

}  // namespace engine::clock
