#include "Classes/board/attachments/DollsBubbleManager.h"

#include <fmt/core.h>

#include <utility>

#include "Classes/board/Ball.h"
#include "Classes/board/BallColor.h"
#include "Classes/board/BallLook.h"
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

// The face hides its bubble's emblem, so the emblems of the bubble's colours sit below the chin: one in the middle, or
// each on the side where its colour shows. In the units of the face's picture, whose middle is the bubble's.
constexpr Point kLoneMark{0, -17};
constexpr Point kPairedMark{10, -17};
constexpr float kPairedMarkScale = 0.86f;

std::pair<int, int> ColoursOf(const Ball& ball) {
    const int first = IsPlainColor(ball.GetColor()) ? ball.GetColor() : kColorNone;
    const int second = ball.GetSecondaryColor();
    return {first, IsPlainColor(second) && second != first ? second : kColorNone};
}

// `marks` are two children of the face, for the first colour and the second.
void ShowMarks(Sprite& face, Sprite* const (&marks)[2], std::pair<int, int> colours) {
    const int codes[] = {colours.first, colours.second};
    const bool paired = codes[0] != kColorNone && codes[1] != kColorNone;
    const Point middle(face.contentSize().width / 2, face.contentSize().height / 2);
    for (int side = 0; side < 2; ++side) {
        Sprite& mark = *marks[side];
        mark.setVisible(codes[side] != kColorNone);
        if (codes[side] == kColorNone) continue;
        mark.setFrame(fmt::format("{}_mark.png", LookOf(codes[side]).frameStem));
        mark.setScale(paired ? kPairedMarkScale : 1);
        const Point place = paired ? Point(side == 0 ? -kPairedMark.x : kPairedMark.x, kPairedMark.y) : kLoneMark;
        mark.setPosition(middle + place);
    }
}

// Keeps the marks true to the bubble, whose colours a candy or the easing of a level may change.
void MarkColours(Sprite* face, const Ball& ball, BoardProtocol* board) {
    Sprite* marks[2];
    for (Sprite*& mark : marks) {
        auto sprite = Sprite::create();
        mark = sprite.get();
        face->addChild(sprite);
    }
    ShowMarks(*face, marks, ColoursOf(ball));
    const int uid = ball.GetUID();
    face->timers().eachTick("colours", [=, shown = ColoursOf(ball)](float) mutable {
        const Ball* holder = board->getBallFromUID(uid);
        if (!holder || ColoursOf(*holder) == shown) return;
        shown = ColoursOf(*holder);
        ShowMarks(*face, marks, shown);
    });
}

}  // namespace

void DollsBubbleManager::addDollbuble(Ball* ball) {
    if (!m_layer) m_parent->addChild(m_layer = Node::create());
    const char* word = kTeddies[random::below(std::size(kTeddies))];
    auto face = Sprite::fromFrame(fmt::format("b_{}.png", word));
    face->setScale(static_cast<float>(BallWidth() / face->contentSize().width * kFaceWidth));
    m_layer->addChild(face);
    // A cell that is given twice must not keep a face that nothing can remove.
    BallRemoved(ball);
    MarkColours(face.get(), *ball, m_board);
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
