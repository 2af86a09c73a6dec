/*
 * Decorates events on the board with short-lived sprites and particles, and builds two movement
 * actions for callers to run. Sprites made here run a sequence that ends by removing them, while
 * particle systems go through AddParticles, which has them remove themselves when they finish.
 * Sizes are derived from the width of a ball or the scale of its sprite, so the effects keep their
 * proportion to the bubbles.
 */
#include "Classes/board/effects/BoardEffects.h"

#include <fmt/core.h>

#include "Classes/board/Ball.h"
#include "Classes/board/BoardGeometry.h"
#include "Classes/board/VezazezNode.h"
#include "Classes/board/effects/ShatteredSprite.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/shared/Sound.h"
#include "engine/actions/Actions.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;

namespace {

// The ball widths that the two built-in kinds of particle are sized for.
constexpr double kSwirlBallWidth = 30;
constexpr double kSoapBallWidth = 38;

constexpr float kBlastSparksSeconds = 0.8f;
constexpr Varied<ParticleColor> kBlastSparksBorn{{1, 0.92f, 0.62f, 1}, {0, 0.08f, 0.15f, 0}};
constexpr Varied<ParticleColor> kBlastSparksCooled{{0.95f, 0.2f, 0.6f, 0.35f}, {}};

// The scale at which a node is so many balls wide.
float ScaleForWidth(const Node& node, double ballWidths) {
    // Uses the unscaled width, so the result does not depend on the node's present scale. With
    // balls 40 wide, a picture 100 wide that should span 2 balls gets 2 * 40 / 100 = 0.8.
    return static_cast<float>(ballWidths * BallWidth() / node.contentSize().width);
}

// The parent keeps the system alive after the caller's Ref is gone, so callers may go on changing
// the settings through the returned reference.
ParticleSystem& AddParticles(const Ref<ParticleSystem>& particles, Node& parent, Point place, double scale) {
    particles->setPosition(place);
    particles->setScale(static_cast<float>(scale));
    particles->setAutoRemove(true);
    parent.addChild(particles);
    return *particles;
}

// Like a parachute: it opens with a jerk, and then sways.
void OpenAndSway(Node& figure, float scale) {
    figure.run(sequence(scaleTo(0.05f, scale / 2), scaleTo(0.3f, scale)));
    // Runs beside the opening, not after it in one sequence. The first swing goes from upright to
    // 8 degrees, and each later one covers 16 degrees in a second.
    figure.run(forever(sequence(ease(rotateTo(1, 8), Ease::SineIn), ease(rotateTo(1, -8), Ease::SineIn))));
}

// The soap must still be in the scene, as its parent, place and texture are read here. The drops
// join the parent, so they outlive the soap.
void BurstSoap(Sprite& soap) {
    auto& drops = AddParticles(ParticleSystem::createExplosion(11), *soap.parent(), soap.position(),
                               BallWidth() / kSoapBallWidth);
    drops.setTexture(soap.texture());
    ParticleSettings& settings = drops.settings();
    settings.startColor.value = settings.endColor.value = ParticleColor::opaque(kWhite);
    settings.life.value = 1;
}

}  // namespace

Action FlightLeg(Point from, Point to) {
    constexpr double kSecondsPerPoint = 0.0012;
    // The time grows with the distance, so legs of different length run at one speed: 500 points
    // take 0.6 seconds before ScaledDuration is applied.
    return moveTo(ScaledDuration(kSecondsPerPoint * from.distanceTo(to)), to);
}

Action SwallowedBy(const Ball& blackHole) {
    // The hole's place is read once, when the action is made.
    return together(moveTo(0.2f, blackHole.GetPosition()), scaleTo(0.2f, 0));
}

void ShowRibbonComingOff(const Ball& ball) {
    auto ribbon = Sprite::fromFrame("ribbon.png");
    // As a child of the ball's sprite the ribbon is placed in that sprite's own coordinates, and
    // it follows the ball while it makes five turns in a second.
    ribbon->setPosition(ball.GetSprite()->contentSize().centre());
    ball.GetSprite()->addChild(ribbon);
    ribbon->run(sequence(together(ease(rotateBy(1, 1800), Ease::SineIn), fadeOut(1)), removeSelf()));
}

void ShowShatter(const Ball& ball, const Sprite& layer, int piecesX, int piecesY, Node& boardNode) {
    // Each shard drifts by up to 2 points a tick along either axis and spins by up to 0.05 radians
    // a tick. The false leaves the directions random instead of outward.
    auto shards = ShatteredSprite::shatterWithSprite(&layer, piecesX, piecesY, 2, 0.05f, false);
    shards->setScale(ball.GetSprite()->scale() * 1.3f);
    shards->setPosition(ball.GetPosition());
    boardNode.addChild(shards);
    shards->run(sequence(delay(0.3f), fadeOut(0.1f), removeSelf()));
}

ParticleSystem& AddFireSwirl(const Ball& ball, Rgb startColor, Rgb endColor) {
    auto& swirl = AddParticles(ParticleSystem::createGalaxy(), *VezazezNode::ViewOf(*ball.GetSprite()),
                               ball.GetPosition(), BallWidth() / kSwirlBallWidth);
    ParticleSettings& settings = swirl.settings();
    settings.startColor.value = ParticleColor::opaque(startColor);
    settings.endColor.value = ParticleColor::opaque(endColor);
    settings.life = {0.3f, 0.05f};
    // While the duration is endless, the automatic removal set by AddParticles cannot happen.
    settings.duration = ParticleSettings::kEndless;
    return swirl;
}

