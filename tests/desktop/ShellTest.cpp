/*
 * Checks how the time between frames becomes game ticks, and which window sizes the command line
 * accepts.
 */
#include <gtest/gtest.h>

#include "desktop/shell/GameOptions.h"
#include "desktop/shell/Pacer.h"

namespace {

TEST(Pacer, EveryDisplayGetsSixtyTicksASecond) {
    for (const int hertz : {30, 50, 60, 75, 144}) {
        Pacer pacer;
        int ticks = 0;
        // Ten seconds of frames: about two ticks each at 30 Hz, and often none at 144 Hz.
        for (int frame = 0; frame < 10 * hertz; ++frame) ticks += pacer.ticksFor(1.0 / hertz);
        EXPECT_EQ(ticks, 600) << hertz;
    }
}

TEST(Pacer, JitterAndStallsGiveOneTickAFrame) {
    Pacer pacer;
    // The stall of 2 s is dropped, not made up with 120 ticks.
    for (const double seconds : {0.015, 0.0183, 0.0145, 0.019, 2.0, 0.0167}) EXPECT_EQ(pacer.ticksFor(seconds), 1);
}

TEST(Pacer, ASlowMachineKeepsUp) {
    Pacer pacer;
    int ticks = 0;
    for (int frame = 0; frame < 110; ++frame) ticks += pacer.ticksFor(1.0 / 11);
    // Ten seconds again, so over nine tenths of full speed.
    EXPECT_GT(ticks, 540);
}

TEST(GameOptions, OnlySoundPortraitSizesAreRead) {
    EXPECT_EQ(parseSize("768x1024"), engine::Size(768, 1024));
    for (const char* bad :
         {"", "720", "720x", "x1280", "720x1280p", "1280x720", "0x0", "-720x1280", "720x99999999999"}) {
        EXPECT_FALSE(parseSize(bad)) << bad;
    }
}

}  // namespace
