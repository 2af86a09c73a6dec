// The entrances and exits of the dragon, the soap-bubble sniper and the cotton-candy pot.
#include "Classes/level_screen/LevelLayer.h"
#include "Classes/level_screen/LevelScreenCommon.h"
#include "engine/armature/Armature.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;
using namespace level_screen;

namespace {

// In the dragon's own units.
constexpr float kDragonHeight = 152;

// In the pixels of the pot's back picture.
constexpr Point kPotMouth{159, 430};
constexpr float kPotRim = 18;
// The ball width that the pot's sparks were made for.
constexpr float kSparkBallWidth = 38;

Action Swoop(float seconds, Point to) {
    return ease(moveTo(seconds, to), Ease::SineIn);
}

Action Finish(const LevelLayer::Callback& done, bool& moving) {
    return call([done, &moving] {
        done();
        moving = false;
    });
}

Point BelowScreen(float x, const Node* node) {
    return {x, -HeightOf(node) / 2};
}

}  // namespace

void LevelLayer::DragonFireballAnimation(bool enter, const Callback& done) {
    Armature* dragon = m_boostCannons.dragon;
    dragon->stopAllActions();
    dragon->animation().play("dragonFlying");
    dragon->setBoneRotation("dragon_head", 0);
    m_boostCannons.dragonMoving = true;

    const auto [x, y] = m_cannon.position;
    const Action finish = Finish(done, m_boostCannons.dragonMoving);
    if (!enter) {
        const auto rest = [dragon] { dragon->animation().stop(); };
        return dragon->run(sequence(Swoop(0.7f, BelowScreen(x, dragon)), call(rest), finish, hide()));
    }

    // It climbs above the stand, and then settles on it.
    const float height = dragon->scaleY() * kDragonHeight;
    PlaySound(Assets().GetDragonApearSound());
    dragon->run(sequence(show(), place(BelowScreen(x, dragon)), Swoop(0.5f, {x, height * 2.2f}),
                         Swoop(1.2f, {x, y - height / 2}), delay(0.2f), finish));
}

void LevelLayer::SniperAnimation(bool enter, const Callback& done) {
    if (!m_boostCannons.sniper) {
        const float height = m_cannon.barrel->contentSize().height * m_cannon.initialScale + HeightOf(m_cannon.front);
        m_boostCannons.sniper = AddTo(this, SpriteOfHeight("sniper_cannon.png", height));
        m_boostCannons.sniper->setVisible(false);
    }
    Sprite* sniper = m_boostCannons.sniper;
    Armature* soap = m_boostCannons.soap;
    sniper->stopAllActions();
    m_boostCannons.sniperMoving = true;

    const Point below = BelowScreen(m_cannon.position.x, sniper);
    const Action finish = Finish(done, m_boostCannons.sniperMoving);
    if (enter) {
        soap->setVisible(true);
        soap->animation().play("Animation2");
        sniper->run(sequence(delay(1.5f), place(below), show(), Swoop(0.3f, m_cannon.position), delay(0.3f), finish));
        sniper->run(Later(0.6f, [] { PlaySound(Assets().GetSoapBurstingSound()); }));
        return;
    }

    if (soap->isVisible() && soap->animation().isPlaying()) {
        const auto putAway = [this, soap] {
            soap->animation().stop();
            hideArmatureCallbackListener(soap, MovementEvent::Complete);
        };
        soap->run(sequence(scaleTo(0.2f, 0), call(putAway)));
    }
    sniper->run(sequence(Swoop(0.5f, below), finish, removeSelf()));
    m_boostCannons.sniper = nullptr;
}

void LevelLayer::CottonCandyAnimation(bool enter, const Callback& done) {
    if (!m_boostCannons.pot) AddPot();
    Node* pot = m_boostCannons.pot;
    Sprite* bomb = m_boostCannons.potBomb;
    pot->stopAllActions();
    bomb->stopAllActions();
    const float bombScale = m_myBall->GetOriginalScale() * 1.3f / m_boostCannons.potBack->scale();
    bomb->setScale(enter ? 0 : bombScale);
    m_boostCannons.potMoving = true;

    const Point below = BelowScreen(m_cannon.position.x, pot);
    const Action finish = Finish(done, m_boostCannons.potMoving);
    if (!enter) {
        audio().stopEffect(std::exchange(m_boostCannons.potSound, 0));
        pot->run(sequence(Swoop(0.5f, below), finish, removeSelf()));
        m_boostCannons.pot = nullptr;
        return;
    }

    const Action breath = sequence(scaleTo(0.15f, bombScale * 0.95f), scaleTo(0.15f, bombScale));
    bomb->run(sequence(delay(0.3f), ease(scaleTo(0.35f, bombScale), Ease::SineOut), repeat(breath, 1000)));

    const auto spin = [this] { m_boostCannons.potSound = PlaySound(Assets().GetCottonCannonSound(), true); };
    const Point seat = m_cannon.position - Point(0, 0.1f * HeightOf(pot));
    pot->run(sequence(place(below), show(), call([this] { FillPot(); }), Swoop(0.3f, seat), call(spin), delay(0.35f),
                      finish));
}

// The bomb and the sparks lie between the pot's back and its front.
void LevelLayer::AddPot() {
    Node* pot = AddTo(this, Node::create());
    pot->setVisible(false);

    const float height = m_cannon.barrel->contentSize().height * m_cannon.initialScale;
    Sprite* back = AddTo(pot, SpriteOfHeight("CottonCannon_back.png", height));
    pot->setContentSize(back->boundingBox().size());

    Sprite* front = AddTo(back, Sprite::create("CottonCannon_front.png"), 2);
    front->setPosition({kPotMouth.x, back->contentSize().height - kPotRim - front->contentSize().height / 2});

    Sprite* bomb = AddTo(back, Sprite::fromFrame("bomb.png"));
    bomb->setPosition(kPotMouth);

    ParticleSystem* sparks = AddTo(back, ParticleSystem::create("CottonCannon_particle_spark.plist"));
    const float sparkScale = Balls(1) / kSparkBallWidth / back->scale();
    sparks->settings().startSize.value *= sparkScale;
    sparks->settings().endSize.value *= sparkScale;
    sparks->setPosition(kPotMouth);

    m_boostCannons.pot = pot;
    m_boostCannons.potBack = back;
    m_boostCannons.potFront = front;
    m_boostCannons.potBomb = bomb;
}

void LevelLayer::FillPot() {
    ParticleSystem* floss = AddTo(m_boostCannons.potBack, ParticleSystem::create("CottonCannon_particle.plist"));
    const float radius = m_boostCannons.potFront->contentSize().width / 3;
    floss->settings().startRadius.value = radius;
    floss->settings().endRadius.value = radius;
    floss->setPosition(kPotMouth);
}

Point LevelLayer::GetCottonPosition() const {
    return m_boostCannons.pot ? m_boostCannons.potBack->localToWindow(kPotMouth) : Point(-1, -1);
}

void LevelLayer::HideCottonFromCannon() {
    if (m_boostCannons.pot) m_boostCannons.potBomb->setVisible(false);
}
