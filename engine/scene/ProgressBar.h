#pragma once

#include "engine/scene/Sprite.h"

namespace engine {

// Shows the left part of a picture. It has the whole picture's size and is anchored at its centre.
class ProgressBar : public Sprite {
public:
    // Starts at 0 %.
    static Ref<ProgressBar> create(std::string_view file);

    // Clamped to 0 to 100.
    void setPercent(float percent);
    float percent() const { return m_percent; }

protected:
    void draw(Canvas& canvas, const Transform& toWindow, Rgba tint) override;

private:
    float m_percent = 0;
};

// Takes the ProgressBar that runs it from its present fill to `percent`.
Action fillTo(float seconds, float percent);

}  // namespace engine
