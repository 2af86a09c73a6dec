#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

// The records of a jointed figure and its movements. docs/armatures.md describes the text they are read from.
namespace engine {

// A place, a slant and a size. Skew x turns the y axis clockwise and skew y the x axis counter-clockwise, in radians,
// so the pair (t, -t) is a plain clockwise turn.
struct Placement {
    Point position;
    float skewX = 0;
    float skewY = 0;
    float scaleX = 1;
    float scaleY = 1;

    Transform transform() const;
};

struct DisplayRecord {
    enum class Kind { Sprite, Particles };

    // The name of a sprite frame, or of a particle file.
    std::string name;
    Kind kind = Kind::Sprite;
    // Where the image sits on its bone.
    Placement skin;

    // The name of the texture record that gives the image its pivot.
    std::string_view textureName() const { return std::string_view(name).substr(0, name.find('.')); }
};

inline constexpr int kNoBone = -1;
inline constexpr int kNoDisplay = -1;

struct BoneRecord {
    std::string name;
    // The index of an earlier bone, or kNoBone for a root.
    int parent = kNoBone;
    int z = 0;
    // Relative to the parent.
    Placement rest;
    std::vector<DisplayRecord> displays;
};

struct KeyFrame {
    int index = 0;
    // Adds to the bone's rest; a scale of 1 adds nothing.
    Placement offset;
    int z = 0;
    int display = 0;
    // Shapes the way to the next key frame; see KeyEasing.h.
    int easing = 0;
    // When off, the values hold until the next key frame.
    bool tweened = true;
    bool hasColor = false;
    Rgba color;
};

struct MovementTrack {
    int bone = kNoBone;
    // At least one, by ascending index.
    std::vector<KeyFrame> keyFrames;
};

struct MovementRecord {
    std::string name;
    // The movement runs over the frames 0 to duration - 1 and lasts duration / speed ticks.
    int duration = 1;
    float speed = 1;
    bool loops = false;
    std::vector<MovementTrack> tracks;

    const MovementTrack* findTrack(int bone) const;
};

struct TextureRecord {
    std::string name;
    // As authored: the image is shown at this size times the armature's position scale.
    Size size;
    Point pivot = kAnchorCentre;
    std::vector<std::vector<Point>> contours;
};

struct ArmatureRecord {
    std::string name;
    float version = 1.6f;
    // Every position below has already been multiplied by this.
    double positionScale = 1;
    // The frame of the first movement at which the content box is taken.
    int measuredAt = 0;
    // The frame lists that hold the images.
    std::vector<std::string> sheets;
    // Parents come before their children.
    std::vector<BoneRecord> bones;
    std::vector<TextureRecord> textures;
    std::vector<MovementRecord> movements;

    int findBone(std::string_view boneName) const;
    const TextureRecord* findTexture(std::string_view textureName) const;
    const MovementRecord* findMovement(std::string_view movementName) const;
};

// The box of an image in coordinates that start at its pivot.
constexpr Rect boxAroundPivot(Size size, Point pivot) {
    return {Point(-pivot.x * size.width, -pivot.y * size.height), size};
}

}  // namespace engine
