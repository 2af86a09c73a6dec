/*
 * Moves a lion and his speech bubble in and out and changes the text in the bubble. Both pictures
 * hang under m_root, so one movement carries them. m_label is the current text, or null when there
 * is none, and SetText tells by it whether the lion has to come in first.
 */
#include "Classes/level_screen/tutorial/LionTutorialNode.h"

#include "Classes/level_screen/LevelScreenCommon.h"
#include "engine/text/Label.h"

using namespace engine;
using level_screen::Assets;

namespace {

constexpr float kMoveSeconds = 0.3f;
constexpr float kFadeSeconds = 0.4f;

Point Parked() {
    return {0, 2 * windowSize().height};
}

}  // namespace

LionTutorialNode::LionTutorialNode(float height)
    : m_height(height),
      m_root(Node::create()),
      m_bubble(level_screen::AddTo(m_root, Sprite::create("speech_bubble.png"))) {
    m_bubble->setScale(TutorialScale() * 0.33f);
    m_bubble->setAnchor({0, 1});

    Sprite* lion = level_screen::AddTo(m_root, Sprite::create("tutorial_lion.png"));
    lion->setScale(TutorialScale() * 0.44f);
    lion->setAnchor({0.7f, 0.7f});
    // Read after the bubble has been scaled, so that the lion is placed by its size as drawn.
    lion->setPosition({windowSize().width, -0.73f * m_bubble->boundingBox().height});

    m_root->setPosition(Parked());
    m_root->setVisible(false);
}

LionTutorialNode::~LionTutorialNode() {
    // A delayed text refers to this object.
    m_root->cleanUp();
}

void LionTutorialNode::AddTo(Node* parent) {
    parent->addChild(m_root, kZOrder);
}

void LionTutorialNode::Show() {
    m_root->stopAllActions();
    m_root->setVisible(true);
    m_root->setPosition(Parked());
    // Drops too far and springs back: with a height of 700 he falls to 350 and settles at 560.
    // Hide dips to 490 before he leaves upwards.
    m_root->run(sequence(moveTo(kMoveSeconds, {0, 0.5f * m_height}), moveTo(kMoveSeconds, {0, 0.8f * m_height})));
}

void LionTutorialNode::Hide() {
    if (!isVisible()) return;
    m_root->stopAllActions();
    m_root->run(sequence(moveTo(kMoveSeconds, {0, 0.7f * m_height}), moveTo(kMoveSeconds / 2, Parked()), hide()));
}

void LionTutorialNode::SetText(const std::string& text) {
    // Has to be read before ClearText, which sets m_label to null.
    const bool first = m_label == nullptr;
    ClearText();

    const Size bubble = m_bubble->contentSize();
    const TextStyle style{
        .font = Assets().GetTutorialFont(), .size = bubble.width / 16, .fill = kBlack, .box = {bubble.width * 0.8f, 0}};
    m_label = level_screen::AddTo(m_bubble, Label::create(text, style));
    m_label->setPosition(bubble.centre());
    if (first) return Show();
    m_label->setOpacity(0);
    m_label->run(sequence(delay(kFadeSeconds), fadeIn(kFadeSeconds)));
}

void LionTutorialNode::SetTextDelay(const std::string& text, float seconds) {
    // Run on the bubble, because Show and Hide stop the actions of m_root and would cancel the
    // waiting text.
    m_bubble->run(level_screen::Later(seconds, [this, text] { SetText(text); }));
}

void LionTutorialNode::AddText(const std::string& line) {
    m_label ? m_label->setText(m_label->text() + "\n" + line) : SetText(line);
}

void LionTutorialNode::ClearText() {
    // The pointer is cleared at once, while the old label is still fading, so the next SetText
    // counts as a first one and brings the lion in anew.
    if (Label* old = std::exchange(m_label, nullptr)) old->run(sequence(fadeTo(kFadeSeconds, 0), removeSelf()));
}
