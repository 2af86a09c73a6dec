#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/Files.h"
#include "engine/core/Heap.h"
#include "engine/render/Offscreen.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

constexpr int kWidth = 2048, kHeight = 1536;
constexpr double kPictureBytes = kWidth * kHeight * 4.0;
constexpr int kFramesForTheDriver = 10;

double residentBytes() {
    double allPages = 0, residentPages = 0;
    std::ifstream("/proc/self/statm") >> allPages >> residentPages;
    return residentPages * getpagesize();
}

// With the game's allocator, which keeps large blocks: a picture for a large screen passes through several copies of
// its pixels, and the allocator would keep each as it is freed. A small picture is always on the screen, as in the
// game, so that the driver lets go of a texture once it is dropped.
class HeapTest : public EngineTest {
protected:
    HeapTest() {
        heap::keepLargeBlocks();
        Image::blank(kWidth, kHeight).savePng(folder.path() / "large.png");
        Image::blank(4, 4).savePng(folder.path() / "small.png");
        files::setRoot(folder.path());
        offscreenRenderer(windowSize());
        scene.addChild(Sprite::create("small.png"));
        drawAndSettle();
    }

    // Drops what nothing shows, draws a frame and waits for what was freed to be given back. As in the game, a texture
    // goes at the end of a tick and the driver lets go of its copy at the next frame.
    void drawAndSettle() {
        tick();
        textures().releaseUnused();
        tick();
        screenshot();
        heap::awaitGivingBack();
    }

    TempFolder folder;
    Scene& scene = show();
};

TEST_F(HeapTest, ALargePictureHoldsItsPixelsOnceWhileShownAndNoneOnceDropped) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers bring an allocator of their own";
#endif
    const double before = residentBytes();
    Ref<Sprite> large = Sprite::create("large.png");
    scene.addChild(large);
    drawAndSettle();
    const double shown = residentBytes() - before;
    EXPECT_GT(shown, kPictureBytes * 0.9);
    EXPECT_LT(shown, kPictureBytes * 1.5) << "the decoded copies are kept";

    // The driver lets go of its copy in its own time, which on a loaded machine can be a few frames later.
    std::exchange(large, nullptr)->removeFromParent();
    const auto kept = [&] { return residentBytes() - before; };
    for (int frame = 0; frame < kFramesForTheDriver && kept() >= kPictureBytes * 0.25; ++frame) drawAndSettle();
    EXPECT_EQ(textures().find("large.png"), nullptr);
    EXPECT_LT(kept(), kPictureBytes * 0.25) << "the texture's memory is kept";
}

// Giving back holds the allocator's lock, which would stall the upload of a picture on the game's thread.
TEST(Heap, GivingBackWaitsWhilePicturesAreOnTheirWay) {
    using namespace std::chrono_literals;
    constexpr auto kLoading = 600ms, kSettle = 250ms, kStep = 50ms;
    heap::awaitGivingBack();
    const auto start = std::chrono::steady_clock::now();
    heap::giveBackSoon();
    std::thread loads([&] {
        while (std::chrono::steady_clock::now() - start < kLoading) {
            heap::putOffGivingBack();
            std::this_thread::sleep_for(kStep);
        }
    });
    heap::awaitGivingBack();
    EXPECT_GE(std::chrono::steady_clock::now() - start, kLoading - kStep + kSettle) << "it did not wait for the loads";
    loads.join();
}

// The bot plays on in forked copies of a running game.
TEST(Heap, AForkedCopyOfTheGameStillGivesBack) {
    heap::giveBackSoon();
    heap::awaitGivingBack();
    const pid_t copy = fork();
    if (copy == 0) {
        alarm(10);
        heap::giveBackSoon();
        heap::awaitGivingBack();
        _exit(0);
    }
    int status = -1;
    ASSERT_EQ(waitpid(copy, &status, 0), copy);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the copy waits for ever";
    heap::awaitGivingBack();
}

}  // namespace
