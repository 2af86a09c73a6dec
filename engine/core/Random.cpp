#include "engine/core/Random.h"

#include <cstdlib>

namespace engine::random {
namespace {

// The generator's state is our own, so that no library can draw from it behind the game's back.
drand48_data g_state{};
bool g_pinned = false;

}  // namespace

void seed(long value) {
    if (!g_pinned) srand48_r(value, &g_state);
}

void pinSeed(long value) {
    srand48_r(value, &g_state);
    g_pinned = true;
}

long next() {
    long value = 0;
    lrand48_r(&g_state, &value);
    return value;
}

}  // namespace engine::random
