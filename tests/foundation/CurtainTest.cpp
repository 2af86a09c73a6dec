#include <malloc.h>
#include <unistd.h>

#include <fstream>

#include "Classes/foundation/bridges/HostMethods.h"
#include "Classes/foundation/widgets/LoadingTransition.h"
#include "Classes/levels/LevelsFactory.h"
#include "engine/core/Heap.h"
#include "engine/render/Canvas.h"
#include "engine/render/Offscreen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Capture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

double residentBytes() {
    double allPages = 0, residentPages = 0;
    std::ifstream("/proc/self/statm") >> allPages >> residentPages;
    return residentPages * getpagesize();
}

class CurtainTest : public GameTest {
protected:
    // A screen that shows `picture`, if any, once it is built.
    struct Screen : Node {
        int builds = 0;
        std::string picture;
        // Loaded, and not shown.
        std::vector<std::string> hidden;
        void setScene() override {
            ++builds;
            if (!picture.empty()) addChild(Sprite::create(picture));
            for (const std::string& file : hidden) {
                const auto sprite = Sprite::create(file);
                sprite->setVisible(false);
                addChild(sprite);
            }
        }
    };

    Ref<LoadingTransition> drawCurtain(int level, bool showAd, Node* behind = nullptr, std::string picture = {}) {
        LevelsFactory::getInstance()->SetCurrentLevel(level);
        show(behind);
        m_screen = make<Screen>();
        m_screen->picture = std::move(picture);
        auto curtain = LoadingTransition::create(0.3f, Scene::create(m_screen), showAd);
        director().replaceScene(curtain);
        tick();
        return curtain;
    }

    bool arrived() const { return director().runningContent<Screen>() == m_screen; }

    Ref<Screen> m_screen;
};

TEST_F(CurtainTest, BuildsTheSceneBehindTheShutCurtainAndCallsBackOnceItRuns) {
    const auto curtain = drawCurtain(5, false);
    int callbacks = 0;
    curtain->SetCallback([&] { callbacks += arrived() ? 1 : 100; });
    curtain->SetCallback({});
    const Rect screen({}, windowSize());
    const auto piecesInView = [&] {
        return std::count_if(curtain->children().begin() + 1, curtain->children().end(),
                             [&](Node* piece) { return piece->boundingBox().intersects(screen); });
    };
    EXPECT_EQ(piecesInView(), 0);

    wait(1.1f);
    EXPECT_EQ(m_screen->builds, 0);
    EXPECT_EQ(piecesInView(), 5);
    const Rect covered = curtain->children()[1]->boundingBox().clippedTo(screen);
    EXPECT_NEAR(covered.width + covered.height, screen.width + screen.height, 0.01);

    wait(1.2f);
    EXPECT_EQ(m_screen->builds, 1);
    EXPECT_EQ(piecesInView(), 0);
    EXPECT_FALSE(arrived());
    wait(0.2f);
    EXPECT_TRUE(arrived());
    wait(2);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(m_host.count(host_activity::kShowFullScreenAd), 0);
}

// A game that draws gives back what the old scene held behind the cloth: the cloth has risen its first pixel no more
// than a few frames after the new scene was built, and by the time any of the new scene shows below it, the old scene
// and its textures are gone and their memory has gone back.
TEST_F(CurtainTest, GivesBackWhatTheOldSceneHeldBeforeTheNewSceneShows) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers bring an allocator of their own";
#endif
    heap::keepLargeBlocks();
    ASSERT_NE(offscreenRenderer(windowSize()), nullptr);
    const auto curtain = drawCurtain(5, false, Sprite::create("loading_bg.png"));
    const Weak<Scene> behind(curtain->outgoing());
    const Size picture = textures().find("loading_bg.png")->size();
    const double pictureBytes = picture.width * picture.height * 4.0;
    int frames = 0;
    const auto frame = [&] {
        tick();
        director().draw();
        awaitOffscreenFrame();
        ++frames;
    };
    while (m_screen->builds == 0 && frames < 200) frame();
    ASSERT_EQ(m_screen->builds, 1);
    const int built = frames;
    frame();
    EXPECT_EQ(behind.lock(), nullptr) << "the old scene is still there";
    while (!curtain->IsRising() && frames < built + 60) frame();
    EXPECT_LE(frames - built, 8) << "the cloth waits too long";
    while (!curtain->ShowsIncoming() && frames < built + 200) frame();
    EXPECT_EQ(textures().find("loading_bg.png"), nullptr);
    // What giving back once more would take off now, which the curtain should have taken already.
    heap::awaitGivingBack();
    const double resident = residentBytes();
    malloc_trim(0);
    EXPECT_LT(resident - residentBytes(), pictureBytes * 0.25) << "the old scene's memory is kept";
}

