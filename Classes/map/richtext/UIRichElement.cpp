/*
 * Turns the stored pieces of a rich text into scene nodes. Each element only keeps its data until
 * the widget's layout asks for a node, so one element can be laid out many times. The layout reads
 * a node's content size as the room to reserve, so pictures and labels go through one helper that
 * makes that size match the scaled look. The picture with an overlay and the picture with effects
 * start from the plain frame's node and hang children on it.
 */
#include "Classes/map/richtext/UIRichElement.h"

#include "engine/actions/Actions.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace vezazez_gui {
namespace {

// Text is set this many times too large and scaled down, which keeps small sizes evenly spaced.
constexpr float kTextMagnification = 5;

// Scales a node, and makes its content size the room that it then takes.
Ref<Node> Fitted(Ref<Node> node, Point scale, Point position = {}) {
    // The scale has to be set first, because the bounding box is read with it. A label of 200 by
    // 50 at a scale of 0.2 has a box of 40 by 10, and that becomes its content size.
    node->setScale(scale.x, scale.y);
    node->setContentSize(node->boundingBox().size());
    node->setPosition(position);
    return node;
}

}  // namespace

Ref<UIRichElementText> UIRichElementText::create(Rgb color, int opacity, std::string text, std::string font,
                                                 float fontSize) {
    Ref<UIRichElementText> element = new UIRichElementText(opacity);
    element->m_text = std::move(text);
    element->m_font = std::move(font);
    element->m_color = color;
    element->m_fontSize = fontSize;
    return element;
}

Ref<Node> UIRichElementText::createLabel(std::string_view part) const {
    // A font size of 12 is asked for as 60, and the scale of 1/5 below brings it back to 12.
    const auto label = Label::create(part, m_font, m_fontSize * kTextMagnification);
    label->setColor(m_color);
    // Parts of a wrapped text come straight from here to the line, so the label has to carry the
    // opacity itself.
    label->setOpacity(opacity);
    return Fitted(label, Point(1, 1) / kTextMagnification);
}

Ref<UIRichElementImage> UIRichElementImage::create(int opacity, std::string file, Point scale, Size spacer,
                                                   Point position) {
    Ref<UIRichElementImage> element = new UIRichElementImage(opacity);
    element->m_file = std::move(file);
    element->m_scale = scale;
    element->m_spacer = spacer;
    element->m_position = position;
    return element;
}

Ref<Node> UIRichElementImage::createNode(RichLayout) const {
    // The spacer is no part of this node. UIRichText reads it separately and lays it before the
    // picture.
    return Fitted(Sprite::create(m_file), m_scale, m_position);
}

Ref<UIRichElementImageFrame> UIRichElementImageFrame::create(int opacity, RichFrame frame) {
    return new UIRichElementImageFrame(RichKind::ImageFrame, opacity, std::move(frame));
}

Ref<Node> UIRichElementImageFrame::createNode(RichLayout) const {
    auto picture = Fitted(Sprite::fromFrame(m_frame.name), m_frame.scale, m_frame.position);
    // Only the height is replaced, and the scaled width stays. In wrapping text this decides how
    // much the picture adds to the height of its line.
    if (m_frame.lineHeight >= 1) picture->setContentSize({picture->contentSize().width, m_frame.lineHeight});
    return picture;
}

Ref<UIRichElementDoubleImageFrame> UIRichElementDoubleImageFrame::create(int opacity, RichFrame frame,
                                                                         RichOverlay overlay) {
    return new UIRichElementDoubleImageFrame(opacity, std::move(frame), std::move(overlay));
}

Ref<Node> UIRichElementDoubleImageFrame::createNode(RichLayout layout) const {
    auto picture = UIRichElementImageFrame::createNode(layout);
    const auto overlay = Sprite::fromFrame(m_overlay.name);
    overlay->setScale(m_overlay.scale);
    overlay->setAnchor(m_overlay.anchor);
    overlay->setRotation(m_overlay.rotation);
    // As a child, the overlay also takes on the picture's scale: 0.5 on both shows it at a quarter
    // of its frame's size.
    picture->addChild(overlay);
    return picture;
}

Ref<UIRichElementImageFrameWithFX> UIRichElementImageFrameWithFX::create(int opacity, RichFrame frame,
                                                                         RichEffects effects) {
    return new UIRichElementImageFrameWithFX(opacity, std::move(frame), std::move(effects));
}

// The particles and the sprite belong to the element, not to the picture, so each call moves the
// same two nodes to the newest picture and sets the particles up again for its size.
Ref<Node> UIRichElementImageFrameWithFX::createNode(RichLayout layout) const {
    auto picture = UIRichElementImageFrame::createNode(layout);
    const auto [width, height] = picture->contentSize();
    auto& settings = m_effects.particles->settings();
    Point centre(height, height);
    float radius = width / 2 * 0.6f;
    // In wrapping text a picture 100 wide gets particles of size 20 and a radius of 30.
    settings.startSize.value = settings.endSize.value = width / 5;
    if (layout == RichLayout::Free) {
        // A picture of double resolution needs particles of double size.
        const float unit = width * (frames().get(m_frame.name)->size().width == 160 ? 2.f : 1.f);
        const Rect glow = m_effects.sprite->boundingBox();
        centre = {glow.width / 3 + 4, glow.height / 3 + 4};
        radius = unit * 0.9f;
        settings.startSize.value = unit * 0.7f;
        settings.endSize.value = unit * 0.8f;
    }
    // Equal start and end values keep the particles at one distance from the centre. Other emitter
    // modes do not use the radius and are left as they are.
    if (settings.mode == EmitterMode::Radius) settings.startRadius.value = settings.endRadius.value = radius;

    for (Node* effect : {static_cast<Node*>(m_effects.particles), m_effects.sprite.get()}) {
        // It may still hang on the picture of an earlier layout.
        effect->removeFromParent(Cleanup::No);
        effect->setPosition(centre);
        picture->addChild(effect);
    }
    // The restart comes after the new settings and the new parent, so that the emission begins
    // with both.
    m_effects.particles->restart();
    picture->run(forever(m_effects.action));
    return picture;
}

Ref<Node> UIRichElementNewLine::createNode(RichLayout) const {
    // Only the free layout asks for this node, since wrapping handles a line break before any node
    // is made. It has no size and so takes no room.
    auto node = Node::create();
    node->setTag(static_cast<int>(kind));
    return node;
}

}  // namespace vezazez_gui
