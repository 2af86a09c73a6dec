// The cannon, the teddy beside it, and the change from one kind of cannon to another.
#include "Classes/foundation/shared/ABTests.h"
#include "Classes/level_screen/LevelLayer.h"
#include "Classes/level_screen/LevelScreenCommon.h"
#include "engine/armature/Armature.h"
#include "engine/render/FrameCache.h"

using namespace engine;
using namespace level_screen;

namespace {

// Keeps the stand in front of the barrel and of the shooter's balls, which are added later without
// an order of their own, but behind the target.
constexpr int kFrontZOrder = 1;
constexpr const char* kShadowImage = "cannonshadow.png";
constexpr const char* kIdleMovement = "Living";

// The barrel and the shooter's balls share these two times, so that they go down and come up
// together.
constexpr float kSlideSeconds = 0.2f;
constexpr float kPauseSeconds = 0.1f;

// Ties a cannon's frame name to the method that brings its figure in or takes it out. For these
// names SwitchBarrel only sends the barrel away and does not look up a frame.
struct BoostCannon {
    const char* frameName;
    void (LevelLayer::*animate)(bool enter, const LevelLayer::Callback& done);
};

constexpr BoostCannon kBoostCannons[] = {
    {kDragonCannon, &LevelLayer::DragonFireballAnimation},
    {"cannon_sniper.png", &LevelLayer::SniperAnimation},
    {"cannon_bomb.png", &LevelLayer::CottonCandyAnimation},
};

}  // namespace

void LevelLayer::AddCannon() {
    m_cannonFrameName = kRegularCannon;
    m_cannon = AddTo(this, Sprite::fromFrame(kRegularCannon));
    // Makes the barrel three balls high. The stand, the sniper and the pot are sized from this
    // scale too, so it has to be set before any of them is built.
    m_cannonInitialScale = ScaleForHeight(m_cannon, Balls(3));
    m_cannonPos = CannonSeat();
    m_cannon->setScale(m_cannonInitialScale);
    m_cannon->setPosition(m_cannonPos);

    m_cannonFront = AddTo(this, Sprite::create(Assets().GetLevelsCannonFrontImage()), kFrontZOrder);
    m_cannonFrontPos = m_cannonPos - Point(0, 0.4f * HeightOf(m_cannon));
    m_cannonFront->setScale(m_cannonInitialScale);
    m_cannonFront->setPosition(m_cannonFrontPos);

    UsePixelFormat(PixelFormat::RGBA4444);
    const Size stand = m_cannonFront->contentSize();
    Sprite* shadow = AddTo(m_cannonFront, Sprite::create(kShadowImage));
    shadow->setScale(m_cannonInitialScale);
    // In the stand's own pixels: as its child, the shadow slides away with the stand.
    shadow->setPosition({stand.width / 2, stand.height * 0.085f});
}

void LevelLayer::AddGunner() {
    const Rect cannon = m_cannon->boundingBox();
    // Added before the teddy so that it lies behind him, but sized and placed last, since both
    // depend on his final box.
    m_bearShadow = AddTo(this, Sprite::create(kShadowImage));

    m_bear = AddTo(this, Armature::create("CanonTeddyAnimation"));
    m_bear->setScale(cannon.height * 1.3f / HeightOf(m_bear));
    m_bear->setPosition({m_cannonPos.x - WidthOf(m_bear) - cannon.width / 2, m_cannonPos.y});
    m_bear->setMovementListener([this](Armature*, MovementEvent event, const std::string& movement) {
        bearAnimationCallbackHandler(event, movement);
    });
    m_bear->animation().play(kIdleMovement, Looping::Forever);

    // His feet are well to the right of his middle.
    m_bearShadow->setScale(m_bear->scale() / 3);
    m_bearShadow->setPosition({m_bear->boundingBox().right() - cannon.width / 2.6f, m_bear->boundingBox().y});
}

void LevelLayer::PlayOnBear(std::string_view movement) {
    m_bear->animation().play(movement);
}

void LevelLayer::bearAnimationCallbackHandler(MovementEvent event, const std::string& movement) {
    MovementPlayer& animation = m_bear->animation();
    // A movement may already have been replaced by the time its end is reported, and the new one
    // must not be cut short. Idling loops, so it needs no restart.
    if (event == MovementEvent::Complete && movement != kIdleMovement && !animation.isPlaying()) {
        animation.play(kIdleMovement, Looping::Forever);
    }
}

void LevelLayer::SetCurrentBallCalled() {
    BoardProtocol::SetCurrentBallCalled();
    PlayOnBear("TurningCanon");
}

// With a non-zero aiming method the angle is kept apart from the picture, so what
// SetCannonRotation sets is not what is read back here.
float LevelLayer::GetCannonRotation() const {
    return ABTests::getInstance()->AimingMethod() != 0 ? m_aimAngle : m_cannon->rotation();
}