// While the cloth comes down, the pictures that a screen of the same kind loaded when it was last built are decoded,
// and once the cloth is down they are handed to the renderer, before the screen is built.
TEST_F(CurtainTest, ThePicturesThatTheScreenLoadedLastTimeAreReadyBeforeItIsBuilt) {
    ASSERT_NE(offscreenRenderer(windowSize()), nullptr);
    constexpr std::string_view kPicture = "loading_bg.png";
    drawCurtain(5, false, nullptr, std::string(kPicture));
    wait(3);
    ASSERT_TRUE(arrived());
    m_screen = nullptr;
    show();
    tick();
    textures().releaseUnused();
    ASSERT_EQ(textures().find(kPicture), nullptr);

    drawCurtain(5, false, nullptr, std::string(kPicture));
    wait(1.0f);
    EXPECT_EQ(m_screen->builds, 0);
    EXPECT_NE(textures().find(kPicture), nullptr) << "nothing was prepared";
    wait(2);
    ASSERT_TRUE(arrived());
    EXPECT_EQ(m_screen->children().size(), 1U);
}

// Hands all on to the renderer below, and counts the pixels of each picture handed to it, frame by frame.
class CountingRenderer : public Renderer {
public:
    explicit CountingRenderer(Renderer& below) : m_below(below) {}

    std::unique_ptr<DeviceTexture> upload(const Image& image) override {
        uploads.back().push_back(image.width * image.height);
        return m_below.upload(image);
    }
    Storage storageOf(Texture& texture) override { return m_below.storageOf(texture); }
    void beginFrame() override { m_below.beginFrame(); }
    float pixelsPerUnit() const override { return m_below.pixelsPerUnit(); }
    void draw(const DrawCall& call) override { m_below.draw(call); }

    // The pixels of each upload, a list for each frame since the last `nextFrame`.
    std::vector<std::vector<int>> uploads{1};
    void nextFrame() { uploads.emplace_back(); }

private:
    Renderer& m_below;
};

// A screen's pictures that it does not show yet, such as those of its effects, go to the renderer as they are decoded,
// one frame's worth at a time, and no frame takes more of them, however far the rise has come: a frame that took them
// all at once, waiting for what was still being decoded, had stood still for over a second on a busy machine.
TEST_F(CurtainTest, ThePicturesThatTheNewSceneDoesNotShowGoToTheRendererAFramesWorthAtATime) {
    Renderer* offscreen = offscreenRenderer(windowSize());
    ASSERT_NE(offscreen, nullptr);
    CountingRenderer counting(*offscreen);
    setRenderer(&counting);
    const std::vector<std::string> hidden = {"BearHappy0.png",   "Combo0.png",        "magictime20.png",
                                             "CottonCandy0.png", "DragonFlying0.png", "SniperSoapLoad0.png"};
    const auto curtain = drawCurtain(5, false);
    m_screen->hidden = hidden;
    const auto frame = [&] {
        counting.nextFrame();
        tick();
        director().draw();
        awaitOffscreenFrame();
    };
    for (int frames = 0; m_screen->builds == 0 && frames < 200; ++frames) frame();
    ASSERT_EQ(m_screen->builds, 1);
    counting.uploads = {{}};
    while (director().isChangingScene()) frame();
    // Once the loader is idle, every one of them is decoded; each later frame hands over one.
    textures().awaitBackgroundLoads();
    for (std::size_t i = 0; i < hidden.size(); ++i) frame();
    setRenderer(offscreen);

    constexpr int kAFramesShare = 100'000;
    int bigOnes = 0;
    for (std::size_t i = 0; i < counting.uploads.size(); ++i) {
        const std::vector<int>& uploads = counting.uploads[i];
        int before = 0;
        for (std::size_t j = 0; j + 1 < uploads.size(); ++j) before += uploads[j];
        EXPECT_LT(before, kAFramesShare) << "frame " << i << " took " << uploads.size() << " pictures";
        bigOnes += static_cast<int>(std::ranges::count_if(uploads, [](int pixels) { return pixels >= kAFramesShare; }));
    }
    EXPECT_EQ(bigOnes, std::ssize(hidden));
}

