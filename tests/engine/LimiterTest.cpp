#include "engine/audio/Limiter.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/audio/Voices.h"

using namespace engine;

namespace {

constexpr int kRate = 44100;
constexpr int kBuffer = 1024;
constexpr std::int32_t kFullScale = 32767;

// One side of a frame, by its number; both sides get the same unless a test says otherwise.
using Wave = std::function<std::int32_t(int frame, int side)>;

Wave sine(double amplitude, double hertz) {
    return [=](int frame, int) {
        return static_cast<std::int32_t>(
            std::lround(amplitude * std::sin(2 * std::numbers::pi * hertz * frame / kRate)));
    };
}

Wave level(std::int32_t value) {
    return [=](int, int) { return value; };
}

// A whole run through the limiter, buffer by buffer, as the sound card feeds it.
struct Limited {
    std::vector<std::int32_t> in;
    std::vector<std::int16_t> out;

    std::int32_t x(std::size_t frame) const { return in[2 * frame]; }
    std::int32_t y(std::size_t frame) const { return out[2 * frame]; }
};

Limited limit(const Wave& wave, int frames, int buffer = kBuffer) {
    Limited run;
    for (int frame = 0; frame < frames; ++frame) {
        for (int side = 0; side < 2; ++side) run.in.push_back(wave(frame, side));
    }
    run.out.resize(run.in.size());
    Limiter limiter(kRate);
    for (std::size_t at = 0; at < run.in.size(); at += 2 * buffer) {
        const std::size_t size = std::min<std::size_t>(2 * buffer, run.in.size() - at);
        limiter.apply(std::span(run.in).subspan(at, size), std::span(run.out).subspan(at, size));
    }
    return run;
}

std::int32_t peakOf(const std::vector<std::int16_t>& samples) {
    std::int32_t peak = 0;
    for (const std::int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<std::int32_t>(sample)));
    return peak;
}

// The factor by which the gain may fall from one frame to the next.
const double kFall = std::pow(10, -Limiter::kFallDecibelsPerSecond / 20 / kRate);

TEST(Limiter, LeavesEverySampleUpToTheCeilingAsItIs) {
    const std::vector<std::pair<const char*, Wave>> waves{
        {"silence", level(0)},
        {"a sine that touches the ceiling", sine(Limiter::kCeiling, 440)},
        {"both sides at the ceiling, opposed",
         [](int, int side) { return side ? -Limiter::kCeiling : Limiter::kCeiling; }},
        {"chords just below it",
         [](int frame, int side) {
             return sine(12000, 220)(frame, side) + sine(9000, 330 + side)(frame, side) + sine(8000, 1760)(frame, side);
         }},
    };
    for (const auto& [name, wave] : waves) {
        // An odd buffer, so that its ends fall anywhere in the wave.
        const Limited run = limit(wave, kRate, 1000 + 3);
        EXPECT_TRUE(std::ranges::equal(run.in, run.out)) << name;
    }
}

// Every voice at full scale and in phase, over music at full scale: 33 times what 16 bits hold.
TEST(Limiter, EveryVoiceAtFullScaleStaysWithinTheCeilingAndKeepsItsShape) {
    constexpr int kQuiet = 2 * kBuffer;
    constexpr int kLoud = kRate / 2;
    constexpr int kSettled = kRate / 50;
    const Wave quiet = sine(kFullScale / 2, 110);
    const Wave loud = sine((Audio::kVoices + 1) * kFullScale, 110);
    const Limited run =
        limit([&](int frame, int side) { return (frame < kQuiet ? quiet : loud)(frame, side); }, kQuiet + kLoud);

    EXPECT_EQ(peakOf(run.out), Limiter::kCeiling);
    int atTheCeiling = 0;
    for (std::size_t frame = 1; frame < run.out.size() / 2; ++frame) {
        // It turns the wave down and bends it, but adds no step that the sound did not have, beyond the gain's fall.
        const double ownStep = std::abs(run.x(frame) - run.x(frame - 1));
        const double step = std::abs(run.y(frame) - run.y(frame - 1));
        ASSERT_LE(step, ownStep + (1 - kFall) * Limiter::kCeiling + 1) << frame;
        if (frame > kQuiet + kSettled) atTheCeiling += std::abs(run.y(frame)) == Limiter::kCeiling;
    }
    // Clipped, the wave would sit at the ceiling for most of each cycle; turned down, for a sample a crest at most.
    EXPECT_LE(atTheCeiling, 2 * 110 * (kLoud - kSettled) / kRate);
}