void LevelLayer::SetCannonRotation(float degrees) {
    m_cannon->setRotation(degrees);
}

void LevelLayer::SetTargetVisibility(bool visible) {
    if (m_target) m_target->setVisible(visible);
}

void LevelLayer::SwitchEyesight(const std::string& image) {
    if (m_target) m_target->setFile(image);
}

// The callback may run twice. On the way from a boost to the regular cannon it is called when the
// boost has left and again when the barrel is up, and between two boosts by the exit and by the
// entrance. It must bear that.
void LevelLayer::SwitchCannon(const std::string& frameName, const Callback& done) {
    // Far enough down to take any of the parts off the screen.
    const Point drop{0, -(m_cannonPos.y + HeightOf(m_cannon))};
    const bool toBoost = SwitchBoostCannons(frameName, done);
    SwitchBarrel(frameName, toBoost, drop, done);
    RunParticles(Assets().GetCannonChangeParticle(), m_cannonPos, false, 0);
    RunParticles(Assets().GetStarsMagicParticle(), m_cannonPos, false, 0);
    SwitchShooterBalls(frameName == kRegularCannon, drop);
    // Set last, because SwitchBoostCannons compares against the old name to find the figure that
    // has to leave.
    m_cannonFrameName = frameName;
}

// Looks at both the old and the new name. From the bomb to the dragon, the dragon enters and the
// pot leaves at the same time, while the sniper is left alone. Returns whether the new cannon is
// one of the boosts.
bool LevelLayer::SwitchBoostCannons(const std::string& frameName, const Callback& done) {
    bool toBoost = false;
    for (const BoostCannon& cannon : kBoostCannons) {
        const bool enters = frameName == cannon.frameName;
        if (enters || m_cannonFrameName == cannon.frameName) (this->*cannon.animate)(enters, done);
        toBoost |= enters;
    }
    return toBoost;
}

void LevelLayer::SwitchBarrel(const std::string& frameName, bool toBoost, Point drop, const Callback& done) {
    m_cannonFront->stopAllActions();

    // A visible barrel first slides out, and a barrel that is wanted slides in. Regular to boost
    // takes only the first step, boost to regular only the second, and a change between two plain
    // barrels takes both, with the picture swapped out of sight and the callback after 0.2 + 0.1 +
    // 0.2 + 0.1 = 0.6 seconds.
    std::vector<Action> steps;
    if (m_cannon->isVisible()) {
        steps.push_back(sequence(moveTo(kSlideSeconds, m_cannonPos + drop), hide()));
        if (toBoost) m_cannonFront->run(moveTo(kSlideSeconds, m_cannonFrontPos + drop));
    }
    if (!toBoost) {
        steps.push_back(sequence(show(), playFrames({frames().get(frameName)}, kPauseSeconds),
                                 moveTo(kSlideSeconds, m_cannonPos), call([this] { m_cannon->setRotation(0); }),
                                 Later(kPauseSeconds, done)));
        m_cannonFront->run(moveTo(kSlideSeconds, m_cannonFrontPos));
    }
    // From one boost to another the barrel is already hidden and stays so.
    if (steps.empty()) return;

    m_cannon->stopAllActions();
    m_cannon->setScale(m_cannonInitialScale);
    m_cannon->run(sequence(std::move(steps)));
}

void LevelLayer::SwitchShooterBalls(bool toRegular, Point drop) {
    // Down in 0.2 seconds, a wait of 0.1, the change out of sight, and up again in 0.2. The ball
    // ends on its seat whether it was shown or hidden.
    const auto dipAnd = [&](Action change) {
        return sequence(moveTo(kSlideSeconds, m_cannonPos + drop), delay(kPauseSeconds), std::move(change),
                        moveTo(kSlideSeconds, m_cannonPos));
    };
    Sprite* next = m_nextBall->GetSprite();
    Sprite* current = m_myBall->GetSprite();
    Sprite* boost = m_boostBall->GetSprite();
    for (Sprite* sprite : {next, current, boost}) sprite->stopAllActions();
    boost->run(dipAnd(hide()));

    if (!toRegular) {
        next->run(scaleTo(0.15f, 0.01f));
        current->run(dipAnd(hide()));
        boost->setVisible(false);
        return;
    }

    // The boost may have taken the last bubbles of either ball's colour.
    for (Ball* ball : {m_myBall.get(), m_nextBall.get()}) {
        // Each ball is checked by itself: one whose colour is still on the board keeps it, so the
        // player gets back the ball that was waiting.
        if (GetTotalVezazez(ball->GetColor()) > 0) continue;
        ball->SetColor(GetNewColor());
        ball->updateSprite();
    }
    // The next ball starts to grow at 0.4 seconds, just before the current one is back on its seat
    // at 0.5.
    next->run(Later(0.4f, [this] { m_nextBall->runScaleAnimation(0, 0.1f); }));
    current->run(dipAnd(show()));
}