// The scene behind, and the darkness over it, are drawn only where the opaque part of the cloth leaves them in view,
// and the scene only until the darkness is whole. The sign may hide a little more.
TEST_F(CurtainTest, DrawsNothingThatTheClothHides) {
    ASSERT_NE(offscreenRenderer(windowSize()), nullptr);
    const auto curtain = drawCurtain(5, false, ColorLayer::create({0, 255, 0, 255}));
    Node& darkness = *curtain->children()[0];
    const Node& cloth = *curtain->children()[1];
    const Node& sign = *curtain->children().back();
    Scene& behind = *curtain->outgoing();
    // The pieces of the curtain by themselves, which hide parts of each other.
    const auto piecesAlone = [&] {
        const int opacity = darkness.opacity();
        const bool shown = behind.isVisible();
        darkness.setOpacity(0);
        behind.setVisible(false);
        const float area = drawTree(director().runningScene()).overdraw;
        darkness.setOpacity(opacity);
        behind.setVisible(shown);
        return area;
    };
    const Size window = windowSize();
    for (int step = 0; step < 11; ++step) {
        wait(0.1f);
        const Rect box = cloth.boundingBox();
        // Above its fringe, a twenty-fifth of its height, the cloth is opaque.
        const float open = std::clamp((box.y + box.height / 25) / window.height, 0.0f, 1.0f);
        const bool dark = darkness.opacity() == 255;
        const Rect signBox = sign.boundingBox().clippedTo({{}, window});
        const float signShare = signBox.width * signBox.height / (window.width * window.height);
        const float layers = dark ? 1 : 2;
        const float behindAndDark = drawTree(director().runningScene()).overdraw - piecesAlone();
        EXPECT_LE(behindAndDark, layers * open + 0.01) << step;
        EXPECT_GE(behindAndDark, layers * (open - signShare) - 0.01) << step;
        if (box.y < 2 || box.y > window.height) continue;
        const Image screen = captureScreen();
        const std::uint8_t* below =
            screen.at(static_cast<int>(window.width / 2), screen.height - static_cast<int>(box.y) + 1);
        EXPECT_EQ(below[1] > 0, !dark) << step;
        EXPECT_EQ(below[0] + below[2], 0) << step;
    }
    EXPECT_NEAR(drawTree(director().runningScene()).overdraw, piecesAlone(), 0.01);
}

TEST_F(CurtainTest, WaitsForAnAdFromLevelThreeOnButNotForAHostWithoutAds) {
    drawCurtain(3, true);
    EXPECT_TRUE(waitUntil([this] { return arrived(); }, 2.6f));

    m_host.answer(host_activity::kShowFullScreenAd);
    drawCurtain(2, true);
    EXPECT_TRUE(waitUntil([this] { return arrived(); }, 2.6f));

    drawCurtain(3, true);
    wait(10);
    EXPECT_EQ(m_screen->builds, 0);
    Java_velmora_bubble_ZantoviActivity_callBackAdFinished(nullptr, nullptr);
    EXPECT_TRUE(waitUntil([this] { return arrived(); }, 1.3f));
    EXPECT_EQ(m_screen->builds, 1);
}

}  // namespace
