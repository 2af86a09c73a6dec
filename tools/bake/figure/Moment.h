#pragma once

#include <optional>

#include "engine/armature/Pose.h"

namespace bake {

// One frame of one movement.
struct Moment {
    const engine::MovementRecord* movement = nullptr;
    int frame = 0;

    engine::Pose pose(const engine::ArmatureRecord& armature) const;
    // Such as "Living 12".
    std::string text() const;
    bool operator==(const Moment&) const = default;
};

// Reads the form that `Moment::text` writes.
std::optional<Moment> parseMoment(const engine::ArmatureRecord& armature, std::string_view text);

// The end of a movement that shows the most, or a middle where that shows far more.
// The armature must have a movement.
Moment fullestMoment(const engine::ArmatureRecord& armature);

// Where an image lies at some moment.
struct Spot {
    Moment moment;
    int bone = engine::kNoBone;
    // From the image's pivot to the armature's coordinates.
    engine::Transform place;
};

// Where the image lies at the wanted moment. One that its bone shows only at other times of that movement, as a blink,
// lies where it would if shown. Failing that, the answer is the key frame of any movement that shows it best.
// `bone` may be kNoBone for any. Nothing when no key frame shows the image at a size above 0.
std::optional<Spot> findSpot(const engine::ArmatureRecord& armature, std::string_view image, int bone, Moment wanted);

// The factor by which a transform changes areas; negative when it mirrors.
float areaFactor(const engine::Transform& transform);

// Whether a transform leaves next to nothing to see.
bool isFlat(const engine::Transform& transform);

}  // namespace bake
