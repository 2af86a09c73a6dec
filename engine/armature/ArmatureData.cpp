/*
 * Turns placements into transforms and looks records up by name or bone. The lookups return
 * pointers into the record's vectors, which are valid only until that vector changes.
 */
#include "engine/armature/ArmatureData.h"

#include <algorithm>

namespace engine {
namespace {

template <class Record, class Key, class Field>
const Record* findBy(const std::vector<Record>& records, const Key& key, Field Record::*field) {
    const auto found = std::ranges::find(records, key, field);
    return found == records.end() ? nullptr : &*found;
}

}  // namespace

Transform Placement::transform() const {
    // The two axes, then the origin. For a plain turn (t, -t) at scale 1 they are (cos t, -sin t)
    // and (sin t, cos t), at right angles and of length 1.
    return {Point(std::cos(skewY), std::sin(skewY)) * scaleX, Point(std::sin(skewX), std::cos(skewX)) * scaleY,
            position};
}

const MovementTrack* MovementRecord::findTrack(int bone) const {
    return findBy(tracks, bone, &MovementTrack::bone);
}

int ArmatureRecord::findBone(std::string_view boneName) const {
    const BoneRecord* bone = findBy(bones, boneName, &BoneRecord::name);
    // The distance from the first bone is the index.
    return bone ? static_cast<int>(bone - bones.data()) : kNoBone;
}

const TextureRecord* ArmatureRecord::findTexture(std::string_view textureName) const {
    return findBy(textures, textureName, &TextureRecord::name);
}

const MovementRecord* ArmatureRecord::findMovement(std::string_view movementName) const {
    return findBy(movements, movementName, &MovementRecord::name);
}

}  // namespace engine
