// Aiming: the guide, and what the boost cannons do while the finger is down.
#include "Classes/board/VezazezNode.h"
#include "Classes/level_screen/arcade/ArcadeCommon.h"
#include "Classes/level_screen/stage/AimGuide.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;
using namespace level_screen;

namespace {

// Turns the aiming angle into the guide, the turn of the dragon's head and the lasting effects of
// the boost cannons. The armed boost decides what is shown: the sniper has a target, everything
// else a line of dots. LayGuide traces the shot in the board's coordinates and draws it in the
// window's. The effects are found again by their tags, so starting them repeatedly adds no second
// set, and SwitchCannon stops them before the cannon changes.
constexpr Rgb kFireballGuide{255, 180, 0};
constexpr Rgb kBombGuide{255, 201, 255};

constexpr const char* kDragonHead = "dragon_head";

// The smoke from the dragon's nostrils, which are given in the units of its head.
struct Flame {
    // Finds the emitter again in the pool's layer, so the two nostrils need different tags.
    int tag;
    Point nostril;
};
constexpr Flame kFlames[] = {{222221, {140, 20}}, {222222, {140, -20}}};

constexpr int kSoapTag = 222223;

void AddSoapBubbles(Node& screen, const Sprite& sniper) {
    // The ball width that the effect was made for.
    constexpr float kSoapBallWidth = 30;
    const auto soap = ParticleSystem::create("vezazeZoap.plist");
    ParticleSettings& bubbles = soap->settings();
    bubbles.totalParticles = 6;
    // A third of the file's life span makes the bubbles vanish sooner, and so closer to the
    // cannon.
    bubbles.life = {bubbles.life.value / 3, bubbles.life.variance / 3};
    bubbles.duration = ParticleSettings::kEndless;
    // Balls 45 wide give a scale of 1.5.
    soap->setScale(Balls(1) / kSoapBallWidth);
    soap->setPosition(sniper.localToWindow({sniper.contentSize().width / 2, sniper.contentSize().height - 50}));
    screen.addChild(soap, 0, kSoapTag);
}

}  // namespace

// The cannon stops at the angle from which the rules refuse a shot.
void ArcadeLevelLayer::SetCannonRotation(float degrees) {
    // Past the limit the guide is hidden, but the angle is still clamped and used below. Nothing
    // here shows the guide again when the angle returns; that takes another call of
    // SetTargetVisibility.
    if (std::abs(degrees) > kRefusedAim) SetTargetVisibility(false);
    m_aimAngle = std::clamp(degrees, -kRefusedAim, kRefusedAim);

    if (!m_mode->GetIfTouched()) {
        if (!IsBoostArmed(BoostTypes::Sniper)) LayGuide(m_aimAngle);
        Armature* dragon = m_dragonLanding;
        // While the dragon has actions running it is still on the move, and its head is left
        // alone.
        if (IsBoostArmed(BoostTypes::Fireball) && dragon->actionCount() == 0) {
            dragon->setBoneRotation(kDragonHead, toRadians(m_aimAngle));
        }
    }
    LevelLayer::SetCannonRotation(m_aimAngle);
}

void ArcadeLevelLayer::LayGuide(float degrees) {
    const bool fireball = IsBoostArmed(BoostTypes::Fireball);
    // The guide takes its colour from the ball that can be seen: the next one while the loaded one
    // is hidden.
    const Ball* ball = m_myBall->GetSprite()->isVisible() ? m_myBall : m_nextBall;
    m_aimDotsBatch->Paint(fireball                         ? kFireballGuide
                          : IsBoostArmed(BoostTypes::Bomb) ? kBombGuide
                                                           : Ball::GetColor(ball));

    // The trace works in the board's coordinates, so the cannon's position is converted on the way
    // in and each point on the way out. Of five points an ordinary guide keeps four, while a
    // fireball keeps the first two.
    auto path = m_mode->Algorithm().Trace(this, degrees, m_boardNode->windowToLocal(GetCannonPosition())).points;
    // The last point is the snap into the cell, which is no part of the line. A fireball does not bounce.
    path.resize(fireball ? 2 : path.size() - 1);
    for (Point& point : path) point = m_boardNode->localToWindow(point);
    m_aimDotsBatch->Lay(std::move(path), fireball);
}

