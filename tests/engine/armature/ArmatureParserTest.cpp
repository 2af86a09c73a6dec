/*
 * Checks the armature text format from both sides: one dense sample has to come out as the
 * expected record, and one bad line at a time has to be refused. The first test goes through
 * parsed(), which also expects an empty problem text; the second calls parseArmature directly and
 * reads that text.
 */
#include <gmock/gmock.h>

#include "tests/engine/armature/Parsed.h"

using namespace engine;

TEST(ArmatureParser, ScalesPositionsAndNothingElse) {
    const ArmatureRecord record = parsed(R"(
        armature "A b" position-scale=0.5  # a comment with a ; and a "
        image "odd: #1;" size=40,20 pivot=1.5,-0.25
            contour 1,2 3,4
        bone "root" at=10,20 turn=90deg scale=2
        bone "limb" parent="root" z=-3 skew=0.1,0.2 scale=3,4
            display "odd: #1;.png" at=2,4
        movement "go" speed=0.5 loop
            track "limb": 0,7 at=6,8 show=none z=1 alpha=9 tint=1,2,3 ease=back-out hold; 9)");
    ASSERT_EQ(record.bones.size(), 2u);
    // position-scale halves what at= gives, so 10,20 becomes 5,10, while the size, pivot and
    // contour checked below keep their numbers.
    EXPECT_EQ(record.bones[0].rest.position, Point(5, 10));
    // A positive turn is stored as a negative skew angle, and a single scale number serves both
    // axes.
    EXPECT_FLOAT_EQ(record.bones[0].rest.skewY, toRadians(-90));
    EXPECT_EQ(record.bones[0].rest.scaleY, 2);
    EXPECT_EQ(record.bones[1].displays[0].skin.position, Point(1, 2));

    // Inside quotes # and ; are plain characters, and textureName() has to match the image
    // although the display is written with .png.
    const TextureRecord* texture = record.findTexture(record.bones[1].displays[0].textureName());
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->size, Size(40, 20));
    EXPECT_EQ(texture->pivot, Point(1.5, -0.25));
    EXPECT_EQ(texture->contours[0][1], Point(3, 4));

    // The last key frame has index 9 and frames count from 0, hence 10.
    EXPECT_EQ(record.movements[0].duration, 10);
    const std::vector<KeyFrame>& keys = record.movements[0].tracks[0].keyFrames;
    // 0,7 stands for two key frames, so with 9 there are three.
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[1].index, 7);
    EXPECT_EQ(keys[1].offset.position, Point(3, 4));
    EXPECT_EQ(keys[1].color, (Rgba{1, 2, 3, 9}));
    EXPECT_EQ(keys[1].easing, 26);
    EXPECT_FALSE(keys[1].tweened);
    EXPECT_TRUE(keys[2].tweened && !keys[2].hasColor && keys[2].display == 0) << "nothing is carried over";
}

TEST(ArmatureParser, NamesTheLineOfWhatIsWrong) {
    const std::string start = "armature \"A\"\nbone \"b\"; display \"b.png\"\n";
    const std::string track = R"(movement "m"; track "b": )";
    const std::pair<std::string, std::string> cases[] = {
        {R"(bone "c" parent="later")", "no bone \"later\""},
        {R"(bone "b")", "already"},
        {R"(bone "c" at=1)", "too few"},
        {R"(bone "c" at=1,nan)", "bad number"},
        {R"(bone "c" turn=1 skew=1,2)", "unexpected skew"},
        {R"(bone "c)", "double quotes"},
        {R"(wing "c")", "unknown statement"},
        {R"(movement "m" speed=0)", "speed"},
        {R"(movement "m"; 0)", "must follow a track"},
        {R"(movement "m"; track "b" from="m")", "no earlier movement"},
        {track + "5; 4", "ascending"},
        {track + "0 show=1", "from 0 to 0"},
        {track + "0 tint=0,0,256", "from 0 to 255"},
        {track + "0 ease=wobble", "unknown easing"},
    };
    for (const auto& [line, problem] : cases) {
        const ParsedArmature result = parseArmature(start + line);
        EXPECT_FALSE(result.record) << line;
        EXPECT_THAT(result.problem, testing::AllOf(testing::StartsWith("line 3: "), testing::HasSubstr(problem)));
    }
    EXPECT_FALSE(parseArmature(start + track).record) << "a track without key frames";
    EXPECT_FALSE(parseArmature("").record);
}
