/*
 * Bakes small SVG sources in a temporary set of folders and checks the pictures, sheets and lists
 * that come out, in a folder of one pixel a unit and in one of two. The tests write sources with
 * write(), bake with run() and read the results with baked() or picture(). They go from drawing
 * and packing to bad sources, and then to what is baked again, the cache, repeatable output and
 * the preview. Pixel positions follow from the shapes, so a changed source needs its numbers
 * worked out anew.
 */
#include <sstream>

#include "tests/bake/BakerTest.h"
#include "tools/bake/Preview.h"
#include "tools/bake/art/Image.h"

using namespace bake;
using namespace testing;
using engine::Rgba;

namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kClear{0, 0, 0, 0};
const std::string kOneToOne = "resources-medium/";
const std::string kDense = "resources-high/";

// The shared parts are written before each test. The gradient has a single stop and so paints one
// flat colour, which lets tests compare exact pixels.
class Art : public BakerTest {
protected:
    Art() { writePaint("#f00"); }

    // The shared #square is 4 units wide, about the origin, and painted with the shared #paint.
    void writePaint(std::string_view colour) {
        write("art/shared/paint.svg",
              fmt::format(R"(<svg><linearGradient id="paint"><stop stop-color="{}"/></linearGradient></svg>)", colour));
        write("art/shared/parts.svg", R"svg(<svg><style>.blue { fill: #00f }</style>
            <rect id="square" x="-2" y="-2" width="4" height="4" fill="url(#paint)"/></svg>)svg");
    }

    // shared.png depends on the shared square and its paint, own.png on neither. The square
    // reaches from -2 to 2, so it fills the whole of a picture that covers 0 to 2.
    void writeTwoPictures() {
        write("art/a.svg", R"(<svg><svg name="shared.png" width="2" height="2"><use href="#square"/></svg>
                                   <svg name="own.png" width="2" height="2"><rect width="2" height="2"/></svg></svg>)");
    }

    Image picture(const std::string& name, const std::string& folder = kOneToOne) const {
        return Image::decode(baked(folder + name)).value();
    }
};

// The source has a gradient of its own with the id "paint", in blue. The square must stay red, as
// it refers to the shared one, while the rectangle beside it takes the local blue.
TEST_F(Art, PicturesUseSharedPartsWhichTheirOwnIdsDoNotDisturb) {
    write("art/deep/a.svg", R"svg(<svg>
        <linearGradient id="paint"><stop stop-color="#00f" stop-opacity=".5"/></linearGradient>
        <svg name="a b.png" width="12" height="6" origin="centre">
            <use href="#square"/><rect x="4" y="-3" width="2" height="2" fill="url(#paint)"/></svg>
        <svg name="zoomed.jpg" width="16" height="8" viewBox="0 0 1 1"><rect class="blue" width="1" height="1"/></svg>
        <svg name="odd.png" width="2.5" height="1.25"><rect class="blue" width="2.5" height="1.25"/></svg>
    </svg>)svg");
    ASSERT_THAT(run().problems, IsEmpty());

    const Image first = picture("a b.png");
    EXPECT_EQ(std::pair(first.width, first.height), std::pair(12, 6));
    // With the origin in the centre of 12 by 6, unit 0,0 lies at pixel 6,3. The square therefore
    // starts at pixel 4,1, and pixel 3,1 is just outside.
    EXPECT_EQ(first.at(4, 1), kRed);
    EXPECT_EQ(first.at(3, 1), kClear);
    // Half opacity is 127.5, rounded to 128. Blue stays at 255, where premultiplied colours would
    // have halved it too.
    EXPECT_EQ(first.at(11, 0), (Rgba{0, 0, 255, 128})) << "alpha is straight";
    // The two bytes that open a JPEG file.
    EXPECT_THAT(baked(kOneToOne + "zoomed.jpg"), StartsWith("\xff\xd8"));
    // The far corner is blue only if the viewBox of one unit is stretched over the whole picture.
    // JPEG is lossy, hence no exact colour.
    EXPECT_GT(picture("zoomed.jpg").at(15, 7).b, 250);

    // The same pictures again, with twice the pixels each way, in a folder that says so.
    const Image dense = picture("a b.png", kDense);
    EXPECT_EQ(std::pair(dense.width, dense.height), std::pair(24, 12));
    EXPECT_EQ(dense.at(8, 2), kRed);
    EXPECT_EQ(dense.at(7, 2), kClear);
    EXPECT_EQ(picture("zoomed.jpg", kDense).width, 32);
    // A picture of part of a unit fills whole pixels, as many units in either folder, at the size that it asks for.
    const Image odd = picture("odd.png"), denseOdd = picture("odd.png", kDense);
    EXPECT_EQ(std::pair(odd.width, odd.height), std::pair(3, 2));
    EXPECT_EQ(std::pair(denseOdd.width, denseOdd.height), std::pair(6, 4));
    // The drawing is 2.5 units wide, which is 5 pixels here: pixel 4 is its last, and pixel 5
    // belongs to the width rounded up.
    EXPECT_EQ(denseOdd.at(4, 1), kBlue);
    EXPECT_EQ(denseOdd.at(5, 1), kClear);
    EXPECT_EQ(baked(kOneToOne + "density.txt"), "1\n");
    EXPECT_EQ(baked(kDense + "density.txt"), "2\n");
}

