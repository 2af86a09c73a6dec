// The counter beside the cannon, the clock of a timed level, and the warnings that the limit is near.
#include "Classes/level_screen/arcade/ArcadeCommon.h"

using namespace engine;
using namespace level_screen;

namespace {

constexpr int kMessageZOrder = 10;
constexpr int kShotsForWarning = 5;
// The count is compared with this by equality, not by "at most", so the message belongs to the one
// second at which exactly ten are left.
constexpr int kSecondsForWarning = 10;
constexpr int kSecondsForTicking = 5;
// The landed dragon spreads over the stand, badge and all: the badge steps aside until he has flown off again.
constexpr int kDragonTag = 103;
constexpr float kBadgeFadeSeconds = 0.3f;
constexpr float kDragonLeavesSeconds = 0.5f;

}  // namespace

// A level without a limit gets neither badge nor label, which is why the methods below test both
// pointers before they use them.
void ArcadeLevelLayer::AddCounter() {
    const LevelMachnism limit = m_level->GetLevelMachanism();
    if (limit == LevelMachnism::NoLimit) return;

    const float width = 1.2f * WidthOf(m_myBall->GetSprite());
    Sprite* circle = m_shotsCircle = AddTo(this, SpriteOfWidth("topBoosts_circle.png", width), kCounterZOrder);
    circle->setAnchor({0.5f, 0.65f});
    circle->setPosition((m_cannonPos + m_cannonFrontPos) / 2 + Point(Balls(0.8), 0));

    CharMapLabel* label = m_counterLabel = AddTo(circle, CharMapLabel::create("00", Assets().GetMovesFont(), 55, 100));
    // Measured while the label still reads "00", because the text changes just below. The scale is
    // set once from the wider of the two, so a level that starts at 7 keeps the digit size of a
    // two-digit count, while one that starts at 100 is shrunk to fit.
    const float twoDigits = label->contentSize().width;
    if (limit == LevelMachnism::Shots) {
        MovesChanged(m_level->GetMaxMoves());
    } else {
        TimeChanged(0);
        timers().every("levelTime", 1, [this](float) { levelTime(); });
    }

    const Size face = circle->contentSize();
    label->setAnchor({0.5f, 0.6f});
    label->setPosition({face.width * 0.6f, face.height * 0.55f});
    label->setScale(face.height * 0.6f / std::max(label->contentSize().width, twoDigits));
}

void ArcadeLevelLayer::ShowCounterBesideDragon(bool shown) {
    if (!m_shotsCircle) return;
    m_shotsCircle->setCascadesOpacity(true);
    const Action fade = fadeTo(kBadgeFadeSeconds, shown ? 255 : 0);
    // Hiding starts at once. Showing waits first, so the badge is back in full after 0.5 + 0.3 =
    // 0.8 seconds.
    RunInstead(m_shotsCircle, shown ? sequence(delay(kDragonLeavesSeconds), fade) : fade, kDragonTag);
}

Point ArcadeLevelLayer::GetMovesPosition() const {
    return m_shotsCircle ? m_shotsCircle->position() : Point();
}

int ArcadeLevelLayer::GetShotsLeft() const {
    return m_arcadeMode->GetCurrentMoves();
}

int ArcadeLevelLayer::GetSecondsLeft() const {
    // Goes below zero when the clock passes the limit during a shot: a limit of 60 with 62 used
    // gives -2.
    return m_level->GetTime() - m_arcadeMode->GetCurrentTime();
}

void ArcadeLevelLayer::MovesChanged(int shotsLeft) {
    if (!m_counterLabel) return;
    m_shotsShown = shotsLeft;
    m_counterLabel->setText(std::to_string(shotsLeft));
}

void ArcadeLevelLayer::TimeChanged(int secondsUsed) {
    const int secondsLeft = m_level->GetTime() - secondsUsed;
    // Seconds past the limit are not written, so the label stays at 0 while the last shot
    // resolves.
    if (m_counterLabel && secondsLeft >= 0) m_counterLabel->setText(std::to_string(secondsLeft));
}

// A shot that is under way when the time runs out may still win the level.
void ArcadeLevelLayer::levelTime() {
    if (IsClockPaused()) return;
    if (!m_mode->GetIfClose() && !IsBoostCannonAnimating()) {
        m_arcadeMode->SetCurrentTime(m_arcadeMode->GetCurrentTime() + 1);
        // Tested with <= because a shot under way can block the check at 0. It is made again each
        // second until the shot is over.
        if (GetSecondsLeft() <= 0 && !m_mode->GetIfTouched()) m_mode->CheckGameEnd(true);
    }
    if (GetSecondsLeft() <= kSecondsForTicking && m_fiveSecondSoundId == 0) {
        m_fiveSecondSoundId = PlaySound(Assets().Get5SecLeftSound());
    }
    // Reached even on a tick that did not advance the clock, so ten seconds left can be seen
    // twice. CreateMessageNode drops the repeat.
    if (GetSecondsLeft() == kSecondsForWarning) CreateMessageNode("poptext_10seconds.png");
}

void ArcadeLevelLayer::TurnEnded(Ball*) {
    if (m_level->GetLevelMachanism() == LevelMachnism::Shots && GetShotsLeft() == kShotsForWarning) {
        CreateMessageNode("poptext_5shots.png");
    }
}

// The picture and its holder both grow, so the picture needs wide margins.
void ArcadeLevelLayer::CreateMessageNode(const char* image) {
    // The flag is set by the first call, and while it is set further calls add nothing.
    if (std::exchange(m_messageShown, true)) return;
    const Action growth = sequence(scaleBy(0.2f, 1.2f), scaleBy(0.8f, 1.05f));

    Node* message = AddTo(this, Node::create(), kMessageZOrder);
    message->setPosition(windowSize().centre());
    // The holder lives 1 + 5 = 6 seconds, well beyond the 2.3 its picture needs to grow, wait and
    // fade, and then takes the picture with it.
    message->run(sequence(growth, delay(5), removeSelf()));

    Sprite* text = AddTo(message, SpriteOfWidth(image, Balls(11 * 0.8)));
    text->setY(HeightOf(text) / 2);
    text->run(sequence(growth, delay(1), together(scaleBy(0.3f, 1.5f), fadeOut(0.3f))));
}
