/*
 * Gives a node one picture and draws it. The factories make an empty sprite and then set its
 * picture; the setters turn a name, file or texture into a frame and end in the virtual
 * `setFrame`, where the content size follows the picture.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/Canvas.h"
#include "engine/render/FrameCache.h"

namespace engine {

Sprite::Sprite() {
    Node::setAnchor(kAnchorCentre);
}

Ref<Sprite> Sprite::create() {
    return make<Sprite>();
}

Ref<Sprite> Sprite::create(std::string_view file) {
    return fromFrame(frames().fromFile(file));
}

Ref<Sprite> Sprite::fromFrame(std::string_view frameName) {
    return fromFrame(frames().get(frameName));
}

Ref<Sprite> Sprite::fromFrame(SpriteFrame* frame) {
    auto sprite = create();
    sprite->setFrame(frame);
    return sprite;
}

Ref<Sprite> Sprite::fromTexture(Texture* texture) {
    auto sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

void Sprite::setFrame(SpriteFrame* frame) {
    m_frame = frame;
    setContentSize(frame ? frame->size() : Size{});
}

void Sprite::setFrame(std::string_view frameName) {
    setFrame(frames().get(frameName));
}

void Sprite::setFile(std::string_view file) {
    setFrame(frames().fromFile(file));
}

void Sprite::setTexture(Texture* texture) {
    // The temporary Ref keeps the new frame alive until `setFrame` has stored its own.
    setFrame(texture ? make<SpriteFrame>(texture) : nullptr);
}

void Sprite::draw(Canvas& canvas, const Transform& toWindow, Rgba tint) {
    if (m_frame) canvas.drawFrame(*m_frame, toWindow, tint);
}

Ref<BatchNode> BatchNode::create(std::string_view file) {
    // An empty name loads nothing, and the batch then holds no texture.
    return create(file.empty() ? nullptr : frames().fromFile(file)->texture());
}

Ref<BatchNode> BatchNode::create(Texture* texture) {
    auto batch = make<BatchNode>();
    batch->m_texture = texture;
    return batch;
}

}  // namespace engine