// The glyphs are bars much wider than a cell, from -9 to 90, so a map that did not clip would
// paint over its neighbours.
TEST_F(Art, EachRepeatsAndACharacterMapClipsItsCells) {
    write("art/a.svg", R"(<svg>
        <each id="glyph0 glyph1" colour="#f00; #00f"><rect id="{id}" x="-9" width="99" height="1" fill="{colour}"/></each>
        <svg name="map.png" width="3" height="2" characters="101"><use href="#glyph{char}"/></svg>
        <each n="1..2"><svg name="dots{n}.png" width="8" height="1">
            <each x="{n}..5/2"><rect class="blue" x="{x}" width="1" height="1"/></each></svg></each>
        <svg name="text.png" width="200" height="40"><text y="30" font-size="30" font-family="Quicksand">a &amp; b</text></svg>
    </svg>)");
    ASSERT_THAT(run().problems, IsEmpty());

    const Image map = picture("map.png");
    // Three characters of 3 units each. The pixels read next lie on both sides of the two borders
    // between cells: "101" is blue, red, blue.
    ASSERT_EQ(map.width, 9);
    EXPECT_THAT((std::array{map.at(2, 0), map.at(3, 0), map.at(5, 0), map.at(6, 0)}),
                ElementsAre(kBlue, kRed, kRed, kBlue));
    // For n = 1 the range counts 1, 3, 5 and the ink is 5 wide; for n = 2 it counts 2, 4 and the
    // ink is 3 wide.
    EXPECT_THAT(picture("dots1.png").inkBox(), FieldsAre(1, 0, 5, 1));
    EXPECT_THAT(picture("dots2.png").inkBox(), FieldsAre(2, 0, 3, 1));
    EXPECT_GT(picture("text.png").inkBox().width, 50);
}

// The four pictures stand for four cases: ink with room around it, ink up to the edges, no ink at
// all, and ink that may reach beyond the picture.
TEST_F(Art, ASheetIsTrimmedAndPaddedAndKeepsItsFramesSizes) {
    write("art/a.svg", R"(<svg sheet="toys" density="2">
        <svg name="small one.png" width="20.25" height="10"><use href="#square" x="5" y="4"/></svg>
        <svg name="full.png" width="4" height="4"><rect class="blue" width="4" height="4"/></svg>
        <svg name="none.png" width="7" height="7" blank="true"/>
        <svg name="wide.png" width="4" height="4" bleed="3"><rect x="-2" width="8" height="4"/></svg></svg>)");
    ASSERT_THAT(run().problems, IsEmpty());

    const std::string list = baked(kOneToOne + "toys.plist");
    // A frame line holds the place in the sheet, the size in pixels, the offset of the trimmed
    // part, and the full size in units. At density 2 the square covers pixels 6 to 13 across and 4
    // to 11 down; with a clear pixel on each side that is 10 by 10 at 5,3. The wide bar starts at
    // -4, hence the offset of -5.
    ASSERT_THAT(list, MatchesRegex("image toys.png\ndensity 2\n"
                                   "frame [0-9]+ [0-9]+ 10 10 5 3 20.25 10 small one.png\n"
                                   "frame [0-9]+ [0-9]+ 8 8 0 0 4 4 full.png\n"
                                   "frame 0 0 0 0 0 0 7 7 none.png\n"
                                   "frame [0-9]+ [0-9]+ 18 10 -5 -1 4 4 wide.png\n"));
    const Image sheet = picture("toys.png");
    // Reads a frame's place from its line and samples four pixels: just outside the corner, the
    // corner itself, one further in, and 9 further along.
    const auto diagonalFrom = [&](size_t line) {
        int x = 0;
        int y = 0;
        std::istringstream(list.substr(list.find(' ', line))) >> x >> y;
        return std::array{sheet.at(x - 1, y - 1), sheet.at(x, y), sheet.at(x + 1, y + 1), sheet.at(x + 9, y + 9)};
    };
    const size_t firstFrame = list.find("frame");
    // The frame is 10 by 10 with a clear border, so only the third sample meets the square.
    EXPECT_THAT(diagonalFrom(firstFrame), ElementsAre(kClear, kClear, kRed, kClear));
    // This frame is 8 by 8 without a border, so the first and last samples lie outside it. They
    // are blue because its edge pixels are repeated outwards, which keeps neighbours from showing
    // when the picture is scaled.
    EXPECT_THAT(diagonalFrom(list.find("frame", firstFrame + 1)), Each(kBlue));

    // The denser copy has twice the pixels and trims, but the same sizes in units.
    EXPECT_THAT(baked(kDense + "toys.plist"), MatchesRegex("image toys.png\ndensity 4\n"
                                                           "frame [0-9]+ [0-9]+ 18 18 11 7 20.25 10 small one.png\n"
                                                           "frame [0-9]+ [0-9]+ 16 16 0 0 4 4 full.png\n"
                                                           "frame 0 0 0 0 0 0 7 7 none.png\n"
                                                           "frame [0-9]+ [0-9]+ 34 18 -9 -1 4 4 wide.png\n"));
}

