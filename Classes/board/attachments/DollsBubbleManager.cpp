#include "Classes/board/attachments/DollsBubbleManager.h"

#include <fmt/core.h>

#include "Classes/board/Ball.h"
#include "Classes/board/BoardGeometry.h"
#include "Classes/board/BoardProtocol.h"
#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/render/FrameCache.h"

using namespace engine;

namespace {

constexpr const char* kTeddies[] = {"teddy", "teddy1", "teddy2"};
// In ball widths.
constexpr double kFaceWidth = 1.12;

}  // namespace

void DollsBubbleManager::addDollbuble(Ball* ball) {
    if (!m_layer) m_parent->addChild(m_layer = Node::create());
    const char* word = kTeddies[random::below(std::size(kTeddies))];
    auto face = Sprite::fromFrame(fmt::format("b_{}.png", word));
    face->setScale(static_cast<float>(BallWidth() / face->contentSize().width * kFaceWidth));
    m_layer->addChild(face);
    // A cell that is given twice must not keep a face that nothing can remove.
    BallRemoved(ball);
    m_board->addFollower(ball, face, true, false);
    m_dolls[ball->GetUID()] = {face, word};
}

const char* DollsBubbleManager::getTeddyFrameName(const Ball* ball) const {
    const auto doll = m_dolls.find(ball->GetUID());
    return doll == m_dolls.end() ? nullptr : doll->second.word;
}

void DollsBubbleManager::BallRemoved(const Ball* ball) {
    Remove(ball->GetUID());
}

void DollsBubbleManager::clear() {
    while (!m_dolls.empty()) Remove(m_dolls.begin()->first);
}

void DollsBubbleManager::Remove(int uid) {
    const auto doll = m_dolls.extract(uid);
    if (!doll) return;
    doll.mapped().sprite->removeFromParent();
    m_board->stopFollower(uid, doll.mapped().sprite);
}

void DollsBubbleManager::runRandomBlink(Sprite* sprite) {
    std::vector<Ref<SpriteFrame>> blink;
    for (auto name : {"baby.png", "baby2.png", "baby1.png", "baby2.png", "baby.png"}) {
        blink.push_back(frames().get(name));
    }
    const auto wait = static_cast<float>(random::below(3) + 7);
    sprite->run(sequence(delay(wait), call([sprite] { runRandomBlink(sprite); }), playFrames(std::move(blink), 0.2f)));
}
