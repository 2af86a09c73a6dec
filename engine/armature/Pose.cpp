/*
 * Computes where each bone stands and what it shows at a given frame. For each bone, `Pose::set`
 * samples the movement's track, adds the key frame to the rest placement and applies the parent's
 * transform, then sorts the visible bones by depth. The bone index ties together the armature's
 * record, the extra turns and the draw order. Parents must come before their children in the
 * record, because a child reads the transform its parent was given earlier in the same pass.
 */
#include "engine/armature/Pose.h"

#include <algorithm>
#include <optional>

#include "engine/armature/KeyEasing.h"

namespace engine {
namespace {

float blend(float from, float to, float share) {
    return from + (to - from) * share;
}

// Elastic and back curves overshoot, so a colour must be kept in range.
std::uint8_t blendChannel(std::uint8_t from, std::uint8_t to, float share) {
    return static_cast<std::uint8_t>(std::clamp(blend(from, to, share), 0.0f, 255.0f));
}

KeyFrame between(const KeyFrame& from, const KeyFrame& to, float share) {
    // What is not blended below, such as the display and the depth, stays that of the earlier key
    // frame.
    KeyFrame key = from;
    for (auto field : {&Placement::skewX, &Placement::skewY, &Placement::scaleX, &Placement::scaleY}) {
        key.offset.*field = blend(from.offset.*field, to.offset.*field, share);
    }
    key.offset.position += (to.offset.position - from.offset.position) * share;
    for (auto channel : {&Rgba::r, &Rgba::g, &Rgba::b, &Rgba::a}) {
        key.color.*channel = blendChannel(from.color.*channel, to.color.*channel, share);
    }
    return key;
}

// A track holds its first key frame before it and its last after it. Of two at one index the later counts.
KeyFrame sample(const MovementTrack& track, float frame) {
    // Finds the first key frame beyond `frame`. With keys at 0, 5, 5 and 10, frame 5 finds the one
    // at 10, and the one before it is the second of the two at 5.
    const auto next = std::ranges::upper_bound(track.keyFrames, frame, {},
                                               [](const KeyFrame& key) { return static_cast<float>(key.index); });
    if (next == track.keyFrames.begin()) return *next;
    const KeyFrame& reached = *(next - 1);
    if (next == track.keyFrames.end() || !reached.tweened) return reached;
    // The divisor is above zero, since `reached` lies at or before `frame` and `next` after it.
    // Keys at 10 and 20 give 0.25 at frame 12.5.
    const float progress = (frame - reached.index) / (next->index - reached.index);
    return between(reached, *next, eased(keyFrameCurve(reached.easing), progress));
}

Placement combine(const Placement& rest, const Placement& offset, float turn) {
    // A key frame's scale of 1 means no change, hence the - 1: a rest scale of 2 and a key scale
    // of 1.5 give 2.5. The turn enters the two skews with opposite signs.
    return {rest.position + offset.position, rest.skewX + offset.skewX + turn, rest.skewY + offset.skewY - turn,
            rest.scaleX + offset.scaleX - 1, rest.scaleY + offset.scaleY - 1};
}

}  // namespace

Pose::Pose(const ArmatureRecord& armature)
    : m_armature(&armature), m_bones(armature.bones.size()), m_extraTurns(armature.bones.size()) {
    m_drawOrder.reserve(m_bones.size());
    set(nullptr, 0);
}

void Pose::set(const MovementRecord* movement, float frame) {
    m_drawOrder.clear();
    for (int index = 0; index < std::ssize(m_bones); ++index) {
        const BoneRecord& record = m_armature->bones[index];
        const MovementTrack* track = movement ? movement->findTrack(index) : nullptr;
        const KeyFrame key = track ? sample(*track, frame) : KeyFrame{};
        const Transform local = combine(record.rest, key.offset, m_extraTurns[index]).transform();
        const bool shows = track && key.display >= 0 && key.display < std::ssize(record.displays);

        m_bones[index] = {record.parent == kNoBone ? local : m_bones[record.parent].transform * local, record.z + key.z,
                          shows ? &record.displays[key.display] : nullptr, key.color};
        if (shows) m_drawOrder.push_back(index);
    }
    // The index settles equal depths, as this sort does not keep the order of equal elements by
    // itself.
    std::ranges::sort(m_drawOrder, {}, [this](int index) { return std::pair(m_bones[index].z, index); });
}

Rect Pose::boxAround(const std::function<Rect(int bone)>& imageBox) const {
    // Optional, so that the first box is taken as it is and not united with a default rectangle.
    std::optional<Rect> all;
    for (const int index : m_drawOrder) {
        const BonePose& bone = m_bones[index];
        const Rect box = bone.place(*bone.display).apply(imageBox(index));
        all = all.value_or(box).united(box);
    }
    return all.value_or(Rect{});
}

}  // namespace engine
