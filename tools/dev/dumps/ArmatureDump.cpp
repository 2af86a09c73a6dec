/*
 * Writes armature records as JSON by nesting small formatters: each turns one kind of record into
 * text, and list joins the results into an array. armatureJson puts the bones, images and
 * movements together, and printArmatures registers each built-in armature before it looks up and
 * prints its record.
 */
#include "tools/dev/dumps/ArmatureDump.h"

#include <fmt/core.h>

#include "Classes/armatures/BuiltInArmatures.h"
#include "engine/armature/ArmatureRegistry.h"

using namespace engine;

namespace {

// The notation has no way to put a double quote into a name, and no name holds a backslash: nothing needs escaping.
std::string list(const auto& items, const auto& toJson) {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : ", ") + toJson(item);
    return "[" + text + "]";
}

// Returns bare members without braces, so that they can be set among the other members of a bone
// or key frame; skinJson adds braces to make an object of them. Nine significant digits are enough
// to restore any 32-bit float exactly.
std::string placementMembers(const Placement& placement) {
    return fmt::format(
        R"("x": {:.9g}, "y": {:.9g}, "scale_x": {:.9g}, "scale_y": {:.9g}, "skew_x": {:.9g}, "skew_y": {:.9g})",
        placement.position.x, placement.position.y, placement.scaleX, placement.scaleY, placement.skewX,
        placement.skewY);
}

std::string imageJson(const TextureRecord& texture) {
    const auto pointJson = [](Point point) { return fmt::format("[{:.9g}, {:.9g}]", point.x, point.y); };
    const auto contourJson = [&](const std::vector<Point>& contour) { return list(contour, pointJson); };
    return fmt::format(
        R"({{"name": "{}", "width": {:.9g}, "height": {:.9g}, "pivot_x": {:.9g}, "pivot_y": {:.9g}, "contours": {}}})",
        texture.name, texture.size.width, texture.size.height, texture.pivot.x, texture.pivot.y,
        list(texture.contours, contourJson));
}

// The colour is written with alpha first: a, r, g, b. Doubled braces are fmt's way to print a
// single one.
std::string keyFrameJson(const KeyFrame& key) {
    return fmt::format(
        R"({{"index": {}, {}, "display": {}, "z": {}, "easing": {}, "color": [{}, {}, {}, {}], "has_color": {}, )"
        R"("tweened": {}}})",
        key.index, placementMembers(key.offset), key.display, key.z, key.easing, key.color.a, key.color.r, key.color.g,
        key.color.b, key.hasColor, key.tweened);
}

std::string armatureJson(const ArmatureRecord& armature) {
    const auto displayJson = [](const DisplayRecord& display) { return '"' + display.name + '"'; };
    const auto skinJson = [](const DisplayRecord& display) { return "{" + placementMembers(display.skin) + "}"; };
    const auto boneJson = [&](const BoneRecord& bone) {
        // Parents are stored as indices into armature.bones but written as names, with an empty
        // name for a bone that has no parent. "displays" and "skins" come from the same list, so
        // entries at the same position belong together.
        return fmt::format(R"({{"name": "{}", "parent": "{}", "z": {}, {}, "displays": {}, "skins": {}}})", bone.name,
                           bone.parent == kNoBone ? "" : armature.bones[bone.parent].name, bone.z,
                           placementMembers(bone.rest), list(bone.displays, displayJson),
                           list(bone.displays, skinJson));
    };
    // A track also refers to its bone by index, which must be valid for armature.bones.
    const auto trackJson = [&](const MovementTrack& track) {
        return fmt::format(R"({{"bone": "{}", "frames": {}}})", armature.bones[track.bone].name,
                           list(track.keyFrames, keyFrameJson));
    };
    const auto movementJson = [&](const MovementRecord& movement) {
        return fmt::format(R"({{"name": "{}", "duration": {}, "loop": {}, "speed": {:.9g}, "tracks": {}}})",
                           movement.name, movement.duration, movement.loops, movement.speed,
                           list(movement.tracks, trackJson));
    };
    return fmt::format(R"({{"key": "{}", "version": {:.9g}, "bones": {}, "images": {}, "movements": {}}})",
                       armature.name, armature.version, list(armature.bones, boneJson),
                       list(armature.textures, imageJson), list(armature.movements, movementJson));
}

}  // namespace

void printArmatures() {
    for (const BuiltInArmature& builtIn : GetBuiltInArmatures()) {
        RegisterBuiltInArmature(builtIn.key);
        // The lookup comes after the registration above it. A key without a record prints no line,
        // so there may be fewer lines than built-in armatures.
        if (const ArmatureRecord* record = armatures().find(builtIn.key)) fmt::print("{}\n", armatureJson(*record));
    }
}
