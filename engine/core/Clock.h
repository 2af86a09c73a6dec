#pragma once

#include <cstdint>

// The wall clock. It may be read from any thread.
namespace engine::clock {

// Time since the start of 1970, UTC.
std::int64_t nowMilliseconds();
inline std::int64_t nowSeconds() {
    return nowMilliseconds() / 1000;
}

// Sets the clock and stops it: from now on it moves only by `advance`, which the director calls on every tick.
void simulateFrom(std::int64_t milliseconds);

// Moves a simulated clock; the real one ignores it.
void advance(double seconds);

}  // namespace engine::clock