// The flash lies over the sparks, so that its core stays white. The sparks are those that fizz about the bomb in its
// pot, born hot here: a pale gold that cools to a deep pink, so that they read over the pink bubbles too.
void ShowCottonBlast(const Ball& ball) {
    const Node& sprite = *ball.GetSprite();
    Node& view = *VezazezNode::ViewOf(sprite);
    const float scale = 2 * sprite.scale();
    auto& sparks =
        AddParticles(ParticleSystem::create("CottonCannon_particle_spark.plist"), view, sprite.position(), scale);
    ParticleSettings& settings = sparks.settings();
    // These values replace what the particle file set, so they must come after it has been loaded.
    settings.duration = kBlastSparksSeconds;
    settings.startColor = kBlastSparksBorn;
    settings.endColor = kBlastSparksCooled;
    // Added after the sparks in the same view, which is what puts it on top of them.
    AddParticles(ParticleSystem::create("CottonCannon_particle_flash.plist"), view, sprite.position(), scale);
}

void ShowAvatarFalling(const Ball& ball) {
    ball.GetSprite()->setVisible(false);
    Sprite& avatar = *ball.GetAvatar();
    if (ball.HasAvatar()) {
        avatar.setFrame(ball.GetAvatarFrameName() + "_falling.png");
        avatar.setVisible(true);
    }
    // Comes after setFrame, because the width of the picture depends on the frame. A ball 40 wide
    // and a figure 160 wide give 40 * 2 / 160 = 0.5, twice the ball's width. Without an avatar the
    // node keeps its picture and still opens and sways.
    OpenAndSway(avatar, ball.GetSprite()->boundingBox().width * 2 / avatar.contentSize().width);
}

void ShowDollFlying(const char* teddy, Point from, float hop, Point goal, Node& screen) {
    auto doll = Sprite::fromFrame(fmt::format("{}_inside.png", teddy));
    doll->setPosition(from);
    screen.addChild(doll, 2);
    // The doll grows to 2 balls wide and then doubles to 4. The turns of 30, -60 and 30 degrees
    // add up to zero, so it is upright again for the hop and the flight. The sound plays after the
    // last shrinking, 1.25 seconds from the start.
    doll->run(sequence(scaleTo(0.15f, ScaleForWidth(*doll, 2)), scaleBy(0.15f, 2),  //
                       rotateBy(0.05f, 30), rotateBy(0.1f, -60), rotateBy(0.05f, 30), moveBy(0.1f, {0, hop}),
                       ease(moveTo(0.45f, goal), Ease::SineOut), scaleTo(0.2f, ScaleForWidth(*doll, 1)),
                       call([] { PlaySound(SharedFiles::getInstance()->GetMineApearSound()); }), removeSelf()));
}

void ShowDollShellFalling(const char* teddy, Point from, Node& parent) {
    auto shell = Sprite::fromFrame(fmt::format("{}_falling.png", teddy));
    shell->setPosition(from);
    shell->setScale(ScaleForWidth(*shell, 2));
    parent.addChild(shell);
    OpenAndSway(*shell, shell->scale());
    // About two ball widths a second: from a height of 400 with balls 40 wide it takes 5 seconds.
    // The end lies a full height of the shell below zero, so the shell is out of sight when it is
    // removed.
    const auto seconds = static_cast<float>(from.y / (2 * BallWidth()));
    shell->run(sequence(moveTo(seconds, {from.x, -shell->boundingBox().height}), removeSelf()));
}

void ShowArmingFlash(const Ball& boostBall) {
    const Sprite& sprite = *boostBall.GetSprite();
    auto flash = Sprite::fromFrame(sprite.frame());
    flash->setPosition(sprite.position());
    // Starts at eight times the size of the boost ball and shrinks to exactly its scale, so the
    // flash ends flush with it.
    flash->setScale(8 * sprite.scale());
    flash->setOpacity(180);
    sprite.parent()->addChild(flash, 6);
    flash->run(sequence(scaleTo(ScaledDuration(0.25), sprite.scale()), removeSelf()));
}

void ShowSoapShot(Point from, Point to, Node& screen, std::function<void()> onArrival) {
    auto& foam = AddParticles(ParticleSystem::create("vezazeZoap.plist"), screen, from, BallWidth() / kSoapBallWidth);
    foam.settings().totalParticles = 20;

    auto soap = Sprite::create("vezazeZoap.png");
    soap->setPosition(from);
    soap->setScale(0);
    screen.addChild(soap);
    // The order matters: onArrival runs first and must leave the soap in the scene, then BurstSoap
    // reads its parent, and only then is it removed. The raw pointer is enough because the action
    // runs on the soap itself, and a Ref held there would keep the soap alive through its own
    // action.
    soap->run(sequence(scaleTo(0.2f, ScaleForWidth(*soap, 1.5)), moveTo(0.5f, to), call(std::move(onArrival)),
                       call([soap = soap.get()] { BurstSoap(*soap); }), removeSelf()));
}
