// The cannon, the teddy beside it, and the change from one kind of cannon to another.
#include "Classes/level_screen/LevelLayer.h"
#include "Classes/level_screen/LevelScreenCommon.h"
#include "Classes/level_screen/difficulty/ABTests.h"
#include "engine/armature/Armature.h"
#include "engine/render/FrameCache.h"

using namespace engine;
using namespace level_screen;

namespace {

constexpr int kFrontZOrder = 1;
constexpr const char* kShadowImage = "cannonshadow.png";
constexpr const char* kIdleMovement = "Living";

constexpr float kSlideSeconds = 0.2f;
constexpr float kPauseSeconds = 0.1f;

struct BoostCannon {
    const char* frameName;
    void (LevelLayer::*animate)(bool enter, const LevelLayer::Callback& done);
};

constexpr BoostCannon kBoostCannons[] = {
    {"cannon_fireball.png", &LevelLayer::DragonFireballAnimation},
    {"cannon_sniper.png", &LevelLayer::SniperAnimation},
    {"cannon_bomb.png", &LevelLayer::CottonCandyAnimation},
};

}  // namespace

void LevelLayer::AddCannon() {
    Sprite* barrel = AddTo(this, Sprite::fromFrame(kRegularCannon));
    barrel->setScale(ScaleForHeight(barrel, Balls(3)));
    barrel->setPosition(CannonSeat());

    Sprite* front = AddTo(this, Sprite::create(Assets().GetLevelsCannonFrontImage()), kFrontZOrder);
    front->setScale(barrel->scale());
    front->setPosition(barrel->position() - Point(0, 0.4f * HeightOf(barrel)));

    UsePixelFormat(PixelFormat::RGBA4444);
    Sprite* shadow = AddTo(front, Sprite::create(kShadowImage));
    shadow->setScale(barrel->scale());
    shadow->setPosition({front->contentSize().width / 2, front->contentSize().height * 0.085f});

    m_cannon = {barrel, front, kRegularCannon, barrel->scale(), barrel->position(), front->position()};
}

void LevelLayer::AddGunner() {
    const Rect cannon = m_cannon.barrel->boundingBox();
    Sprite* shadow = AddTo(this, Sprite::create(kShadowImage));

    Armature* bear = AddTo(this, Armature::create("CanonTeddyAnimation"));
    bear->setScale(cannon.height * 1.3f / HeightOf(bear));
    bear->setPosition({m_cannon.position.x - WidthOf(bear) - cannon.width / 2, m_cannon.position.y});
    bear->setMovementListener([this](Armature*, MovementEvent event, const std::string& movement) {
        bearAnimationCallbackHandler(event, movement);
    });
    bear->animation().play(kIdleMovement, Looping::Forever);

    shadow->setScale(bear->scale() / 3);
    shadow->setPosition({bear->boundingBox().right() - cannon.width / 2.6f, bear->boundingBox().y});
    m_gunner = {bear, shadow};
}

void LevelLayer::PlayOnBear(std::string_view movement) {
    m_gunner.bear->animation().play(movement);
}

void LevelLayer::bearAnimationCallbackHandler(MovementEvent event, const std::string& movement) {
    MovementPlayer& animation = m_gunner.bear->animation();
    if (event == MovementEvent::Complete && movement != kIdleMovement && !animation.isPlaying()) {
        animation.play(kIdleMovement, Looping::Forever);
    }
}

void LevelLayer::SetCurrentBallCalled() {
    BoardProtocol::SetCurrentBallCalled();
    PlayOnBear("TurningCanon");
}

float LevelLayer::GetCannonRotation() const {
    return ABTests::getInstance()->AimingMethod() != 0 ? m_aimAngle : m_cannon.barrel->rotation();
}

void LevelLayer::SetCannonRotation(float degrees) {
    m_cannon.barrel->setRotation(degrees);
}

void LevelLayer::SetTargetVisibility(bool visible) {
    if (m_target) m_target->setVisible(visible);
}

void LevelLayer::SwitchEyesight(const std::string& image) {
    if (m_target) m_target->setFile(image);
}

void LevelLayer::SwitchCannon(const std::string& frameName, const Callback& done) {
    // Far enough down to take any of the parts off the screen.
    const Point drop{0, -(m_cannon.position.y + HeightOf(m_cannon.barrel))};
    const bool toBoost = SwitchBoostCannons(frameName, done);
    SwitchBarrel(frameName, toBoost, drop, done);
    RunParticles(Assets().GetCannonChangeParticle(), m_cannon.position, false, 0);
    RunParticles(Assets().GetStarsMagicParticle(), m_cannon.position, false, 0);
    SwitchShooterBalls(frameName == kRegularCannon, drop);
    m_cannon.frameName = frameName;
}

bool LevelLayer::SwitchBoostCannons(const std::string& frameName, const Callback& done) {
    bool toBoost = false;
    for (const BoostCannon& cannon : kBoostCannons) {
        const bool enters = frameName == cannon.frameName;
        if (enters || m_cannon.frameName == cannon.frameName) (this->*cannon.animate)(enters, done);
        toBoost |= enters;
    }
    return toBoost;
}

void LevelLayer::SwitchBarrel(const std::string& frameName, bool toBoost, Point drop, const Callback& done) {
    Sprite* barrel = m_cannon.barrel;
    m_cannon.front->stopAllActions();

    std::vector<Action> steps;
    if (barrel->isVisible()) {
        steps.push_back(sequence(moveTo(kSlideSeconds, m_cannon.position + drop), hide()));
        if (toBoost) m_cannon.front->run(moveTo(kSlideSeconds, m_cannon.frontPosition + drop));
    }
    if (!toBoost) {
        steps.push_back(sequence(show(), playFrames({frames().get(frameName)}, kPauseSeconds),
                                 moveTo(kSlideSeconds, m_cannon.position), call([barrel] { barrel->setRotation(0); }),
                                 Later(kPauseSeconds, done)));
        m_cannon.front->run(moveTo(kSlideSeconds, m_cannon.frontPosition));
    }
    if (steps.empty()) return;

    barrel->stopAllActions();
    barrel->setScale(m_cannon.initialScale);
    barrel->run(sequence(std::move(steps)));
}

void LevelLayer::SwitchShooterBalls(bool toRegular, Point drop) {
    const auto dipAnd = [&](Action change) {
        return sequence(moveTo(kSlideSeconds, m_cannon.position + drop), delay(kPauseSeconds), std::move(change),
                        moveTo(kSlideSeconds, m_cannon.position));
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
        if (GetTotalVezazez(ball->GetColor()) > 0) continue;
        ball->SetColor(GetNewColor());
        ball->updateSprite();
    }
    next->run(Later(0.4f, [this] { m_nextBall->runScaleAnimation(0, 0.1f); }));
    current->run(dipAnd(show()));
}
