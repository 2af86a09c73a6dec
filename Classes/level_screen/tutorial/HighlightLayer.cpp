/*
 * Dims the window with four dark rectangles laid around a spotlight picture. init makes all five
 * parts transparent, setHighlightPos fits them to a place, and Show and Hide fade them together
 * while the whole node pulses.
 */
#include "Classes/level_screen/tutorial/HighlightLayer.h"

#include "Classes/level_screen/LevelScreenCommon.h"
#include "Classes/level_screen/tutorial/LionTutorialNode.h"
#include "engine/scene/Layer.h"

using namespace engine;
using namespace level_screen;

namespace {

constexpr int kShadeOpacity = 153;
constexpr float kFadeSeconds = 0.4f;
constexpr float kPulseScale = 1.3f;

}  // namespace

Ref<HighlightLayer> HighlightLayer::create() {
    return makeInitialised<HighlightLayer>();
}

bool HighlightLayer::init() {
    setContentSize(windowSize());
    for (Node*& shade : m_shades) shade = AddTo(this, ColorLayer::create(withAlpha(kBlack, 0)));
    m_spotlight = AddTo(this, Sprite::create("highlight.png"));
    m_spotlight->setOpacity(0);
    return true;
}

void HighlightLayer::setHighlightPos(Point centre, float scale) {
    const auto [width, height] = windowSize();
    m_spotlight->setPosition(centre);
    m_spotlight->setScale(TutorialScale() * scale);
    // The layer pulses about the spotlight.
    setPositionIgnoresAnchor(true);
    // The anchor is a share of the window: a centre of (210, 200) in a window of 420 by 800 gives
    // (0.5, 0.25).
    setAnchor({centre.x / width, centre.y / height});

    // Clipped, because a spotlight that hangs over an edge would give a shade a negative size. The
    // upper and lower shades take the full width and the side ones only the light's height, so
    // that no two overlap and darken twice.
    const Rect light = m_spotlight->boundingBox().clippedTo({{}, windowSize()});
    const std::array around{Rect(0, light.top(), width, height - light.top()), Rect(0, 0, width, light.y),
                            Rect(0, light.y, light.x, light.height),
                            Rect(light.right(), light.y, width - light.right(), light.height)};
    for (std::size_t i = 0; i < around.size(); ++i) {
        m_shades[i]->setPosition(around[i].origin());
        m_shades[i]->setContentSize(around[i].size());
    }
}

void HighlightLayer::Show() {
    cleanUp();
    setVisible(true);
    for (const auto& part : children()) part->run(fadeTo(kFadeSeconds, kShadeOpacity));
    run(forever(sequence(scaleTo(kFadeSeconds, kPulseScale), scaleTo(kFadeSeconds, 1))));
}

void HighlightLayer::Hide() {
    cleanUp();
    for (const auto& part : children()) part->run(fadeTo(kFadeSeconds, 0));
    // Waits as long as the fade lasts, or the parts would vanish at once.
    run(sequence(delay(kFadeSeconds), hide()));
}
