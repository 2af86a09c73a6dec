/*
 * Presets Node's geometry for layers and draws the filled kind. ColorLayer splits its colour into
 * the node's colour and opacity, so that its draw need only fill the content rectangle with the
 * tint that visit has worked out.
 */
#include "engine/scene/Layer.h"

#include "engine/render/Canvas.h"
#include "engine/scene/Director.h"

namespace engine {

Layer::Layer() {
    setPositionIgnoresAnchor(true);
    Node::setAnchor(kAnchorCentre);
    Node::setContentSize(windowSize());
}

Ref<ColorLayer> ColorLayer::create(Rgba color) {
    return create(color, windowSize());
}

Ref<ColorLayer> ColorLayer::create(Rgba color, Size size) {
    auto layer = make<ColorLayer>();
    layer->setColor(color.rgb());
    layer->setOpacity(color.a);
    layer->setContentSize(size);
    return layer;
}

void ColorLayer::draw(Canvas& canvas, const Transform& toWindow, Rgba tint) {
    canvas.fill(Rect({}, contentSize()), toWindow, tint);
}

}  // namespace engine