float ArcadeLevelLayer::GetCannonRotation() const {
    // The sniper's cannon reports no turn, though m_aimAngle still holds the angle that was aimed
    // at.
    return IsBoostArmed(BoostTypes::Sniper) ? 0 : LevelLayer::GetCannonRotation();
}

Point ArcadeLevelLayer::GetCannonPosition() const {
    // A bomb starts from the cotton pot once there is one. LayGuide asks here too, so the line
    // begins where the shot does.
    const bool fromPot = m_cottonCannon && IsBoostArmed(BoostTypes::Bomb);
    return fromPot ? GetCottonPosition() : LevelLayer::GetCannonPosition();
}

Point ArcadeLevelLayer::GetVezazeZoapSniperPosition() const {
    const Sprite* sniper = m_sniperCannon;
    return sniper ? sniper->localToWindow({55, sniper->contentSize().height - 48}) : m_cannonPos;
}

void ArcadeLevelLayer::SetTargetVisibility(bool visible) {
    // At most one of the two guides shows. The choice is made at the time of the call, so arming
    // another boost does not by itself swap them.
    const bool sniper = IsBoostArmed(BoostTypes::Sniper);
    m_target->setVisible(visible && sniper);
    m_aimDotsBatch->setVisible(visible && !sniper);
}

void ArcadeLevelLayer::SwitchCannon(const std::string& frameName, const Callback& done) {
    StopAimingEffects();
    // Worked out before the base class switches, while m_cannonFrameName still names the cannon
    // being left. From dragon to regular, both leavingBoost and dragonGoes hold; from sniper to
    // regular, only the first.
    const bool leavingBoost = frameName == kRegularCannon && m_cannonFrameName != kRegularCannon;
    const bool dragonComes = frameName == kDragonCannon;
    const bool dragonGoes = !dragonComes && m_cannonFrameName == kDragonCannon;
    LevelLayer::SwitchCannon(frameName, done);
    if (leavingBoost) ReturnSwapArrowsLater();
    if (dragonComes || dragonGoes) ShowCounterBesideDragon(dragonGoes);
}

void ArcadeLevelLayer::StartAimingEffects() {
    const Armature* dragon = m_dragonLanding;
    if (IsBoostArmed(BoostTypes::Fireball) && dragon->isVisible() && dragon->actionCount() == 0) {
        const std::string key = Assets().GetRegCannonParticle();
        for (const Flame& flame : kFlames) {
            // An emitter that is already there is kept, so repeated calls do not pile up smoke.
            if (m_particlePool.LayerOf(key)->childByTag(flame.tag)) continue;
            ParticleSystem* emitter = RunParticles(key, dragon->boneToWorld(kDragonHead, flame.nostril), false, 0);
            emitter->setTag(flame.tag);
            emitter->settings().duration = ParticleSettings::kEndless;
            emitter->settings().life = {0.4f, 0.2f};
            emitter->settings().totalParticles = 10;
        }
    }

    const Sprite* sniper = m_sniperCannon;
    if (IsBoostArmed(BoostTypes::Sniper) && sniper && sniper->isVisible()) {
        // An id of 0 means that no soap sound is looping.
        if (m_soapSoundId == 0) m_soapSoundId = PlaySound(Assets().GetSoapBurstingSound(), true);
        if (!childByTag(kSoapTag)) AddSoapBubbles(*this, *sniper);
    }
}

void ArcadeLevelLayer::MoveDragonFlames() {
    const Node* layer = m_particlePool.LayerOf(Assets().GetRegCannonParticle());
    for (const Flame& flame : kFlames) {
        // With no flames lit there is nothing to move, so this may be called at any aim.
        if (Node* emitter = layer->childByTag(flame.tag)) {
            emitter->setPosition(m_dragonLanding->boneToWorld(kDragonHead, flame.nostril));
        }
    }
}

void ArcadeLevelLayer::StopAimingEffects() {
    const Node* layer = m_particlePool.LayerOf(Assets().GetRegCannonParticle());
    for (const Flame& flame : kFlames) {
        if (auto* emitter = layer->childByTag<ParticleSystem>(flame.tag)) emitter->stop();
    }
    // Clearing the id lets the next StartAimingEffects begin the loop anew.
    audio().stopEffect(std::exchange(m_soapSoundId, 0));
    removeChildByTag(kSoapTag);
}
