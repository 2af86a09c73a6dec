// The entrances and exits of the dragon, the soap-bubble sniper and the cotton-candy pot.
#include <algorithm>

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
// The front picture's top edge lies this far below the back picture's top edge.
constexpr float kPotRim = 18;
// The ball width that the pot's sparks were made for.
constexpr float kSparkBallWidth = 38;

Action Swoop(float seconds, Point to) {
    return ease(moveTo(seconds, to), Ease::SineIn);
}

// Wraps up a figure's entrance or exit. The callback runs while the flag is still set, so code
// called from it still sees the figure as moving. The flag is captured by reference and must
// outlive the action, which is why the callers pass members of the layer; the callback is copied.
Action Finish(const LevelLayer::Callback& done, bool& moving) {
    return call([done, &moving] {
        done();
        moving = false;
    });
}

// Puts the middle of a node half its height under the bottom edge: a node 200 high goes to y =
// -100, so its top just touches 0.
Point BelowScreen(float x, const Node* node) {
    return {x, -HeightOf(node) / 2};
}

}  // namespace

// Stopping the actions drops a half-done entrance or exit together with its callback, so only the
// latest call reports back.
void LevelLayer::DragonFireballAnimation(bool enter, const Callback& done) {
    Armature* dragon = m_dragonLanding;
    dragon->stopAllActions();
    dragon->animation().play(kDragonFlapping);
    dragon->setBoneRotation("dragon_head", 0);
    m_dragonAnimating = true;

    const float x = m_cannonPos.x;
    const Action finish = Finish(done, m_dragonAnimating);
    if (!enter) {
        const auto rest = [dragon] { dragon->animation().stop(); };
        return dragon->run(sequence(Swoop(0.7f, BelowScreen(x, dragon)), call(rest), finish, hide()));
    }

    // It climbs above the stand, and then settles on it.
    const float height = dragon->scaleY() * kDragonHeight;
    PlaySound(Assets().GetDragonApearSound());
    // The callback comes 0.5 + 1.2 + 0.2 = 1.9 seconds after the start. Placing the dragon below
    // the screen first lets it enter from there wherever its last run left it.
    dragon->run(sequence(show(), place(BelowScreen(x, dragon)), Swoop(0.5f, {x, height * 2.2f}),
                         Swoop(1.2f, DragonSeat()), delay(0.2f), finish));
}

// Half its height below the seat.
Point LevelLayer::DragonSeat() const {
    return m_cannonPos - Point(0, m_dragonLanding->scaleY() * kDragonHeight / 2);
}

// Seated, the dragon hangs its tail and wings well below the seat.
void LevelLayer::FitDragonOnStand() {
    // The seat depends on the scale, so the position set here serves the measuring only. The
    // entrance asks DragonSeat again once the scale is final. The lower of the two movements
    // decides, so that shooting is allowed for as well as flapping.
    Armature* dragon = m_dragonLanding;
    dragon->setPosition(DragonSeat());
    const float lowest = std::min(dragon->paintedBox(kDragonFlapping).y, dragon->paintedBox(kDragonShooting).y);
    dragon->setScale(dragon->scale() * ShareThatFitsOnStand(lowest));
}

// The sniper is built on demand and given up on its way out, while the soap figure is made once by
// AddBanners and reused.
void LevelLayer::SniperAnimation(bool enter, const Callback& done) {
    if (!m_sniperCannon) {
        // The barrel at its resting scale plus the stand: a picture 200 high at scale 0.5 on a
        // stand 60 high makes 160.
        const float height = m_cannon->contentSize().height * m_cannonInitialScale + HeightOf(m_cannonFront);
        m_sniperCannon = AddTo(this, SpriteOfHeight("sniper_cannon.png", height));
        m_sniperCannon->setVisible(false);
        FitSniperOnStand();
    }
    Sprite* sniper = m_sniperCannon;
    Armature* soap = m_sniperSoap;
    sniper->stopAllActions();
    m_sniperAnimating = true;

    const Point below = BelowScreen(m_cannonPos.x, sniper);
    const Action finish = Finish(done, m_sniperAnimating);
    if (enter) {
        soap->setVisible(true);
        soap->animation().play("Animation2");
        // The soap plays alone for the first 1.5 seconds, then the sniper comes up, and the
        // callback runs at 1.5 + 0.3 + 0.3 = 2.1 seconds. The sound runs as a second action beside
        // this one, and stopAllActions cancels both.
        sniper->run(sequence(delay(1.5f), place(below), show(), Swoop(0.3f, m_cannonPos), delay(0.3f), finish));
        sniper->run(Later(0.6f, [] { PlaySound(Assets().GetSoapBurstingSound()); }));
        return;
    }

    // A soap load cut short shrinks away first. Its completion handler is then called by hand,
    // because it both hides the figure and restores the scale; without that the next load would
    // play at scale 0.
    if (soap->isVisible() && soap->animation().isPlaying()) {
        const auto putAway = [this, soap] {
            soap->animation().stop();
            hideArmatureCallbackListener(soap, MovementEvent::Complete);
        };
        soap->run(sequence(scaleTo(0.2f, 0), call(putAway)));
    }
    sniper->run(sequence(Swoop(0.5f, below), finish, removeSelf()));
    // Forgotten at once, though the scene keeps the sprite until it has slid out. An entrance
    // during that time builds a new sniper instead of reviving the one that is about to remove
    // itself.
    m_sniperCannon = nullptr;
}

