/*
 * Finds the moments and places from which a figure is drawn. fullestMoment() picks a pose for a
 * drawing that names none, and findSpot() looks for the bone and transform of an image, first in
 * the wanted moment and then in all key frames that show it. Both searches go through
 * forEachShowing() and keep the candidate with the highest score.
 */
#include "tools/bake/figure/Moment.h"

#include <fmt/core.h>

#include <algorithm>

#include "tools/bake/core/Text.h"

using namespace engine;

namespace bake {
namespace {

// Moments are compared with some slack, so that the earlier of two nearly equal ones is chosen.
constexpr float kSlack = 0.03f;

float visibility(const BonePose& bone) {
    return bone.color.a / 255.0f;
}

float shownArea(const ArmatureRecord& armature, Moment moment) {
    const Pose pose = moment.pose(armature);
    float area = 0;
    for (const int index : pose.drawOrder()) {
        const BonePose& bone = pose.bone(index);
        const TextureRecord* texture = armature.findTexture(bone.display->textureName());
        if (!texture) continue;
        // Mirrored bones have a negative factor, so its absolute value is taken. Fainter bones
        // count for less.
        area += texture->size.width * texture->size.height * std::abs(areaFactor(bone.transform)) * visibility(bone);
    }
    return area;
}

// Calls `visit` with the moment, the bone and the display of every key frame that selects the image.
void forEachShowing(const ArmatureRecord& armature, std::string_view image, int bone, const auto& visit) {
    for (const MovementRecord& movement : armature.movements) {
        for (const MovementTrack& track : movement.tracks) {
            // kNoBone stands for every bone.
            if (bone != kNoBone && track.bone != bone) continue;
            const std::vector<DisplayRecord>& displays = armature.bones[track.bone].displays;
            for (const KeyFrame& key : track.keyFrames) {
                if (key.display == kNoDisplay || displays.empty() || displays[key.display].name != image) continue;
                visit(Moment{&movement, key.index}, track.bone, displays[key.display]);
            }
        }
    }
}

std::optional<Spot> spotAtMoment(const ArmatureRecord& armature, std::string_view image, int bone, Moment moment) {
    const Pose pose = moment.pose(armature);
    std::optional<Spot> best;
    // Below any possible score, so even a fully transparent bone can be chosen.
    float bestScore = -1;
    forEachShowing(armature, image, bone, [&](Moment showing, int index, const DisplayRecord& display) {
        const BonePose& now = pose.bone(index);
        const Transform place = now.place(display);
        // A bone that shows the image right now gains 1. At an alpha of 102 it scores 1.4 and
        // beats an opaque bone that shows something else, which scores 1.
        const float score = (now.display == &display) + visibility(now);
        // A bone qualifies by showing the image anywhere in the same movement, even if not in this
        // frame.
        if (showing.movement != moment.movement || isFlat(place) || score <= bestScore) return;
        best = {moment, index, place};
        bestScore = score;
    });
    return best;
}

// The best showing is opaque and near the image's own size.
std::optional<Spot> bestSpot(const ArmatureRecord& armature, std::string_view image, int bone) {
    std::optional<Spot> best;
    float bestScore = 0;
    forEachShowing(armature, image, bone, [&](Moment showing, int index, const DisplayRecord& display) {
        // A copy, since the pose it comes from is gone after this line.
        const BonePose now = showing.pose(armature).bone(index);
        const Transform place = now.place(display);
        if (isFlat(place)) return;
        // The logarithm punishes shrinking and growing alike: half and double the area both cost
        // 0.69. Flat places have left above, so it is finite.
        const float score = visibility(now) - std::abs(std::log(std::abs(areaFactor(place))));
        if (best && score <= bestScore + kSlack) return;
        best = {showing, index, place};
        bestScore = score;
    });
    return best;
}

}  // namespace

Pose Moment::pose(const ArmatureRecord& armature) const {
    Pose result(armature);
    result.set(movement, frame);
    return result;
}

std::string Moment::text() const {
    return fmt::format("{} {}", movement->name, frame);
}

std::optional<Moment> parseMoment(const ArmatureRecord& armature, std::string_view text) {
    // Splits at the last blank, so a movement's name may hold blanks itself: "run fast 12" is
    // frame 12 of "run fast".
    const size_t blank = text.rfind(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const MovementRecord* movement = armature.findMovement(text.substr(0, blank));
    // Text that is no number becomes -1 and is refused below. A fraction is cut off, so 7.9 means
    // frame 7.
    const double frame = toNumber(text.substr(blank + 1)).value_or(-1);
    if (!movement || frame < 0 || frame > movement->duration) return std::nullopt;
    return Moment{movement, static_cast<int>(frame)};
}

Moment fullestMoment(const ArmatureRecord& armature) {
    constexpr float kWeightOfMiddle = 0.5f;
    // Needs at least one movement. Its first frame remains the answer if no moment shows any area.
    Moment best{&armature.movements.front(), 0};
    float bestArea = 0;
    for (const MovementRecord& movement : armature.movements) {
        const int last = movement.duration - 1;
        // Tries the first, last and middle frames; 21 frames give 0, 20 and 10. The middle one
        // counts half, so it must show more than twice the area to win over an end.
        for (const auto& [frame, weight] : {std::pair(0, 1.0f), {last, 1.0f}, {last / 2, kWeightOfMiddle}}) {
            const float area = shownArea(armature, {&movement, frame}) * weight;
            if (area <= bestArea * (1 + kSlack)) continue;
            best = {&movement, frame};
            bestArea = area;
        }
    }
    return best;
}

std::optional<Spot> findSpot(const ArmatureRecord& armature, std::string_view image, int bone, Moment wanted) {
    // The spot returned from here has the wanted moment; one from bestSpot() may have another, so
    // callers that care must compare.
    if (const auto spot = spotAtMoment(armature, image, bone, wanted)) return spot;
    return bestSpot(armature, image, bone);
}

float areaFactor(const Transform& transform) {
    // The determinant: how much the transform scales areas, and negative if it mirrors.
    return transform.xAxis.x * transform.yAxis.y - transform.xAxis.y * transform.yAxis.x;
}

bool isFlat(const Transform& transform) {
    // A scale of 0.04 both ways gives 0.0016 and is flat, while 0.05 gives 0.0025 and is not.
    constexpr float kLeastAreaFactor = 0.002f;
    return std::abs(areaFactor(transform)) < kLeastAreaFactor;
}

}  // namespace bake
