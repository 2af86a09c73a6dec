/*
 * Joins a sprite to an optional Box2D body and passes its position on to hooks and tracker nodes.
 * A move can come from setPosition or from the bound body, and both end in CarryAlong. CreateBody
 * only makes the body; the sprite follows it from SetUsePhysics(true) until physics is switched
 * off or the body is destroyed.
 */
#include "Classes/board/TrackableSprite.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "Classes/foundation/shared/SharedConstants.h"
#include "engine/core/Log.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureCache.h"

using namespace engine;

TrackableSprite::~TrackableSprite() {
    DestroyBody();
}

Ref<TrackableSprite> TrackableSprite::create() {
    return make<TrackableSprite>();
}

Ref<TrackableSprite> TrackableSprite::create(std::string_view file) {
    return createWithSpriteFrame(frames().fromFile(file));
}

Ref<TrackableSprite> TrackableSprite::create(std::string_view file, Rect part) {
    return createWithSpriteFrame(frames().fromFile(file)->cut(part));
}

Ref<TrackableSprite> TrackableSprite::createWithTexture(Texture* texture) {
    return createWithSpriteFrame(make<SpriteFrame>(texture));
}

Ref<TrackableSprite> TrackableSprite::createWithTexture(Texture* texture, Rect part) {
    return createWithSpriteFrame(make<SpriteFrame>(texture)->cut(part));
}

Ref<TrackableSprite> TrackableSprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto sprite = create();
    sprite->setFrame(frame);
    return sprite;
}

Ref<TrackableSprite> TrackableSprite::createWithSpriteFrameName(std::string_view name) {
    if (SpriteFrame* frame = frames().find(name)) return createWithSpriteFrame(frame);
    log::error("Invalid spriteFrameName: {}", name);
    return createWithTexture(textures().placeholder());
}

b2Body& TrackableSprite::CreateBody(SharedWorld world, const b2BodyDef& definition) {
    DestroyBody();
    m_world = std::move(world);
    m_ownBody = m_world->CreateBody(&definition);
    return *m_ownBody;
}

void TrackableSprite::DestroyBody() {
    if (!m_ownBody) return;
    // The sprite lets go of the body before the world frees it. The world is dropped last, since
    // this may be its last owner and DestroyBody still needs it.
    unbind();
    m_usePhysics = false;
    m_world->DestroyBody(std::exchange(m_ownBody, nullptr));
    m_world = nullptr;
}

void TrackableSprite::SetUsePhysics(bool usePhysics) {
    // Read before the binding changes and written back after it, so the body is moved to the
    // sprite and not the sprite to the body.
    const Point place = position();
    m_usePhysics = usePhysics;
    bind(usePhysics ? m_ownBody : nullptr, SharedConstants::getInstance()->GetPTRatio());
    setPosition(place);
}

void TrackableSprite::AddTrackerNode(Node* node) {
    node->setPosition(position());
    m_trackerNodes.emplace_back(node);
}

void TrackableSprite::DeleteTrackerNode(Node* node) {
    // Removes one entry: a node added twice is carried until it is deleted twice.
    const auto found = std::ranges::find(m_trackerNodes, node, &Ref<Node>::get);
    if (found != m_trackerNodes.end()) m_trackerNodes.erase(found);
}

void TrackableSprite::setPosition(Point position) {
    BodySprite::setPosition(position);
    CarryAlong(position);
}

void TrackableSprite::setScaleX(float scale) {
    BodySprite::setScaleX(scale);
    if (m_onSetScale) m_onSetScale(scale);
}

void TrackableSprite::setScaleY(float scale) {
    BodySprite::setScaleY(scale);
    if (m_onSetScale) m_onSetScale(scale);
}

void TrackableSprite::CarryAlong(Point position) {
    if (m_onSetPos) m_onSetPos(position);
    // Nothing called from here may add or delete this sprite's tracker nodes, as that would
    // invalidate the loop.
    for (Node* node : m_trackerNodes) node->setPosition(position);
}