// A loud moment in the middle of a buffer, and the quiet that follows it.
TEST(Limiter, FallsAheadOfAPeakAndRisesBackToExactlyWhatCameIn) {
    constexpr std::int32_t kQuiet = 10000;
    constexpr std::int32_t kLoud = 2 * Limiter::kCeiling;
    constexpr int kPeakAt = kBuffer / 2;
    constexpr int kPeakFrames = 100;
    const Limited run =
        limit([](int frame, int) { return frame >= kPeakAt && frame < kPeakAt + kPeakFrames ? kLoud : kQuiet; }, kRate);

    // The gain is down by the time that the peak comes, and got there at the speed it may fall.
    EXPECT_EQ(run.y(0), kQuiet);
    EXPECT_NEAR(run.y(kPeakAt - 1), kQuiet / 2 / kFall, 1);
    EXPECT_NEAR(run.y(kPeakAt), Limiter::kCeiling, 1);
    for (int frame = 1; frame < kPeakAt; ++frame) ASSERT_GE(run.y(frame), run.y(frame - 1) * kFall - 1) << frame;

    // It holds, so that it does not follow the wave, and then rises at its own speed back to 1.
    const int held = kPeakAt + kPeakFrames + static_cast<int>(Limiter::kHoldSeconds * kRate) - 10;
    EXPECT_EQ(run.y(held), kQuiet / 2);
    const double riseSeconds = 6.02 / Limiter::kRiseDecibelsPerSecond;
    const int restored = held + static_cast<int>((riseSeconds + 0.01) * kRate);
    EXPECT_LT(run.y(restored - static_cast<int>(0.02 * kRate)), kQuiet);
    for (int frame = restored; frame < kRate; ++frame) ASSERT_EQ(run.y(frame), kQuiet) << frame;
}

TEST(Voices, PlayAtTheirVolumesLoopAndHoldTheirPlaceWhilePaused) {
    constexpr int kFade = 8;
    const std::vector<std::int16_t> sound{1000, -1000, 2000, -2000, 3001, -3001};
    Voices voices(kFade);
    voices.play(0, sound, false, 1);
    voices.play(1, sound, true, 0.5);
    voices.play(2, sound, false, 0.25);
    voices.setPaused(2, true);

    // The quarter waits; the half loops, rising from silence as a loop does, and rounds its halves toward zero.
    std::vector<std::int32_t> mix(2 * 4);
    voices.mixInto(mix.data(), 4);
    EXPECT_THAT(mix, testing::ElementsAre(1062, -1062, 2250, -2250, 3563, -3563, 250, -250));
    EXPECT_FALSE(voices.isSounding(0));
    EXPECT_TRUE(voices.isSounding(2));

    voices.setPaused(2, false);
    voices.stop(1);
    for (int buffer = 0; buffer < 3; ++buffer) {
        mix.assign(mix.size(), 0);
        voices.mixInto(mix.data(), 4);
    }
    EXPECT_FALSE(voices.isSounding(1)) << "it has faded out";
    EXPECT_FALSE(voices.isSounding(2));
    EXPECT_THAT(mix, testing::Each(0));

    // A paused voice that is stopped is silent already, and free at once.
    voices.play(3, sound, true, 1);
    voices.setPaused(3, true);
    voices.stop(3);
    EXPECT_FALSE(voices.isSounding(3));
}

}  // namespace
