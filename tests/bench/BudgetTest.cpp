#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <new>
#include <thread>

#include "engine/core/Heap.h"
#include "engine/core/Log.h"
#include "engine/render/Offscreen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/storage/StoreFolder.h"
#include "tools/dev/bench/Meter.h"
#include "tools/dev/bench/Scenes.h"

using namespace engine;

namespace {

thread_local long g_allocations = 0;

// What a frame may cost, in counts that are the same on every machine.
class BudgetTest : public testing::TestWithParam<const char*> {
protected:
    // A game offline, with an offscreen window to draw into.
    void prepareOffline() {
        GameOptions options;
        options.online.offline = true;
        ASSERT_EQ(game.prepare(options, 1), Problem());
        ASSERT_NE(offscreenRenderer(windowSize()), nullptr);
    }

    // Plays the benchmark's scene of that name.
    void play(std::string_view name) {
        const BenchScene scene = findBenchScene(name).value();
        ASSERT_NO_FATAL_FAILURE(prepareOffline());
        Meter meter(game, *offscreenRenderer(windowSize()), 0);
        ASSERT_EQ(launchToMap(game, scene.progress), Problem());
        ASSERT_EQ(scene.open(game), Problem());
        ASSERT_EQ(scene.approach(game), Problem());
        meter.take();
        ASSERT_EQ(scene.play(game), Problem());
        readings = meter.take();
        EXPECT_EQ(log::errorCount(), 0);
    }

    // Particles come and go and timers fire even on a screen at rest, but most frames are like the one before.
    void expectSteadyFramesToAllocateNothing() {
        constexpr int kFrames = 120;
        Recorder recorder(*offscreenRenderer(windowSize()));
        setRenderer(&recorder);
        game.wait(5);
        int allocating = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            const long before = g_allocations;
            director().tick();
            director().draw();
            allocating += g_allocations > before;
        }
        setRenderer(nullptr);
        EXPECT_LE(allocating, kFrames / 10);
    }

    Simulation game;
    Readings readings;
};

TEST_P(BudgetTest, ALevelInMidPlay) {
    ASSERT_NO_FATAL_FAILURE(play(GetParam()));
    EXPECT_LE(readings.drawCalls, 40);
    expectSteadyFramesToAllocateNothing();
}

INSTANTIATE_TEST_SUITE_P(Heaviest, BudgetTest,
                         testing::Values("level-325", "level-191", "level-204", "level-217", "level-147"));

TEST_F(BudgetTest, AScrollOverTheWholeMap) {
    ASSERT_NO_FATAL_FAILURE(play("map"));
    EXPECT_LE(readings.drawCalls, 60);
    EXPECT_GT(readings.mapTiles, 0);
    EXPECT_LE(readings.mapTiles, 20);
    expectSteadyFramesToAllocateNothing();
}

// On a slow disk, which the test's disk stands for, the bonus of a win saves as it grows, and none of its saves waits
// on the game's thread.
TEST_F(BudgetTest, NoSaveOfAGrowingWinWaitsOnTheGamesThread) {
    std::mutex mutex;
    int onGameThread = 0, elsewhere = 0;
    StoreFolder::setBeforeSync([&, game = std::this_thread::get_id()] {
        const std::lock_guard lock(mutex);
        ++(std::this_thread::get_id() == game ? onGameThread : elsewhere);
    });
    play("win");
    game.tick();
    StoreFolder::setBeforeSync({});
    EXPECT_EQ(onGameThread, 0);
    EXPECT_GT(elsewhere, 0);
}

// The room made for the readings ahead of a stretch is the bench's, and must be counted whole to be left out of the
// game's memory, however little of it the stretch has filled.
TEST_F(BudgetTest, TheRoomMadeForReadingsIsCountedAsTheBenchs) {
    constexpr std::size_t kTicks = 1 << 16;
    constexpr double kRoomMegabytes = 2.0 * kTicks * sizeof(double) / (1 << 20);
    ASSERT_NO_FATAL_FAILURE(prepareOffline());
    Meter meter(game, *offscreenRenderer(windowSize()), 0);
    meter.makeRoom(kTicks);
    game.wait(1);
    const Readings readings = meter.take();
    EXPECT_FALSE(readings.ticks.empty());
    EXPECT_GE(recordMegabytes(readings), kRoomMegabytes);
    EXPECT_LT(recordMegabytes(readings), 2 * kRoomMegabytes);
}

// A tick that becomes pixels is drawn twice, once for the record, but the game draws it once: it is one frame of the
// two that giving back waits for.
TEST_F(BudgetTest, APaintedTickIsOneFrameOfTheWaitToGiveBack) {
    ASSERT_NO_FATAL_FAILURE(prepareOffline());
    Meter meter(game, *offscreenRenderer(windowSize()), 1);
    heap::giveBackSoon();
    game.tick();
    EXPECT_TRUE(heap::isGivingBackDue()) << "one tick gave back";
    game.tick();
    EXPECT_FALSE(heap::isGivingBackDue());
}

// The way into a scene through the curtain is measured as the window runs it, on the clock: the cloth's closing time
// alone is 1.2 s, and the new scene shows only after the cloth has begun to rise.
TEST_F(BudgetTest, AChangeOfSceneThroughTheCurtainIsMeasuredOnTheClock) {
    const BenchScene scene = findBenchScene("map").value();
    ASSERT_NO_FATAL_FAILURE(prepareOffline());
    Meter meter(game, *offscreenRenderer(windowSize()), 0);
    ASSERT_EQ(launchToMap(game, scene.progress), Problem());
    meter.beginPaced();
    ASSERT_EQ(scene.open(game), Problem());
    const Change change = meter.endPaced();
    EXPECT_GT(change.shut, 0);
    EXPECT_GT(change.change, 1200 + change.shut);
}

}  // namespace

// The sanitizers have an allocator of their own, which must stay in charge.
#ifndef __SANITIZE_ADDRESS__
void* operator new(std::size_t size) {
    ++g_allocations;
    return std::malloc(size);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#endif