// At density 2 the bar would take 6000 pixels, more than the 4096 that a sheet may have. The
// density has to fall to at most 4092 / 3000, about 1.36, yet stay above that of the plain folder.
TEST_F(Art, ASheetTooLargeForTheDenseFolderComesOutAsDenseAsFits) {
    write("art/a.svg", R"(<svg sheet="wide"><svg name="bar.png" width="3000" height="8"><rect width="3000" height="8"/>
                          </svg></svg>)");
    ASSERT_THAT(run().problems, IsEmpty());
    std::istringstream list(baked(kDense + "wide.plist"));
    std::string image, keyword;
    double density = 0;
    // `image` is read twice: first the keyword and then the file name, which overwrites it.
    list >> image >> image >> keyword >> density;
    EXPECT_EQ(keyword, "density");
    EXPECT_GT(density, 1);
    EXPECT_LE(3000 * density + 4, 4096);
    // The size in units does not change with the density.
    EXPECT_THAT(baked(kDense + "wide.plist"), HasSubstr(" 3000 8 bar.png"));
}

TEST_F(Art, ABadSourceIsNamedAndStopsNothingElse) {
    writeTwoPictures();
    // The picture stands on the second line, which is where the "bad.svg:2: " in the expected
    // problems comes from.
    const auto inPicture = [](std::string_view content) {
        return fmt::format("<svg>\n<svg name='b.png' width='9' height='9'>{}</svg></svg>", content);
    };
    // Each source is paired with a part of the problem that it must cause. The one with own.png
    // clashes with the picture of that name in a.svg.
    const std::pair<std::string, const char*> cases[] = {
        {inPicture("<g>"), "bad.svg:2: "},
        {inPicture("<rect x='20' width='5' height='5'/>"), "bad.svg:2: \"b.png\" came out empty"},
        {inPicture("<filter><feDropShadow/></filter>"), "bad.svg:2: <feDropShadow> is not supported"},
        {inPicture("<rect fill='url(#piant)'/>"), "bad.svg:2: nothing has the id \"piant\""},
        {inPicture("<use href='other.svg#a'/>"), "a link must be"},
        {inPicture("<g id='a'/><rect id='a'/>"), "already taken"},
        {inPicture("<text style='fill: red; font-family: serif'>a</text>"), "neither Cherry Bomb"},
        {inPicture("<each a='1 2' b='1'/>"), "equally long"},
        {"<svg><svg name='own.png' width='1' height='1'/></svg>", "already made by"},
        {"<svg><svg name='../b.png' width='1' height='1'/><svg name='c.png' width='1' height='1'/></svg>",
         "plain name"},
        {"<svg sheet='s'><svg name='b.png' width='4096' height='1'><rect width='5000' height='1'/></svg></svg>", "fit"},
        {"<svg/>", "declares no picture"},
    };
    // Each case overwrites the same bad.svg. The second run has to report again, and shared.png,
    // from the good source, must be there all the same.
    for (const auto& [source, problem] : cases) {
        write("art/bad.svg", source);
        EXPECT_THAT(run().problems, Contains(AllOf(HasSubstr("bad.svg"), HasSubstr(problem))));
        EXPECT_THAT(run().problems, Not(IsEmpty())) << "a failure must not be remembered as a success";
        EXPECT_EQ(picture("shared.png").at(0, 0), kRed);
    }
}

