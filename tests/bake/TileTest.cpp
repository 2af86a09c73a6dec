#include "tests/bake/BakerTest.h"
#include "tools/bake/art/Image.h"
#include "tools/map/MapPath.h"

using namespace bake;
using namespace testing;
using map_path::Place;

namespace {

constexpr int kTileHeight = 720;

// A map along the real road: black ground, a white road, and red posts wherever they fit.
class Tiles : public BakerTest {
protected:
    void writeMap(std::string_view items) {
        write("map/path.txt", readFile(ZANTOVI_ROAD_FILE).value());
        write("map/parts.svg", R"(<svg><rect id="post" room="40 60" x="-20" y="-60" width="40" height="60" fill="#f00"/>
                                       <rect id="roomless"/></svg>)");
        write("map/world.svg", fmt::format(R"(<svg><g region="0 32400"><rect width="768" height="32400"/>
                                              {}</g></svg>)",
                                           items));
    }

    // One of "ground", "road" and "post".
    std::string paintAt(Place place) {
        const int index = static_cast<int>(place.y) / kTileHeight;
        if (!m_tiles.contains(index)) {
            m_tiles.emplace(
                index, Image::decode(baked(fmt::format("{}map_{}.jpg", kPictureFolders.front().path, index))).value());
        }
        const int row = kTileHeight - 1 - static_cast<int>(place.y) % kTileHeight;
        const engine::Rgba pixel = m_tiles.at(index).at(static_cast<int>(place.x), row);
        return pixel.g > 128 ? "road" : pixel.r > 128 ? "post" : "ground";
    }

    const map_path::Path m_road = map_path::load(ZANTOVI_ROAD_FILE);
    std::map<int, Image> m_tiles;
};

TEST_F(Tiles, EveryButtonLiesOnPaintedRoadWhichScatteredPropsLeaveClear) {
    writeMap(R"(<g road-until="152 6120"><path stroke="#fff" stroke-width="20" stroke-linecap="round"/></g>
                <g road-until="456 31882"><path stroke="#fff" stroke-width="20" stroke-linecap="round"/></g>
                <g clear="100 700 400 1000"/>
                <use href="#post" at="500 700" scale="-2"/>
                <g scatter="300" between="0 1400"><use href="#post"/></g>
                <use href="#post" every="200"/>)");
    ASSERT_THAT(run().problems, IsEmpty());

    ASSERT_EQ(m_road.levels.size(), 406u);
    for (const auto* places : {&m_road.levels, &m_road.gates, &m_road.line}) {
        for (const Place place : *places) ASSERT_EQ(paintAt(place), "road") << place.x << ", " << place.y;
    }

    // The post that is placed by hand reaches over the seam between two tiles.
    for (const double y : {705, 719, 720, 815}) EXPECT_EQ(paintAt({535, y}), "post") << y;

    const auto postsAbove = [&](double bottom) {
        int count = 0;
        for (double y = bottom + 5; y < bottom + 300; y += 10) {
            for (double x = 105; x < 400; x += 10) count += paintAt({x, y}) == "post";
        }
        return count;
    };
    EXPECT_GT(postsAbove(300), 50);
    EXPECT_EQ(postsAbove(700), 0);
    EXPECT_GT(postsAbove(20000), 0) << "the verge is lined all the way";
}

TEST_F(Tiles, FaultsInARegionAreNamedAndNoTileIsBaked) {
    const std::pair<const char*, const char*> kCases[] = {
        {R"(<use href="#post" at="615 70"/>)", "world.svg:2: this prop stands on level 1"},
        {R"(<use href="#roomless" at="100 100"/>)", "states its room"},
        {R"(<use href="#post" at="100 high"/>)", "\"at\" needs 2 numbers"},
        {R"(<g scatter="5"/>)", "nothing to scatter"},
        {R"(<g road-until="152 6120"/>)", "no region paints the road up to its end"},
        {R"(<g road-until="456 31882"/><g road-until="152 6120"/>)", "already painted"},
    };
    for (const auto& [items, problem] : kCases) {
        writeMap(items);
        EXPECT_THAT(run().problems, ElementsAre(HasSubstr(problem)));
        EXPECT_EQ(baked(kPictureFolders.front().path + "map_0.jpg"), "");
    }
}

}  // namespace
