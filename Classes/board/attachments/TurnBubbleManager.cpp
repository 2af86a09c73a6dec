/*
 * Puts a countdown on a bubble and freezes the bubble when it runs out. The map holds the count
 * and the two labels under the bubble's UID, while the board is given the number and the frost as
 * followers of the bubble. Each turn lowers every count, rewrites the labels and only then drops
 * the entries that ran out.
 */
#include "Classes/board/attachments/TurnBubbleManager.h"

#include <algorithm>

#include "Classes/board/Ball.h"
#include "Classes/board/BoardProtocol.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "engine/actions/Actions.h"
#include "engine/render/FrameCache.h"
#include "engine/text/CharMapLabel.h"

using namespace engine;

namespace {

constexpr int kDigitWidth = 70;
constexpr int kDigitHeight = 111;
// A bubble is this many digits high.
constexpr float kBubbleToDigit = 1.6f;

Ref<CharMapLabel> NumberLabel(int number, const char* font) {
    return CharMapLabel::create(std::to_string(number), font, kDigitWidth, kDigitHeight);
}

}  // namespace

void TurnBubbleManager::addTurnBubble(Ball* ball, int shots) {
    if (!m_labelsLayer) {
        // The digits are those of the level buttons.
        frames().addSheet(SharedFiles::getInstance()->GetLevelButtonPlist());
        m_parent->addChild(m_labelsLayer = Node::create());
        m_parent->addChild(m_frostLayer = BatchNode::create(SharedFiles::getInstance()->GetSnowVezazezImage()));
    }
    auto coloredLabel = NumberLabel(shots, "level_font_3.png");
    coloredLabel->setColor(Ball::GetColor(ball));

    auto label = NumberLabel(shots, "level_font_0.png");
    label->setTag(ball->GetUID());
    label->addChild(coloredLabel);
    // Fits the number to the bubble: a bubble 80 high and digits 100 high give 80 / 100 / 1.6 =
    // 0.5, so the number is drawn 50 high. The coloured copy is a child and takes this scale from
    // its parent.
    label->setScale(ball->GetSprite()->boundingBox().height / coloredLabel->boundingBox().height / kBubbleToDigit);
    label->setAnchor(kAnchorCentre);
    m_labelsLayer->addChild(label);

    auto frost = Sprite::fromFrame("snow_overlay.png");
    frost->setScale(ball->GetSprite()->scale());
    m_frostLayer->addChild(frost);

    m_board->addFollower(ball, label, true, false);
    m_board->addFollower(ball, frost, true, false);
    // A negative start is raised to 0, since a stored -1 would read as kNoCountdown. A count of 0
    // freezes on the next turn.
    m_countdowns[ball->GetUID()] = {label, coloredLabel, std::max(shots, 0)};
}

int TurnBubbleManager::GetShotsLeft(const Ball* ball) const {
    const auto countdown = m_countdowns.find(ball->GetUID());
    return countdown == m_countdowns.end() ? kNoCountdown : countdown->second.shotsLeft;
}

void TurnBubbleManager::nextTurn() {
    for (auto& [uid, countdown] : m_countdowns) {
        const std::string text = std::to_string(--countdown.shotsLeft);
        countdown.label->setText(text);
        countdown.coloredLabel->setText(text);
        // The entry stays in the map here, because erasing it would invalidate the loop's
        // iterator. A count of 2 becomes 1 on the first turn, and on the second becomes 0 and
        // freezes.
        if (countdown.shotsLeft < 1) Freeze(uid, countdown.label);
    }
    std::erase_if(m_countdowns, [](const auto& entry) { return entry.second.shotsLeft < 1; });
}

// The UID is kept, and with it the frost, a doll and any rope.
void TurnBubbleManager::Freeze(int uid, CharMapLabel* label) {
    Ball* ball = m_board->getBallFromUID(uid);
    // With no bubble under this UID there is nothing to freeze, yet nextTurn still erases the
    // entry.
    if (!ball) return;
    ball->setNone(false, false);
    ball->SetColor(kColorDiamond);
    ball->updateSprite();
    label->run(sequence(scaleTo(0.2f, 0), removeSelf()));
    m_board->stopFollower(uid, label);
}

void TurnBubbleManager::BallRemoved(const Ball* ball) {
    m_countdowns.erase(ball->GetUID());
}
