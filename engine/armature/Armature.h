#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/armature/MovementPlayer.h"
#include "engine/armature/Pose.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

// A jointed figure on the stage. It may be the child of any node, and animates while it is in a running scene.
//
// Its content box surrounds the images at the start of its first movement (or at the frame that its record names), and
// its default anchor is the place of the figure's origin in that box. The box is empty for a figure that starts at
// scale 0. The bounding box follows the present pose.
class Armature : public Node {
public:
    using MovementListener = std::function<void(Armature*, MovementEvent, const std::string& movement)>;

    // Builds the armature registered under the key; its sheets must be loaded. An unknown key is logged and gives a
    // figure that shows nothing.
    static Ref<Armature> create(std::string_view key);
    // The record must outlive the armature.
    explicit Armature(const ArmatureRecord& record);
    ~Armature() override;

    // Plays, stops and reports on movements: `bear->animation().play("Living", Looping::Forever)`.
    MovementPlayer& animation() { return m_player; }
    // What it was built from, for another figure of the same kind.
    const ArmatureRecord& record() const { return m_record; }
    void setMovementListener(MovementListener listener) { m_listener = std::move(listener); }

    // Turns a bone clockwise, with its children, on top of whatever the movement does to it.
    void setBoneRotation(std::string_view bone, float radians);
    // Where a point in a bone's own coordinates now lies in the window.
    Point boneToWorld(std::string_view bone, Point point) const;

    Rect boundingBox() const override;
    // The upright box, in the parent's coordinates, around what the images paint: their clear borders are left out. At
    // the present pose, or through every frame of a movement.
    Rect paintedBox() const;
    Rect paintedBox(std::string_view movement) const;
    // By bone, the box of the painted part of the image that it shows now, in the parent's coordinates; empty for a
    // bone that shows no image, or shows it fully transparent. Together they leave out the clear borders of the images
    // and the space between them, which the bounding box holds.
    std::vector<Rect> imageBoxes() const;
    void onEnter() override;
    void update(float seconds) override;

protected:
    void draw(Canvas& canvas, const Transform& toWindow, Rgba tint) override;

private:
    // What a display record stands for: a frame with its box around the pivot, or an emitter.
    struct Display {
        Ref<SpriteFrame> frame;
        Rect box;
        Node* emitter = nullptr;
    };

    Display makeDisplay(const DisplayRecord& record);
    const Display& shownDisplay(int bone) const;
    int findBone(std::string_view name) const;
    const Pose& pose() const;
    Rect boxAroundImages() const;
    Rect boxAroundPaint() const;
    // From the figure's coordinates to those of the content box.
    Transform toContent() const { return {.origin = m_origin}; }

    const ArmatureRecord& m_record;
    MovementPlayer m_player;
    MovementListener m_listener;
    // By bone and display index.
    std::vector<std::vector<Display>> m_displays;
    // Worked out on demand, so that a hidden figure costs next to nothing.
    mutable Pose m_pose;
    Point m_origin;
};

}  // namespace engine
