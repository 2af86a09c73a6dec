/*
 * Shows a jointed figure by combining a play position, a pose and the pictures that hang on the
 * bones. Updates move only the play position; drawing and measuring call pose(), which brings
 * m_pose to that position, and then look up what each bone shows. The displays are built once, in
 * the constructor, in the same order as in the record, and shownDisplay() depends on that.
 * Geometry starts in the figure's own coordinates, and toContent() moves it into the content box
 * before the node's transform applies.
 */
#include "engine/armature/Armature.h"

#include <optional>

#include "engine/armature/ArmatureRegistry.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Canvas.h"
#include "engine/render/FrameCache.h"

namespace engine {
namespace {

// Different armatures give one name to different pictures, so an armature's own sheets and records come first.
Ref<SpriteFrame> findFrame(const ArmatureRecord& armature, const DisplayRecord& display) {
    // The first sheet that lists the name wins, so the order of the sheets in the record matters.
    for (const std::string& sheetFile : armature.sheets) {
        const FrameCache::Frames& sheet = frames().sheet(sheetFile);
        if (const auto found = sheet.find(display.name); found != sheet.end()) return found->second;
    }
    return frames().get(display.name);
}

Point findPivot(const ArmatureRecord& armature, const DisplayRecord& display) {
    const TextureRecord* texture = armature.findTexture(display.textureName());
    // A frame of the armature's own sheets is not the picture that another armature's record describes.
    if (!texture && armature.sheets.empty()) texture = armatures().findTexture(display.textureName());
    return texture ? texture->pivot : kAnchorCentre;
}

// Scales by 255 as the full value: a tint of 255 leaves a channel as it is, and 128 with 128 gives
// about 64.
Rgba multiplied(Rgba color, Rgba tint) {
    for (auto channel : {&Rgba::r, &Rgba::g, &Rgba::b, &Rgba::a}) color.*channel = color.*channel * tint.*channel / 255;
    return color;
}

// Where in a display's box its image paints, leaving out the image's clear border.
Rect paintedPart(const SpriteFrame& frame, const Rect& box) {
    return Rect(box.origin() + frame.painted().origin(), frame.painted().size());
}

}  // namespace

Ref<Armature> Armature::create(std::string_view key) {
    // Static, because the armature keeps a reference to its record and would otherwise outlive
    // this one.
    static const ArmatureRecord kNothing;
    const ArmatureRecord* record = armatures().find(key);
    if (!record) log::error("No armature is registered as \"{}\"", key);
    return make<Armature>(record ? *record : kNothing);
}

Armature::Armature(const ArmatureRecord& record)
    : m_record(record),
      m_player(record,
               [this](MovementEvent event, const std::string& movement) {
                   // A copy, because the listener may replace itself.
                   if (const MovementListener listener = m_listener) listener(this, event, movement);
               }),
      m_pose(record) {
    // A list is added even for a bone without displays, so that bone indices match those of the
    // record.
    for (const BoneRecord& bone : record.bones) {
        std::vector<Display>& displays = m_displays.emplace_back();
        for (const DisplayRecord& display : bone.displays) displays.push_back(makeDisplay(display));
    }
    // The displays must be in place and the pose set before the box is measured, since
    // shownDisplay() reads both.
    m_pose.set(m_player.shownMovement(), record.measuredAt);
    const Rect content = m_pose.boxAround([this](int bone) { return shownDisplay(bone).box; });
    // An empty box has no place of its own: the origin then stands at the node's position, whatever the anchor.
    if (content.width > 0 && content.height > 0) {
        // A box from (-30, -10) with size 60 by 100 puts the origin at (30, 10) in the content box
        // and the anchor at (0.5, 0.1).
        m_origin = -content.origin();
        setContentSize(content.size());
        setAnchor({m_origin.x / content.width, m_origin.y / content.height});
    }
}

Armature::~Armature() = default;

void Armature::setBoneRotation(std::string_view bone, float radians) {
    if (const int index = findBone(bone); index != kNoBone) m_pose.setExtraTurn(index, radians);
}

Point Armature::boneToWorld(std::string_view bone, Point point) const {
    const int index = findBone(bone);
    // For an unknown bone, which findBone() has logged, the point is taken to be in the figure's
    // own coordinates.
    return localToWindow(m_origin + (index == kNoBone ? point : pose().bone(index).transform.apply(point)));
}

Rect Armature::boundingBox() const {
    return (toParent() * toContent()).apply(boxAroundImages());
}

Rect Armature::paintedBox() const {
    // Called for its effect: boxAroundPaint() measures whatever m_pose holds, which may be a frame
    // left by the overload below.
    pose();
    return (toParent() * toContent()).apply(boxAroundPaint());
}

Rect Armature::paintedBox(std::string_view movement) const {
    const MovementRecord* record = m_record.findMovement(movement);
    if (!record) {
        log::error("The armature \"{}\" has no movement \"{}\"", m_record.name, movement);
        return paintedBox();
    }
    // Starts without a value rather than with an empty box, which would draw the origin into the
    // union. The first frame's box is united with itself.
    std::optional<Rect> all;
    for (int frame = 0; frame < record->duration; ++frame) {
        // This overwrites the shared pose and leaves it at the movement's last frame, so code that
        // needs the present pose must go through pose() again.
        m_pose.set(record, static_cast<float>(frame));
        const Rect box = boxAroundPaint();
        all = all.value_or(box).united(box);
    }
    return (toParent() * toContent()).apply(all.value_or(boxAroundPaint()));
}

void Armature::onEnter() {
    Node::onEnter();
    startUpdates();
}

void Armature::update(float seconds) {
    m_player.advance(seconds);
}

void Armature::draw(Canvas& canvas, const Transform& toWindow, Rgba tint) {
    const Pose& now = pose();
    for (const int index : now.drawOrder()) {
        const BonePose& bone = now.bone(index);
        const Display& display = shownDisplay(index);
        // Dereferencing the display relies on the draw order holding only bones that show one.
        const Transform place = toContent() * bone.place(*bone.display);
        const Rgba color = multiplied(bone.color, tint);
        if (display.frame) {
            // The last factor goes from the pivot to the corner of the image's box: a 40 by 20
            // image with its pivot in the centre starts at (-20, -10).
            canvas.drawFrame(*display.frame, toWindow * place * Transform{.origin = display.box.origin()}, color);
            continue;
        }
        // An emitter is a hidden child, so that it is drawn here, in its bone's turn, and nowhere else.
        display.emitter->setPosition(place.origin);
        display.emitter->setVisible(true);
        display.emitter->visit(canvas, toWindow, color.a);
        display.emitter->setVisible(false);
    }
}

Armature::Display Armature::makeDisplay(const DisplayRecord& record) {
    if (record.kind == DisplayRecord::Kind::Particles) {
        const auto emitter = ParticleSystem::create(record.name);
        emitter->setVisible(false);
        addChild(emitter);
        // The box stays empty at (0, 0), the bone's pivot point. Display keeps a plain pointer, so
        // the emitter has to remain a child while the figure uses it.
        return {.emitter = emitter};
    }
    const Ref<SpriteFrame> frame = findFrame(m_record, record);
    return {frame, boxAroundPivot(frame->size(), findPivot(m_record, record))};
}

const Armature::Display& Armature::shownDisplay(int bone) const {
    // The pose points into the record's own display list, so subtracting the start of that list
    // gives the index: a pointer to the third display gives 2. The bone must show a display, as a
    // null pointer has no index here.
    return m_displays[bone][m_pose.bone(bone).display - m_record.bones[bone].displays.data()];
}

int Armature::findBone(std::string_view name) const {
    const int index = m_record.findBone(name);
    if (index == kNoBone) log::error("The armature \"{}\" has no bone \"{}\"", m_record.name, name);
    return index;
}

const Pose& Armature::pose() const {
    m_pose.set(m_player.shownMovement(), m_player.shownFrame());
    return m_pose;
}

std::vector<Rect> Armature::imageBoxes() const {
    const Pose& now = pose();
    const Transform toParentNow = toParent() * toContent();
    // Sized by bone, not by draw order, so that skipped bones keep an empty box at their index.
    std::vector<Rect> boxes(m_record.bones.size());
    for (const int index : now.drawOrder()) {
        const BonePose& bone = now.bone(index);
        const Display& display = shownDisplay(index);
        if (!display.frame || display.frame->isBlank() || bone.color.a == 0) continue;
        boxes[index] = (toParentNow * bone.place(*bone.display)).apply(paintedPart(*display.frame, display.box));
    }
    return boxes;
}

Rect Armature::boxAroundImages() const {
    return pose().boxAround([this](int bone) { return shownDisplay(bone).box; });
}

// At the pose that m_pose holds now. An emitter counts as the point where it stands.
Rect Armature::boxAroundPaint() const {
    return m_pose.boxAround([this](int bone) {
        const Display& display = shownDisplay(bone);
        return display.frame ? paintedPart(*display.frame, display.box) : display.box;
    });
}

}  // namespace engine