// It stands with its middle at the seat, and its flask reaches as far below it.
void LevelLayer::FitSniperOnStand() {
    Sprite* sniper = m_sniperCannon;
    sniper->setPosition(m_cannonPos);
    // The bottom of the painted part in the layer's coordinates, which is why the position is set
    // before this is measured.
    const float lowest = sniper->toParent().apply(sniper->frame()->painted()).y;
    sniper->setScale(sniper->scale() * ShareThatFitsOnStand(lowest));
}

void LevelLayer::CottonCandyAnimation(bool enter, const Callback& done) {
    if (!m_cottonCannon) AddPot();
    Node* pot = m_cottonCannon;
    Sprite* bomb = m_cottonBomb;
    pot->stopAllActions();
    bomb->stopAllActions();
    // The bomb is a child of the scaled back picture, so that scale is divided out. With a ball
    // scale of 0.5 and a back scale of 0.25 this gives 0.5 * 1.3 / 0.25 = 2.6, which shows on
    // screen as 0.65, or 1.3 times the ball's scale.
    const float bombScale = m_myBall->GetOriginalScale() * 1.3f / m_cottonBack->scale();
    bomb->setScale(enter ? 0 : bombScale);
    m_cottonAnimating = true;

    const Point below = BelowScreen(m_cannonPos.x, pot);
    const Action finish = Finish(done, m_cottonAnimating);
    if (!enter) {
        // If the pot leaves before its loop has started, the id is still 0, and stopAllActions
        // above has already dropped the call that would start the sound.
        audio().stopEffect(std::exchange(m_cottonLoopSoundId, 0));
        pot->run(sequence(Swoop(0.5f, below), finish, removeSelf()));
        m_cottonCannon = nullptr;
        return;
    }

    const Action breath = sequence(scaleTo(0.15f, bombScale * 0.95f), scaleTo(0.15f, bombScale));
    // The bomb reaches full size at 0.3 + 0.35 = 0.65 seconds, just when the pot's own sequence
    // runs the callback. The breathing after it lasts 1000 * 0.3 = 300 seconds.
    bomb->run(sequence(delay(0.3f), ease(scaleTo(0.35f, bombScale), Ease::SineOut), repeat(breath, 1000)));

    const auto spin = [this] { m_cottonLoopSoundId = PlaySound(Assets().GetCottonCannonSound(), true); };
    const Point seat = m_cannonPos - Point(0, 0.1f * HeightOf(pot));
    pot->run(sequence(place(below), show(), call([this] { FillPot(); }), Swoop(0.3f, seat), call(spin), delay(0.35f),
                      finish));
}

// The bomb and the sparks lie between the pot's back and its front.
void LevelLayer::AddPot() {
    m_cottonCannon = AddTo(this, Node::create());
    m_cottonCannon->setVisible(false);

    const float height = m_cannon->contentSize().height * m_cannonInitialScale;
    m_cottonBack = AddTo(m_cottonCannon, SpriteOfHeight("CottonCannon_back.png", height));
    // The group takes the size of its scaled back picture, because CottonCandyAnimation measures
    // the group to find how far down to hide it and where to seat it.
    m_cottonCannon->setContentSize(m_cottonBack->boundingBox().size());

    m_cottonFront = AddTo(m_cottonBack, Sprite::create("CottonCannon_front.png"), 2);
    const float rim = m_cottonBack->contentSize().height - kPotRim;
    // With a back 500 high and a front 200 high, the rim is at 482 and the front's middle at 382.
    m_cottonFront->setPosition({kPotMouth.x, rim - m_cottonFront->contentSize().height / 2});

    m_cottonBomb = AddTo(m_cottonBack, Sprite::fromFrame("bomb.png"));
    m_cottonBomb->setPosition(kPotMouth);

    ParticleSystem* sparks = AddTo(m_cottonBack, ParticleSystem::create("CottonCannon_particle_spark.plist"));
    // Turns sizes made for the reference ball into the back picture's pixels. A ball 76 wide and a
    // back scale of 0.5 give 76 / 38 / 0.5 = 4.
    const float sparkScale = Balls(1) / kSparkBallWidth / m_cottonBack->scale();
    sparks->settings().startSize.value *= sparkScale;
    sparks->settings().endSize.value *= sparkScale;
    sparks->setPosition(kPotMouth);
}

void LevelLayer::FillPot() {
    ParticleSystem* floss = AddTo(m_cottonBack, ParticleSystem::create("CottonCannon_particle.plist"));
    // Equal start and end radii keep the floss at one distance from the mouth: 100 for a front
    // picture 300 wide.
    const float radius = m_cottonFront->contentSize().width / 3;
    floss->settings().startRadius.value = radius;
    floss->settings().endRadius.value = radius;
    floss->setPosition(kPotMouth);
}

// In window coordinates, or (-1, -1) when there is no pot, which is already so while the old one
// slides out.
Point LevelLayer::GetCottonPosition() const {
    return m_cottonCannon ? m_cottonBack->localToWindow(kPotMouth) : Point(-1, -1);
}

void LevelLayer::HideCottonFromCannon() {
    // The bomb's pointer is not cleared when the pot leaves, so the pot's own pointer tells
    // whether the bomb may be touched. The next pot brings a new, visible bomb.
    if (m_cottonCannon) m_cottonBomb->setVisible(false);
}