TEST_F(Art, OnlyWhatHasChangedIsBakedAgain) {
    writeTwoPictures();
    write("layouts/popups/one.json", "layout");
    run();
    EXPECT_EQ(baked(kDense + "one.json"), "layout");
    EXPECT_EQ(baked(kOneToOne + "one.json"), "") << "the denser folder holds what is not a picture";
    EXPECT_THAT(baked("fonts/title.otf"), StartsWith("OTTO"));
    // Nothing has changed, so the first two counts, for what is baked and what is removed, are 0.
    EXPECT_THAT(run(), FieldsAre(0, 0, Gt(0), IsEmpty()));

    // Changes only the shared paint, which shared.png reaches through the square. own.png does not
    // use it and must not be baked again.
    writePaint("#00f");
    EXPECT_THAT(run(), FieldsAre(2, 0, _, IsEmpty())) << "one picture, in both folders";
    EXPECT_EQ(picture("shared.png").at(0, 0), kBlue);
    EXPECT_EQ(picture("shared.png", kDense).at(3, 3), kBlue);

    fs::remove(m_baked / (kDense + "own.png"));
    fs::remove(m_assets / "layouts/popups/one.json");
    // The removed output comes back although the count of baked pictures is 0, so it is restored
    // rather than drawn. The 1 is the copy of the layout whose source has gone.
    EXPECT_THAT(run(), FieldsAre(0, 1, _, IsEmpty()));
    EXPECT_TRUE(fs::exists(m_baked / (kDense + "own.png")));
    EXPECT_FALSE(fs::exists(m_baked / (kDense + "one.json")));
}

TEST_F(Art, ADamagedOrUnwritableCacheOnlyCostsTime) {
    writeTwoPictures();
    run();
    const std::string expected = baked(kOneToOne + "shared.png");
    // One byte less makes every entry incomplete, which must be noticed rather than copied out.
    for (const fs::path& entry : filesBelow(m_cache)) fs::resize_file(entry, fs::file_size(entry) - 1);
    // The list copies m_cache before the body assigns to it. The second path leads through
    // aliases.txt, so that no folder can be made there.
    for (const fs::path& cache : {m_cache, m_assets / "aliases.txt" / "no folder"}) {
        m_cache = cache;
        // Without the earlier output, everything has to come from the cache or be baked, and the
        // bytes must match those of the first run.
        fs::remove_all(m_baked);
        EXPECT_THAT(run(), FieldsAre(_, 0, 0, IsEmpty()));
        EXPECT_EQ(baked(kOneToOne + "shared.png"), expected);
    }
}

TEST_F(Art, TheSameSourcesBakeToTheSameBytes) {
    std::string sheet = "<svg sheet='many'>";
    // Widths repeat every 7 pictures and heights every 5, so sizes recur after 35: pictures 0 and
    // 35 are both 3 by 2. Such ties must be packed in the same order each time.
    for (int i = 0; i < 40; ++i) {
        sheet += fmt::format(
            "<svg name='{0}.png' width='{1}' height='{2}'><rect class='blue' width='{1}' height='{2}'/>"
            "<use href='#square'/></svg>",
            i, 3 + i % 7, 2 + i % 5);
    }
    write("art/many.svg", sheet + "</svg>");
    writeTwoPictures();
    // Both folders are emptied, since a filled cache would return the earlier bytes and prove
    // nothing.
    const auto bakeAfresh = [&] {
        fs::remove_all(m_baked);
        fs::remove_all(m_cache);
        EXPECT_THAT(run().problems, IsEmpty());
        std::map<std::string, std::string> files;
        for (const fs::path& file : filesBelow(m_baked)) files[file.lexically_relative(m_baked)] = *readFile(file);
        return files;
    };
    const auto first = bakeAfresh();
    // Guards against comparing maps that are nearly empty.
    EXPECT_GT(first.size(), 4u);
    // Compared inside EXPECT_TRUE, so a failure does not print the contents of the files.
    for (int again = 0; again < 3; ++again) EXPECT_TRUE(bakeAfresh() == first);
}

TEST_F(Art, APreviewShowsTheFramesOfOneFile) {
    writeTwoPictures();
    write("art/b.svg", R"(<svg sheet="s"><svg name="f.png" width="9" height="9">
                              <rect class="blue" x="3" y="3" width="5" height="4"/></svg></svg>)");
    // The plan is limited to b.svg, while a.svg lies in the same folder.
    Plan plan(m_assets, m_assets / "art/b.svg");
    planEverything(plan);
    const Image page = Image::decode(contactSheet(plan, {})).value();
    EXPECT_THAT(plan.problems(), IsEmpty());
    // The rectangle is 5 by 4, so 20 blue pixels mean that it is shown once, at one pixel a unit.
    // No red means that shared.png of the other file is not on the page.
    EXPECT_EQ(std::ranges::count(page.pixels, kBlue), 20);
    EXPECT_EQ(std::ranges::count(page.pixels, kRed), 0);
}

}  // namespace
