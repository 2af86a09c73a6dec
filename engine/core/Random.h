#pragma once

// The one generator behind all of the game's randomness: the same seed and the same input give the same run.
// Decoration that must not disturb a replay, such as particles, keeps a generator of its own.
namespace engine::random {

// Seeds the generator, unless a seed has been pinned.
void seed(long value);

// Seeds the generator and makes later calls of `seed` do nothing. For replays and tests.
void pinSeed(long value);

// The next number of the lrand48 sequence, from 0 to 2^31 - 1.
long next();

// `next()` modulo `count`, which must be positive.
inline int below(auto count) {
    return static_cast<int>(next() % static_cast<long>(count));
}

}  // namespace engine::random
