/*
 * Shows a shot's path with a fixed pool of 100 dots. The constructor makes them all hidden and
 * starts their pulse; after that Lay only moves the dots it needs and hides the others, so aiming
 * creates no nodes.
 */
#include "Classes/level_screen/stage/AimGuide.h"

#include "Classes/level_screen/LevelScreenCommon.h"

using namespace engine;
using namespace level_screen;

namespace {

constexpr int kDotCount = 100;
constexpr int kLegsShown = 2;
constexpr int kDotsAfterBounce = 2;

// In ball widths.
constexpr double kDotWidth = 0.2;
constexpr double kSpacing = 0.6;

constexpr float kWaveDelay = 0.1f;
constexpr float kHalfPulse = 0.3f;

// A leg that goes straight up counts as heading right.
bool IsBeyond(Point dot, Point direction, float left, float right) {
    return direction.x >= 0 ? dot.x > right : dot.x < left;
}

}  // namespace

AimGuide::AimGuide() {
    for (int i = 0; i < kDotCount; ++i) {
        Sprite* dot = AddTo(this, SpriteOfWidth("laser_dot.png", Balls(kDotWidth)));
        const float scale = dot->scale();
        dot->setVisible(false);
        // Dot 5 starts half a second after dot 0. A full pulse lasts 0.6 seconds, so every sixth
        // dot is in step.
        dot->run(sequence(delay(static_cast<float>(i) * kWaveDelay),
                          forever(sequence(scaleTo(kHalfPulse, scale * 1.2f), scaleTo(kHalfPulse, scale * 0.8f)))));
    }
}

void AimGuide::Paint(Rgb color) {
    for (const auto& dot : children()) dot->setColor(color);
}

void AimGuide::Lay(std::vector<Point> path, bool pierces) {
    const float ceiling = static_cast<float>(Settings().GetTopHeight()) + Balls(0.5);
    float spacing = Balls(kSpacing);
    // A path without a bounce is lengthened by one spacing, so the dots can reach its end.
    if (path.size() == 2) path[1] += (path[1] - path[0]).unit() * spacing;

    Point from = path.front();
    int laid = 0;
    for (int leg = 1; leg <= kLegsShown && leg < std::ssize(path); ++leg) {
        const Point end = path[leg];
        const Point direction = (end - path[leg - 1]).unit();
        // With 12 dots on the first leg, the second stops at 14.
        const int limit = leg == 1 ? kDotCount : std::min(laid + kDotsAfterBounce, kDotCount);
        while (laid < limit) {
            const Point place = from + direction * spacing;
            if (pierces ? IsBeyond(place, direction, Settings().GetStartX(), Settings().GetEndX())
                        : IsBeyond(place, direction, end.x, end.x)) {
                // What is left of the spacing carries across the bounce.
                from = end;
                // If the last dot lies 0.4 ball widths before the bounce, the next place falls 0.2
                // beyond it, and the new leg's first dot goes 0.2 after the bounce.
                spacing = end.distanceTo(place);
                break;
            }
            // A vertical leg never passes its end sideways, so its height has to stop it.
            if (pierces ? place.y > ceiling : place.y > end.y && direction.y > 0) break;

            children()[laid++]->setPosition(place);
            from = place;
            spacing = Balls(kSpacing);
        }
    }
    // This also hides dots left over from a longer path laid before.
    for (int i = 0; i < kDotCount; ++i) children()[i]->setVisible(i < laid);
}
