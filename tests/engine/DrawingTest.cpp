/*
 * Checks what reaches the screen and at what cost: pixels of the drawn tree, number of draw calls,
 * overdraw, and the life of textures in their cache. The drawing tests use small pictures written
 * to a temporary folder that serves as the file root, while the text tests use the game's own
 * fonts. Pixels are read from `screenshot`, with y counted upwards as in the scene; costs come
 * from the result of `drawTree`, for which an offscreen renderer is set up first. One test puts a
 * counting renderer in place of the real one to learn the texture sizes asked for.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <fstream>

#include "engine/core/Files.h"
#include "engine/render/Canvas.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Offscreen.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/CharMapLabel.h"
#include "engine/text/Font.h"
#include "engine/text/Label.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};

// Has an asset folder of its own, in which "two halves.png" is 40 x 20: red on the left and blue on the right.
class DrawingTest : public EngineTest {
protected:
    DrawingTest() {
        Image halves = Image::blank(40, 20);
        for (int y = 0; y < 20; ++y) {
            // Sets one colour channel, 0 for red or 2 for blue, and alpha (channel 3) to full in
            // one go.
            for (int x = 0; x < 40; ++x) halves.at(x, y)[x < 20 ? 0 : 2] = halves.at(x, y)[3] = 255;
        }
        halves.savePng(folder.path() / "two halves.png");
        // From here on names are looked up in the temporary folder, so the game's own assets are
        // out of reach for these tests.
        files::setRoot(folder.path());
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(folder.path() / name) << text; }
    // Adds the two-coloured picture centred on `at`. The scene owns it, so the reference holds as
    // long as the sprite stays in the tree.
    Sprite& sprite(Point at, int zOrder = 0) {
        auto made = Sprite::create("two halves.png");
        made->setPosition(at);
        scene.addChild(made, zOrder);
        return *made;
    }

    TempFolder folder;
    Scene& scene = show();
};

TEST_F(DrawingTest, PixelsLandWhereTheTreeSays) {
    // The frame is the blue half, 20 x 20 pixels, trimmed from a picture of 30 x 30 units. At
    // density 2 it shows as 10 units, and its offset of 40 pixels puts it 20 units from the left,
    // at the top. It should thus cover 20 to 30 both ways.
    write("sheet.plist", "image two halves.png\ndensity 2\nframe 20 0 20 20 40 0 30 30 blue corner.png\n");
    frames().addSheet("sheet.plist");
    auto trimmed = Sprite::fromFrame("blue corner.png");
    trimmed->setPosition({15, 15});
    scene.addChild(trimmed);
    // A positive angle turns clockwise, so the red left half ends up on top, which the check at
    // (100, 110) relies on.
    sprite({100, 100}).setRotation(90);
    // The negative order puts the child behind its parent. It starts at the parent's lower left
    // corner and spans 180 to 240, so it shows only right of 220, where the parent ends.
    sprite({200, 100}).addChild(ColorLayer::create({0, 255, 0, 255}, {60, 20}), -1);
    // The digits are cells of 20 x 20 in the picture: "0" is the red half and "1" the blue one.
    // The leading 1 stands at 300 to 320.
    auto digits = CharMapLabel::create("10", "two halves.png", 20, 20);
    digits->setPosition({300, 100});
    scene.addChild(digits);
    Sprite& clipped = sprite({400, 100});
    clipped.setClipsChildren(true);
    // The layer is larger than the sprite, so clipping shows as black just above it, at y 115.
    // Inside, white at 51 of 255 raises the empty channels of red to 51.
    clipped.addChild(ColorLayer::create({255, 255, 255, 51}));

    const Image screen = screenshot();
    EXPECT_EQ(colorAt(screen, 25, 25), kBlue);
    EXPECT_EQ(colorAt(screen, 15, 15), kBlack);
    EXPECT_EQ(colorAt(screen, 100, 110), kRed);
    EXPECT_EQ(colorAt(screen, 190, 100), kRed);
    EXPECT_EQ(colorAt(screen, 230, 100), (Rgb{0, 255, 0}));
    EXPECT_EQ(colorAt(screen, 310, 110), kBlue);
    EXPECT_EQ(colorAt(screen, 390, 100), (Rgb{255, 51, 51}));
    EXPECT_EQ(colorAt(screen, 390, 115), kBlack);
}

TEST_F(DrawingTest, NeighboursOfOneTextureShareACallAndWhatCannotBeSeenBreaksNone) {
    offscreenRenderer(windowSize());
    // Adds a layer and then a sprite above it, so a layer that does get drawn splits the sprites
    // into two groups.
    const auto veil = [&](std::uint8_t alpha) {
        auto layer = ColorLayer::create(withAlpha(kWhite, alpha));
        scene.addChild(layer);
        sprite({100, 100});
        return layer;
    };
    sprite({50, 50});
    // Three ways of being unseen: fully transparent, hidden, and beyond the window's edge. The
    // sprites around them must still go out in one call.
    veil(0);
    veil(255)->setVisible(false);
    veil(255)->setX(2000);
    EXPECT_EQ(drawTree(&scene).drawCalls, 1);
    veil(255);
    // The sprites below the veil, the veil itself, and the sprite above it.
    EXPECT_EQ(drawTree(&scene).drawCalls, 3);
}

TEST_F(DrawingTest, SmallPicturesShareACallButNoPixelsAndGiveTheirRoomBack) {
    // With its rim each fills its cells on the page, and all rounds together need many times the page.
    constexpr int kSide = 254, kRounds = 40;
    const Rgb colors[] = {kRed, kBlue, kWhite};
    offscreenRenderer(windowSize());
    for (int round = 0; round < kRounds; ++round) {
        // The sprites held the last references to the textures of the previous round. If their
        // room were not given back, a later round would no longer fit and would take more than one
        // call.
        scene.removeAllChildren();
        tick();
        for (int i = 0; i < 3; ++i) {
            const std::uint8_t pixel[] = {colors[i].r, colors[i].g, colors[i].b, 255};
            Image image = Image::blank(kSide, kSide);
            // The bytes run red, green, blue, alpha, so `at % 4` picks the channel and the whole
            // square gets a flat colour.
            for (std::size_t at = 0; at < image.pixels.size(); ++at) image.pixels[at] = pixel[at % 4];
            const auto square = Sprite::fromTexture(make<Texture>("square", image));
            square->setAnchor(kAnchorBottomLeft);
            // Stretching makes the sampling at the edges blend, so a neighbour on the shared page
            // would bleed in if the rim did not keep it away.
            square->setScale(2, 1);
            square->setY(static_cast<float>(i * kSide));
            scene.addChild(square);
        }
        ASSERT_EQ(drawTree(&scene).drawCalls, 1) << round;
    }
    const Image screen = screenshot();
    for (int i = 0; i < 3; ++i) {
        // Opposite corners are checked, the first pixel and the last: for the second square (0,
        // 254) and (507, 507). Those are the places where a foreign colour would show first.
        EXPECT_EQ(colorAt(screen, 0, i * kSide), colors[i]);
        EXPECT_EQ(colorAt(screen, 2 * kSide - 1, (i + 1) * kSide - 1), colors[i]);
    }
}

TEST_F(DrawingTest, ALargeOpaquePictureStillFades) {
    Image white = Image::blank(400, 400);
    std::ranges::fill(white.pixels, 255);
    const auto veil = Sprite::fromTexture(make<Texture>("white", white));
    // The picture's own pixels are opaque but the sprite is not, so it must not count as hiding
    // what lies below. Red under a fifth of white gives 255, 51, 51.
    veil->setOpacity(51);
    sprite({50, 50});
    scene.addChild(veil);
    EXPECT_EQ(colorAt(screenshot(), 40, 50), (Rgb{255, 51, 51}));
}

// A fill and a picture lie under an opaque wall, a small picture wholly so, and another is drawn over it. What the
// wall hides, but for its outermost pixel, which smoothing may blend, is not drawn; and nothing outside it changes.
TEST_F(DrawingTest, WhatAnOpaquePictureHidesIsLeftOutWithoutAChangeToAnyPixel) {
    constexpr int kSide = 64;
    constexpr Rgb kMagenta{255, 0, 255};
    Image wallPixels = Image::blank(kSide, kSide);
    // Channel 1 is green, so leaving it at 0 and filling the rest makes an opaque magenta.
    for (std::size_t at = 0; at < wallPixels.pixels.size(); ++at) wallPixels.pixels[at] = at % 4 == 1 ? 0 : 255;
    wallPixels.savePng(folder.path() / "wall.png");
    offscreenRenderer(windowSize());

    const Size window = windowSize();
    scene.addChild(ColorLayer::create({0, 255, 0, 255}, {window.width, window.height / 2}));
    Sprite& backdrop = sprite(window.centre());
    backdrop.setScale(window.width / 40, window.height / 20);
    // This one lies wholly behind the wall and should cost nothing while the wall is opaque.
    sprite(window.centre());
    const auto wall = Sprite::create("wall.png");
    // Makes the wall half as wide as the window. One of its pixels then covers `scale` units,
    // which is the width of the border left out of the hole below.
    const float scale = window.width / 2 / kSide;
    wall->setScale(scale);
    wall->setPosition(window.centre());
    scene.addChild(wall);
    Sprite& over = sprite(window.centre());

    const Rect box = wall->boundingBox();
    // The hole is the wall's box less one wall pixel on each side, rounded inwards to whole units,
    // so that it never claims more than the wall surely covers.
    const float left = std::ceil(box.x + scale), right = std::floor(box.right() - scale);
    const float bottom = std::ceil(box.y + scale), top = std::floor(box.top() - scale);
    const float windowArea = window.width * window.height;
    // The fill reaches up to half the window's height, so its share of the hole stops there too.
    const float holeInFill = (right - left) * (std::min(top, window.height / 2) - bottom) / windowArea;
    const float holeArea = (right - left) * (top - bottom) / windowArea;
    const float wallArea = box.width * box.height / windowArea;
    const float pictureArea = 40.0f * 20 / windowArea;
    // The fill covers the lower half of the window, the backdrop all of it; both are cut around the hole.
    EXPECT_NEAR(drawTree(&scene).overdraw, 0.5f + 1 + wallArea + pictureArea - holeArea - holeInFill, 0.001);

    const Image shown = screenshot();
    // One step below full opacity is enough to make the wall see-through. Nothing may then be left
    // out, so both small pictures count and no hole is subtracted.
    wall->setOpacity(254);
    EXPECT_NEAR(drawTree(&scene).overdraw, 0.5f + 1 + wallArea + 2 * pictureArea, 0.001);
    const Image seeThrough = screenshot();
    const Rect picture = over.boundingBox();
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            // A pixel is judged by its centre, so one on the border of a box belongs clearly to
            // one side.
            const Point centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            if (!box.contains(centre)) {
                // Outside the wall the two screenshots must match exactly, which shows that
                // cutting the hole left no seam in the backdrop or the fill.
                ASSERT_EQ(colorAt(shown, x, y), colorAt(seeThrough, x, y)) << x << " " << y;
            } else if (!picture.contains(centre)) {
                // Inside the wall, away from the picture on top, pure magenta must remain. Pixels
                // under that picture are not compared.
                ASSERT_EQ(colorAt(shown, x, y), kMagenta) << x << " " << y;
            }
        }
    }
}

TEST_F(DrawingTest, ABadAssetIsReportedOnceByNameAndShowsAPlaceholder) {
    write("broken.png", "not a picture");
    // The second round asks for the same three names again and must add no further errors.
    for (int twice = 0; twice < 2; ++twice) {
        // The file is called "two halves.png": a name that differs only in case counts as missing.
        EXPECT_EQ(Sprite::create("Two halves.png")->texture(), textures().placeholder());
        EXPECT_EQ(Sprite::fromFrame("broken.png")->texture(), textures().placeholder());
        // Even without its font a label must take up some width.
        EXPECT_GT(Label::create("text", "none.ttf", 20)->contentSize().width, 0);
    }
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("Two halves.png"), HasSubstr("broken.png"), HasSubstr("none.ttf")));
}

TEST_F(DrawingTest, TheSearchOrderFallsBackFileByFile) {
    for (const char* name : {"medium", "high"}) std::filesystem::create_directory(folder.path() / name);
    // A file's content is its own path, so the text read back tells which folder answered.
    for (const char* name : {"medium/a", "high/a", "high/b"}) write(name, name);
    files::setSearchOrder({"medium", "high"});
    // "a" is in both folders and the first in the order wins; "b" is missing from the first, so
    // the second supplies it.
    EXPECT_EQ(files::read("a"), "medium/a");
    EXPECT_EQ(files::read("b"), "high/b");
}

// A renderer that draws nothing and notes the pixel sizes of the textures that it is asked to draw with.
class CountingRenderer : public Renderer {
public:
    explicit CountingRenderer(float pixelsPerUnit) : m_pixelsPerUnit(pixelsPerUnit) {}
    // Hands out an empty device texture, so sizes can be noted without any drawing.
    std::unique_ptr<DeviceTexture> upload(const Image&) override { return std::make_unique<DeviceTexture>(); }
    void beginFrame() override {}
    void draw(const DrawCall& call) override {
        // Calls without a texture are skipped, as they have no size to note.
        if (call.texture) drawnWidths.push_back(call.texture->size().width);
    }
    // This is the answer that the text test varies, to see labels choose finer textures.
    float pixelsPerUnit() const override { return m_pixelsPerUnit; }

    std::vector<float> drawnWidths;

private:
    float m_pixelsPerUnit;
};

TEST_F(DrawingTest, APictureFromADenserFolderKeepsItsSizeAndShowsItsFinerPixels) {
    // Twice the pixels each way, with one column of green in the red half that a picture of a pixel a unit cannot have.
    std::filesystem::create_directory(folder.path() / "dense");
    // Declares two pixels a unit for the pictures in this folder.
    write("dense/density.txt", "2\n");
    Image halves = Image::blank(80, 40);
    for (int y = 0; y < 40; ++y) {
        // Column 31 gets green, the other columns below 40 red and the rest blue; alpha is full
        // throughout.
        for (int x = 0; x < 80; ++x) halves.at(x, y)[x == 31 ? 1 : x < 40 ? 0 : 2] = halves.at(x, y)[3] = 255;
    }
    halves.savePng(folder.path() / "dense" / "two halves.png");
    // The first four numbers are pixels, 40 x 40 at the blue half, while the size of 20 x 20 is in
    // units.
    write("dense/sheet.plist", "image two halves.png\ndensity 2\nframe 40 0 40 40 0 0 20 20 blue.png\n");
    files::setSearchOrder({"dense"});

    Sprite& enlarged = sprite({100, 100});
    EXPECT_EQ(enlarged.contentSize(), Size(40, 20)) << "as large as the picture of a pixel a unit";
    enlarged.setScale(2);
    frames().addSheet("sheet.plist");
    EXPECT_EQ(frames().get("blue.png")->size(), Size(20, 20));
    const Image screen = screenshot();
    // The sprite spans 60 to 140 across; each of the picture's pixels now covers one of the screen's.
    EXPECT_EQ(colorAt(screen, 60 + 31, 100), (Rgb{0, 255, 0}));
    // The neighbours on both sides must be pure red: had the picture been reduced to a pixel a
    // unit, the green would have been smeared over them.
    EXPECT_EQ(colorAt(screen, 60 + 30, 100), kRed);
    EXPECT_EQ(colorAt(screen, 60 + 32, 100), kRed);
    EXPECT_EQ(colorAt(screen, 130, 100), kBlue);
}

TEST_F(DrawingTest, ABackgroundLoadAnswersLaterAndNotToAnOwnerThatHasGone) {
    offscreenRenderer(windowSize());
    std::vector<std::string> answers;
    const auto note = [&](Texture* texture) { answers.push_back(texture ? texture->name() : "none"); };
    // Nothing keeps this owner beyond the statement, so its request must go unanswered. The first
    // answer noted belongs to the scene.
    textures().loadInBackground("two halves.png", Node::create(), note);
    textures().loadInBackground("two halves.png", &scene, note);
    tick();
    textures().loadInBackground("two halves.png", &scene, note);
    textures().loadInBackground("missing.png", &scene, note);
    // By now the first texture is loaded, yet a new request for it is still not answered on the
    // spot but waits for the next tick.
    EXPECT_EQ(answers.size(), 1u);
    tick();
    // A failed load also answers, with a null texture, and leaves one error.
    EXPECT_THAT(answers, ElementsAre("two halves.png", "two halves.png", "none"));
    EXPECT_EQ(takeErrors().size(), 1u);
}

TEST_F(DrawingTest, ReleasingUnusedTexturesSparesThoseOfCachedFrames) {
    // The returned reference is dropped at once, so the cache alone holds the texture and may let
    // it go.
    textures().load("two halves.png");
    textures().releaseUnused();
    EXPECT_EQ(textures().find("two halves.png"), nullptr);
    write("sheet.plist", "image two halves.png\nframe 0 0 20 20 0 0 20 20 red.png\n");
    // The cached frame refers to the texture, which now has to survive the same release although
    // no sprite uses it.
    frames().addSheet("sheet.plist");
    tick();
    textures().releaseUnused();
    EXPECT_NE(textures().find("two halves.png"), nullptr);
}

TEST_F(DrawingTest, TexturesThatOnlyTheCacheHoldsGoEveryThreeSeconds) {
    Image::blank(1, 1).savePng(folder.path() / "dot.png");
    // `held` is a reference outside the cache, so this texture must outlast every round, whereas
    // the dot has none.
    const Ref<Texture> held = textures().load("two halves.png");
    textures().load("dot.png");
    director().releaseUnusedTexturesRegularly();
    // 2.9 s is just short of the first round and the next wait goes past it, to 3.1 s.
    wait(2.9f);
    EXPECT_NE(textures().find("dot.png"), nullptr);
    wait(0.2f);
    EXPECT_EQ(textures().find("dot.png"), nullptr);

    textures().load("dot.png");
    // The dot came back at 3.1 s, and this wait ends at 6.1 s, just after the second round.
    wait(3);
    EXPECT_EQ(textures().find("dot.png"), nullptr) << "and again";
    EXPECT_EQ(textures().find("two halves.png"), held.get());
}

using TextTest = EngineTest;

TEST_F(TextTest, TheGamesTwoFontNamesAreOtherNamesOfOurOwnFonts) {
    const std::pair<const char*, const char*> names[] = {{"fonts/Foo.ttf", "/fonts/title.otf"},
                                                         {"fonts/Arial Rounded MT Bold.ttf", "/fonts/body.ttf"}};
    for (const auto& [asked, ours] : names) {
        EXPECT_EQ(files::find(asked), files::root() + ours);
        // The asked name must have no file behind it, or the lookup above would prove nothing
        // about the alias.
        EXPECT_FALSE(std::filesystem::exists(files::root() + "/" + asked)) << asked;
        EXPECT_GT(measureText("Zantovi", {.font = asked, .size = 20}).width, 20) << asked;
    }
}

TEST_F(TextTest, TextIsRenderedAsFineAsTheDisplayShowsIt) {
    std::vector<float> widths;
    for (const float pixelsPerUnit : {1.0f, 2.0f}) {
        // A new label for each density, so that neither measurement can use text already rendered
        // for the other.
        auto label = Label::create("Sharp", "fonts/body.ttf", 30);
        label->setPosition({200, 200});
        CountingRenderer counting(pixelsPerUnit);
        // The renderer is a local of this round and has to be unset again before it goes out of
        // scope.
        setRenderer(&counting);
        drawTree(label);
        setRenderer(nullptr);
        ASSERT_EQ(counting.drawnWidths.size(), 1u);
        widths.push_back(counting.drawnWidths.front());
        // Finer rendering must not change the layout: the size in units equals that of a label
        // that was never drawn.
        EXPECT_EQ(label->contentSize(), Label::create("Sharp", "fonts/body.ttf", 30)->contentSize());
    }
    EXPECT_NEAR(widths[1] / widths[0], 2, 0.15);
}

TEST_F(TextTest, LinesBreakAtWordsAndThenAtWholeCharacters) {
    TextStyle style{.font = "fonts/body.ttf", .size = 20};
    // One unit more than the two words need, so that "one two" just fits and "ten" has to move to
    // the next line.
    style.box.width = measureText("one two", style).width + 1;
    // The doubled line break must survive as an empty line of its own.
    EXPECT_THAT(breakLines("one two ten\n\nx", style), ElementsAre("one two", "ten", "", "x"));
    style.box.width = 1;
    // No character fits into a width of 1, yet a line takes at least one. In UTF-8 these letters
    // are two bytes long, so breaking between bytes would tear them apart.
    EXPECT_THAT(breakLines("éñ", style), ElementsAre("é", "ñ"));
}

TEST_F(TextTest, CapitalsStandInTheMiddleOfALabelWithAnEvenOutlineAtAnyScale) {
    Scene& scene = show();
    for (const char* font : {"fonts/body.ttf", "fonts/title.otf"}) {
        auto label = Label::create("H", {.font = font, .size = 40, .outline = 3, .outlineColor = kRed});
        label->setPosition({300, 300});
        label->setScale(4);
        scene.addChild(label);
        const Image screen = screenshot();
        // Finds the smallest box around the pixels of exactly this colour. Blended edge pixels do
        // not match, which is one reason for the tolerances below; if no pixel matches, the box is
        // empty.
        const auto extent = [&](Rgb color) {
            std::optional<Rect> box;
            for (int y = 0; y < 600; ++y) {
                for (int x = 0; x < 600; ++x) {
                    const Rect pixel(x, y, 1, 1);
                    if (colorAt(screen, x, y) == color) box = box.value_or(pixel).united(pixel);
                }
            }
            return box.value_or(Rect());
        };
        EXPECT_NEAR(extent(kWhite).centre().y, 300, 4) << font;
        EXPECT_NEAR(extent(kWhite).centre().x, 300, 5) << font;
        // The outline surrounds the letter, so their centres coincide only if it is equally wide
        // on opposite sides.
        EXPECT_LT(extent(kRed).centre().distanceTo(extent(kWhite).centre()), 2) << font;
        // An outline of 3 at scale 4 adds 12 above and 12 below, hence 24.
        EXPECT_NEAR(extent(kRed).height - extent(kWhite).height, 24, 3) << font;
        // The next font is drawn at the same spot, so this label must be gone before its
        // screenshot.
        label->removeFromParent();
    }
}

}  // namespace
