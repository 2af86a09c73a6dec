/*
 * Builds a fixed stack of layers and hangs each part of a ball in the layer meant for it. init
 * must run before addBubble, which uses the layers without a check. ViewOf and ScreenOf climb the
 * resulting tree back up from a sprite.
 */
#include "Classes/board/VezazezNode.h"

#include "Classes/board/Ball.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;

Ref<VezazezNode> VezazezNode::create() {
    return makeInitialised<VezazezNode>();
}

bool VezazezNode::init() {
    const SharedFiles& files = *SharedFiles::getInstance();
    m_avatars = AddLayer(files.GetAvatarsImage());
    m_snowBelow = AddLayer(files.GetSnowVezazezImage());
    m_bubbles = AddLayer(files.GetVezazezImage());
    // Uses the same image as m_snowBelow, because one layer cannot be both behind and in front of
    // the bubbles.
    m_snowAbove = AddLayer(files.GetSnowVezazezImage());
    m_auras = AddLayer(files.GetBubbleAuraImage());
    m_particles = AddLayer("star_particle.png");
    m_hints = AddLayer(files.GetVezazezHintImage());
    return true;
}

Node* VezazezNode::AddLayer(const char* image) {
    auto layer = BatchNode::create(image);
    addChild(layer);
    return layer;
}

void VezazezNode::addBubble(Ball* ball) {
    m_avatars->addChild(ball->GetAvatar());
    m_snowBelow->addChild(ball->GetIceSwampPlanetSprite());
    m_bubbles->addChild(ball->GetSprite());
    m_snowAbove->addChild(ball->GetSnowSprite());
    m_auras->addChild(ball->GetAura());
    m_particles->addChild(ball->GetParticles());
    m_hints->addChild(ball->GetHintSprite());
}

Node* VezazezNode::ViewOf(const Node& sprite) {
    // The first parent is the layer and the second is the view, so the sprite must be a direct
    // child of a layer.
    return sprite.parent() ? sprite.parent()->parent() : nullptr;
}

Node* VezazezNode::ScreenOf(const Node& sprite) {
    const Node* view = ViewOf(sprite);
    return view ? view->parent() : nullptr;
}
