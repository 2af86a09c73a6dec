/*
 * Checks how a Pose combines a bone's rest placement with its key frames at a given frame. OneBone
 * parses a one-bone armature around the key frames under test and reads the resulting BonePose;
 * the last test uses a parent and a child instead. Frames are set directly, so no player or clock
 * is involved.
 */
#include "engine/armature/Pose.h"

#include <gmock/gmock.h>

#include "tests/engine/armature/Parsed.h"

using namespace engine;

namespace {

// The pose of one bone with two displays, at rest at (100, 0) and at scale x -1, under the given key frames.
struct OneBone {
    explicit OneBone(const std::string& keyFrames)
        : record(parsed(R"(armature "A"; bone "b" at=100,0 scale=-1,1; display "0.png"; display "1.png"
                           movement "m"; track "b": )" +
                        keyFrames)) {}

    BonePose at(float frame) const {
        Pose pose(record);
        pose.set(&record.movements[0], frame);
        return pose.bone(0);
    }

    ArmatureRecord record;
};

void expectNear(Point actual, Point expected) {
    EXPECT_LT(actual.distanceTo(expected), 0.01f) << actual.x << ", " << actual.y;
}

}  // namespace

TEST(Pose, MovesBetweenKeyFramesAsTheEarlierOneSays) {
    const struct {
        const char* keyFrames;
        float frame;
        float y;
    } cases[] = {
        {"10 at=0,20; 20 at=0,40", 3, 20},
        {"10 at=0,20; 20 at=0,40", 12.5f, 25},
        {"10 at=0,20; 20 at=0,40", 99, 40},
        {"0 ease=quad-in; 10 at=0,100 ease=quad-out", 5, 25},
        {"0 ease=smooth; 12 at=0,100", 4, 25},
        {"0 at=0,7 hold; 10 at=0,100", 9.9f, 7},
        {"0 show=none; 10 at=0,100 show=none", 5, 50},
        {"0 at=0,-50; 0 at=0,10; 10 at=0,20", 0, 10},
    };
    for (const auto& [keyFrames, frame, y] : cases) {
        SCOPED_TRACE(keyFrames);
        // x stays at 100 because key frame positions are added to the rest position.
        expectNear(OneBone(keyFrames).at(frame).transform.origin, {100, y});
    }
}

TEST(Pose, AddsScalesAndNeverWrapsTurns) {
    const OneBone growing("0 scale=2,1; 10 scale=1.2,0.5");
    // A key's scale adds its difference from 1 to the rest scale: -1 + (2 - 1) = 0, where
    // multiplying would give -2.
    expectNear(growing.at(0).transform.xAxis, {0, 0});
    // The scales are -1 + 0.2 = -0.8 and 1 - 0.5 = 0.5, so 10, 10 lands at 100 - 8 and 5.
    expectNear(growing.at(10).transform.apply(Point(10, 10)), {92, 5});

    // A quarter of a full turn is 90 degrees clockwise. Wrapped to 0, the turn would leave the
    // axis at 0, 1.
    expectNear(OneBone("0; 40 turn=360deg").at(10).transform.yAxis, {1, 0});
    const Transform sheared = OneBone("0 skew=90deg,0").at(0).transform;
    // The first skew number turns only the y axis, which here ends up on the same line as the x
    // axis.
    expectNear(sheared.xAxis, {-1, 0});
    expectNear(sheared.yAxis, {1, 0});
}

TEST(Pose, SwitchesDisplaysAndBlendsColoursWithinRange) {
    const OneBone bone("0 alpha=0 tint=255,55,255; 10 show=1; 20 alpha=0 show=none ease=back-out; 30");
    EXPECT_EQ(bone.at(9.9f).display->name, "0.png");
    EXPECT_EQ(bone.at(10).display->name, "1.png");
    EXPECT_EQ(bone.at(20).display, nullptr);
    // The key at 10 sets no colour and so counts as opaque white: green is half way from 55 to
    // 255, and alpha 127.5 is cut to 127.
    EXPECT_EQ(bone.at(5).color, (Rgba{255, 155, 255, 127}));
    EXPECT_EQ(bone.at(27).color.a, 255) << "the curve overshoots here";
}

TEST(Pose, ChildrenTakeTheParentsTransformButNotItsLookOrPlaceInZ) {
    const ArmatureRecord record = parsed(R"(armature "A"
        bone "root" z=2 at=5,0 turn=90deg scale=2; display "a.png"
        bone "child" parent="root" z=1 at=0,10; display "a.png"
        movement "both"; track "root": 0 alpha=10; track "child": 0; 5 z=2
        movement "child"; track "child" from="both")");
    Pose pose(record);
    pose.set(&record.movements[0], 4);
    // The child's 0, 10 is doubled and turned clockwise to 20, 0, then moved by the root's 5, 0.
    expectNear(pose.bone(1).transform.origin, {25, 0});
    EXPECT_EQ(pose.bone(1).color.a, 255);
    // Bones are listed from the lowest z up; one frame before its second key the child is still
    // below the root.
    EXPECT_THAT(pose.drawOrder(), testing::ElementsAre(1, 0));

    pose.set(&record.movements[0], 5);
    EXPECT_THAT(pose.drawOrder(), testing::ElementsAre(0, 1));

    pose.set(&record.movements[1], 0);
    EXPECT_THAT(pose.drawOrder(), testing::ElementsAre(1)) << "a bone without a track shows nothing";
    // The root is hidden without a track, but its rest placement still carries the child.
    expectNear(pose.bone(1).transform.origin, {25, 0});
}
