#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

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
// Far more than giving back waits for.
constexpr int kMostFrames = 10;

double residentBytes() {
    double allPages = 0, residentPages = 0;
    std::ifstream("/proc/self/statm") >> allPages >> residentPages;
    return residentPages * getpagesize();
}

// What the heap holds for the game: the blocks in use, and the pages of free blocks that the allocator keeps, which
// are what giving back once more takes off. Neither counts what the driver maps for itself, such as its compiled
// shaders, which a new machine builds on the first frames. The test gives back itself, not through the game's own
// giving back, which is what is measured.
struct Held {
    double inUse = 0;
    double kept = 0;
};

Held heldNow() {
    heap::awaitGivingBack();
    const double resident = residentBytes();
    malloc_trim(0);
    return {static_cast<double>(heap::bytesInUse()), resident - residentBytes()};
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
        settle();
        before = heldNow();
    }

    // Drops what nothing shows and asks to give back, as the game does where no one sees it, then ticks and draws until
    // that is done, as the game goes on. A dropped texture goes at the end of a tick, and the driver lets go of its
    // copy at the next frame.
    void settle() {
        tick();
        textures().releaseUnused();
        heap::giveBackSoon();
        for (int frame = 0; frame < kMostFrames && heap::isGivingBackDue(); ++frame) {
            tick();
            director().draw();
            awaitOffscreenFrame();
        }
        EXPECT_FALSE(heap::isGivingBackDue()) << "giving back waits for ever";
        heap::awaitGivingBack();
    }

    TempFolder folder;
    Scene& scene = show();
    Held before;
};

TEST_F(HeapTest, ALargePictureHoldsItsPixelsOnceWhileShownAndNoneOnceDropped) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers bring an allocator of their own";
#endif
    Ref<Sprite> large = Sprite::create("large.png");
    scene.addChild(large);
    settle();
    const Held shown = heldNow();
    EXPECT_GT(shown.inUse - before.inUse, kPictureBytes * 0.9) << "the driver holds no copy";
    EXPECT_LT(shown.inUse - before.inUse, kPictureBytes * 1.5) << "the decoded copies are held";
    EXPECT_LT(shown.kept, kPictureBytes * 0.25) << "the decoded copies are kept";

    std::exchange(large, nullptr)->removeFromParent();
    settle();
    const Held dropped = heldNow();
    EXPECT_EQ(textures().find("large.png"), nullptr);
    EXPECT_LT(dropped.inUse - before.inUse, kPictureBytes * 0.25) << "the texture's memory is held";
    EXPECT_LT(dropped.kept, kPictureBytes * 0.25) << "the texture's memory is kept";
}

// Giving back holds the allocator's lock, which would stall the upload of a picture on the game's thread, and the
// decoded copies are freed only once they are uploaded.
TEST(Heap, GivingBackWaitsTwoFramesWithNoPictureOnItsWay) {
    heap::giveBackSoon();
    heap::frameDrawn(false);
    heap::frameDrawn(true);
    heap::frameDrawn(false);
    EXPECT_TRUE(heap::isGivingBackDue()) << "it gave back while pictures were on their way";
    heap::frameDrawn(false);
    EXPECT_FALSE(heap::isGivingBackDue());
    heap::frameDrawn(false);
    EXPECT_FALSE(heap::isGivingBackDue()) << "one ask gave back twice";
}

// The bot plays on in forked copies of a running game.
TEST(Heap, AForkedCopyOfTheGameStillGivesBack) {
    heap::giveBackSoon();
    const pid_t copy = fork();
    if (copy == 0) {
        alarm(10);
        for (int frame = 0; frame < 2; ++frame) heap::frameDrawn(false);
        _exit(heap::isGivingBackDue() ? 1 : 0);
    }
    int status = -1;
    ASSERT_EQ(waitpid(copy, &status, 0), copy);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the copy does not give back";
}

}  // namespace
