/*
 * Registers the built-in armatures and checks them as a whole: the totals of their records, the
 * playing of each movement from start to end, and what registering twice does. The first two tests
 * walk the list that registerAll() returns; the last calls single Append functions, because there
 * the order of registration matters.
 */
#include "Classes/armatures/BuiltInArmatures.h"

#include <algorithm>

#include "Classes/armatures/MapArmatures.h"
#include "Classes/effects/EffectArmatures.h"
#include "engine/armature/ArmatureRegistry.h"
#include "engine/armature/MovementPlayer.h"
#include "engine/armature/Pose.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class BuiltInArmaturesTest : public EngineTest {
protected:
    static std::vector<const ArmatureRecord*> registerAll() {
        std::vector<const ArmatureRecord*> records;
        for (const BuiltInArmature& builtIn : GetBuiltInArmatures()) {
            RegisterBuiltInArmature(builtIn.key);
            // An armature that registered under another key is left out of the list, and so shows
            // as a lower count in the totals.
            if (const ArmatureRecord* record = armatures().find(builtIn.key)) records.push_back(record);
        }
        return records;
    }

    // Lengths are never negative, so one infinite or NaN length cannot be cancelled by the others,
    // and a single check of the sum covers the bones together.
    static bool isFinite(const Pose& pose, const ArmatureRecord& record) {
        float sum = 0;
        for (int bone = 0; bone < std::ssize(record.bones); ++bone) {
            sum += pose.bone(bone).transform.apply(Point(1, 1)).length();
        }
        return std::isfinite(sum);
    }
};

}  // namespace

TEST_F(BuiltInArmaturesTest, NoRecordIsLost) {
    // Counted by name and compared as one map, so that a failure shows the totals side by side.
    std::map<std::string, size_t> counts;
    for (const ArmatureRecord* record : registerAll()) {
        ++counts["armatures"];
        counts["images"] += record->textures.size();
        counts["bones"] += record->bones.size();
        for (const BoneRecord& bone : record->bones) counts["displays"] += bone.displays.size();
        counts["movements"] += record->movements.size();
        for (const MovementRecord& movement : record->movements) {
            for (const MovementTrack& track : movement.tracks) {
                counts["key frames"] += track.keyFrames.size();
                counts["coloured"] += std::ranges::count(track.keyFrames, true, &KeyFrame::hasColor);
                counts["held"] += std::ranges::count(track.keyFrames, false, &KeyFrame::tweened);
            }
        }
    }
    // The 17 key frames that the television's two movements share count twice here.
    const std::map<std::string, size_t> expected{{"armatures", 39}, {"images", 437},     {"bones", 448},
                                                 {"displays", 599}, {"movements", 89},   {"coloured", 1151},
                                                 {"held", 52},      {"key frames", 4494}};
    EXPECT_EQ(counts, expected);
}

TEST_F(BuiltInArmaturesTest, EveryMovementPlaysToItsEndOnTimeWithFiniteTransforms) {
    for (const ArmatureRecord* record : registerAll()) {
        MovementPlayer player(*record, nullptr);
        Pose pose(*record);
        for (const MovementRecord& movement : record->movements) {
            SCOPED_TRACE(record->name + " " + movement.name);
            // Played once, because the loop below ends only when the player stops.
            player.play(movement.name, Looping::Once);
            int ticks = 0;
            for (; player.isPlaying(); ++ticks) {
                player.advance(1 / 60.0f);
                // Set after advancing, so the tick on which the player stops is checked as well.
                pose.set(player.shownMovement(), player.shownFrame());
                ASSERT_TRUE(isFinite(pose, *record)) << player.shownFrame();
            }
            // At 60 ticks a second, a duration of 60 at speed 2 should take 30 ticks; one tick
            // either way allows for rounding.
            EXPECT_NEAR(ticks, movement.duration / movement.speed, 1);
        }
    }
}

TEST_F(BuiltInArmaturesTest, RegistersUnderItsKeyOnceWithPositionsRoundedOnce) {
    Append_Alian_ExportJson();
    Append_ANTENA_DISH_ExportJson();
    Append_SpaceTent_ExportJson();
    // The dish and the tent share a texture name. The second call for the dish must do nothing, or
    // its texture would replace the tent's.
    Append_ANTENA_DISH_ExportJson();
    EXPECT_TRUE(armatures().find("AlianAnimation"));
    EXPECT_EQ(armatures().findTexture("LightBolb")->size, Size(423, 105)) << "the tent's came last";

    Append_Combo_ExportJson();
    // Compared with float literals, which are rounded from decimal once; a value rounded on the
    // way through another format could differ in its last digits.
    EXPECT_EQ(armatures().find("Combo")->bones[0].rest.position, Point(198.33331f, 48.618244f));
}
