#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace engine {

struct BonePose {
    // From the bone's coordinates to the armature's.
    Transform transform;
    int z = 0;
    // Null while the bone shows nothing.
    const DisplayRecord* display = nullptr;
    // Not inherited from the parent.
    Rgba color;

    // From the display's pivot to the armature's coordinates.
    Transform place(const DisplayRecord& shown) const { return transform * shown.skin.transform(); }
};

// Where every bone of an armature stands at one moment. The record must outlive it.
class Pose {
public:
    // Every bone at rest, showing nothing.
    explicit Pose(const ArmatureRecord& armature);

    // A bone without a track in the movement rests and shows nothing; its children still show.
    void set(const MovementRecord* movement, float frame);

    // Turns a bone clockwise on top of the movement, from the next `set` on.
    void setExtraTurn(int bone, float radians) { m_extraTurns[bone] = radians; }

    const BonePose& bone(int index) const { return m_bones[index]; }
    // The indices of the bones that show something, back to front.
    std::span<const int> drawOrder() const { return m_drawOrder; }

    // The upright box around all that is shown. `imageBox` gives the box of a bone's present image, around its pivot.
    Rect boxAround(const std::function<Rect(int bone)>& imageBox) const;

private:
    const ArmatureRecord* m_armature;
    std::vector<BonePose> m_bones;
    std::vector<float> m_extraTurns;
    std::vector<int> m_drawOrder;
};

}  // namespace engine
