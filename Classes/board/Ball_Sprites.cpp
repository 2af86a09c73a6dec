// A ball's stack of sprites, and its small animations.

#include "Classes/board/Ball.h"
#include "Classes/board/effects/ScoreLabel.h"
#include "Classes/effects/ParticlePresets.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "engine/actions/Actions.h"
#include "engine/render/FrameCache.h"

using namespace engine;

namespace {

constexpr const char* kBlank = "none.png";
// The blank for the snow, shield and m_iceSwampPlanet sprites; the main sprite and its children
// use kBlank.
constexpr const char* kBlankOverlay = "none2.png";

// In ball widths.
constexpr float kAuraWidth = 1.37f;
constexpr float kAvatarWidth = 1.35f;
constexpr float kOverlayWidth = 1.07f;

// Lets ShowBomb stop the pulse alone and leave a scale or recoil action on the same sprite
// running.
constexpr int kBombPulseTag = 1024;

Ref<Sprite> AddCentred(Node& parent, std::string_view frameName, bool visible) {
    auto sprite = Sprite::fromFrame(frameName);
    sprite->setPosition(parent.contentSize().centre());
    sprite->setVisible(visible);
    parent.addChild(sprite);
    return sprite;
}

// Scales the sprite so that this frame is `width` wide. The scale is not worked out again when the
// frame changes.
Ref<Sprite> HiddenSprite(std::string_view frameName, float width) {
    auto sprite = Sprite::fromFrame(frameName);
    sprite->setScale(width / sprite->contentSize().width);
    sprite->setVisible(false);
    return sprite;
}

}  // namespace

Ref<SpriteFrame> Ball::GetAnimationAtlas(int code, BallVariant variant) {
    return frames().get(BallFrameName(code, variant));
}

void Ball::CreateMainSprite(Size size) {
    m_sprite = TrackableSprite::createWithSpriteFrameName(kBlank);
    m_spriteHalf = AddCentred(*m_sprite, kBlank, true);
    m_wrapper = AddCentred(*m_sprite, kBlank, false);
    // The second colour's ice and the ribbon are children of the wrapper, so they appear and
    // vanish with it; m_wrapperHalf is never switched on its own.
    m_wrapperHalf = AddCentred(*m_wrapper, kBlank, true);
    m_ribbon = AddCentred(*m_wrapper, "ribbon.png", false);
    m_slime = AddCentred(*m_sprite, "slime.png", false);
    m_water = AddCentred(*m_sprite, kBlank, false);

    // The scale comes from the blank frame: a ball 24 wide with a frame 48 wide gets 0.5. Later
    // frames are shown at that same scale.
    const Size content = m_sprite->contentSize();
    m_sprite->setScale(size.width / content.width, size.height / content.height);
    m_originalScale = m_sprite->scaleX();
}

// Needs the main sprite already scaled, because the hint is fitted to its bounding box.
void Ball::CreateCompanions(float width) {
    const SharedFiles& files = *SharedFiles::getInstance();
    m_aura = HiddenSprite(files.GetBubbleAuraImage(), width * kAuraWidth);
    m_aura->setOpacity(kAuraOpacity);
    m_auraScale = m_aura->scale();

    m_hint = HiddenSprite(files.GetVezazezHintImage(), width);
    // Replaces the scale by width that HiddenSprite has just set: the hint matches the ball's
    // height.
    m_hint->setScale(m_sprite->boundingBox().height / m_hint->contentSize().height);

    m_particles = circ_stars::createGenerated();
    ParticleSettings& stars = m_particles->settings();
    // Equal start and end values keep the size and radius of the stars constant. A ball 24 wide
    // gets a size of 4.8 and a radius of 7.2.
    stars.startSize.value = stars.endSize.value = width / 5;
    stars.startRadius.value = stars.endRadius.value = width / 2 * 0.6f;
    m_particles->stop();

    m_avatar = HiddenSprite("empty_inside.png", width * kAvatarWidth);
    m_iceSwampPlanet = HiddenSprite(kBlankOverlay, width * kOverlayWidth);
    m_snow = HiddenSprite(kBlankOverlay, width * kOverlayWidth);
    // The shield is a child of the snow sprite, so it moves, scales and shows only with it.
    m_shieldOverlay = AddCentred(*m_snow, kBlankOverlay, false);
    m_shieldOverlay->setScale(0.5f);
}

// Runs whenever the main sprite reports a new position. A new companion in a layer of its own must
// be added here, or it stays behind.
void Ball::MoveCompanions(Point position) {
    m_aura->setPosition(position);
    m_hint->setPosition(position);
    m_particles->setPosition(position);
    m_avatar->setPosition(position);
    m_iceSwampPlanet->setPosition(position);
    m_snow->setPosition(position);
}

// Uses the present size of the main sprite, so these two follow scale animations: at a width of 24
// they become 25.68 wide. The aura, hint and avatar keep their scale.
void Ball::ScaleOverlays() {
    const float scale = m_sprite->boundingBox().width * kOverlayWidth / m_iceSwampPlanet->contentSize().width;
    m_iceSwampPlanet->setScale(scale);
    m_snow->setScale(scale);
}

// Takes the codes as arguments rather than from the fields, so setNone can blank the pictures
// before it changes the colours.
void Ball::ShowColors(int color, int secondaryColor) {
    m_sprite->setFrame(GetAnimationAtlas(color, BallVariant::Main));
    m_spriteHalf->setFrame(GetAnimationAtlas(secondaryColor, BallVariant::Half));
    m_wrapper->setFrame(GetAnimationAtlas(color, BallVariant::Wrap));
    m_wrapperHalf->setFrame(GetAnimationAtlas(secondaryColor, BallVariant::WrapHalf));
}

void Ball::updateSprite() {
    m_slime->setVisible(m_isSlime);
    m_avatar->setVisible(IsAvatarColor(m_color));
    // Must come before the overlay refresh, which replaces the main frame with a blank for a
    // candy.
    ShowColors(m_color, m_secondaryColor);
    updateIceSwampPlanetSprite();
}

void Ball::updateIceSwampPlanetSprite() {
    // A shield without snow still needs its parent visible, so the snow sprite is then shown with
    // a blank frame.
    m_snow->setVisible(m_isSnow || m_shield > 0);
    m_snow->setFrame(m_isSnow ? "ice_spread.png" : kBlankOverlay);

    m_shieldOverlay->setVisible(m_shield > 0);
    // Only levels 1 and 2 choose a picture; a higher level keeps the one before.
    if (m_shield == 1) m_shieldOverlay->setFrame("yellow_candy.png");
    if (m_shield == 2) m_shieldOverlay->setFrame("red_candy.png");

    // A black hole and a candy are drawn in place of the main sprite.
    const bool blackHole = m_color == kColorBlackHole;
    // Only plain colours have a candy frame; BallFrameName drops the suffix for the others.
    const bool candy = m_isCandy && IsPlainColor(m_color);
    // A candy keeps the main sprite visible with a blank frame, so that ice and slime, its
    // children, still show. A black hole hides them as well.
    m_sprite->setVisible(!blackHole);
    m_iceSwampPlanet->setVisible(blackHole || candy);
    if (candy) {
        m_sprite->setFrame(kBlank);
        m_iceSwampPlanet->setFrame(GetAnimationAtlas(m_color, BallVariant::Candy));
    } else {
        m_iceSwampPlanet->setFrame(blackHole ? "black_hole.png" : kBlankOverlay);
    }
}

// The aura moves only while it shows, so that a board of plain bubbles runs no actions at all.
void Ball::ShowBomb() {
    m_aura->setVisible(m_isBomb);
    m_aura->stopAllActions();
    if (m_isBomb) {
        constexpr float kEveryTick = 0.000005f;
        m_aura->run(forever(rotateBy(kEveryTick, 1)));
        m_aura->run(forever(sequence(scaleTo(1, m_auraScale * 1.1f), scaleTo(1, m_auraScale))));
        // The main sprite of a candy is blank, so the pulse has to run on the overlay.
        Sprite* shown = m_isCandy ? m_iceSwampPlanet.get() : m_sprite.get();
        shown->run(forever(sequence(tintTo(1, {190, 190, 190}), tintTo(1, kWhite))), kBombPulseTag);
    } else {
        // Both sprites are cleared, since the ball may have become or ceased to be a candy after
        // the pulse began. Resetting the colour matters because a pulse can stop halfway to grey.
        for (Sprite* sprite : {m_iceSwampPlanet.get(), static_cast<Sprite*>(m_sprite)}) {
            sprite->stopAction(kBombPulseTag);
            sprite->setColor(kWhite);
        }
    }
    m_particles->settings().duration = m_isBomb ? ParticleSettings::kEndless : 0;
    m_particles->restart();
}

void Ball::ShowHint() {
    constexpr int kDim = 170;
    constexpr int kBright = 220;
    m_hint->setVisible(m_isHint);
    if (!m_isHint) return m_hint->stopAllActions();
    m_hint->setOpacity(kDim);
    // The turn and the two fades both last 0.26 seconds, so they stay in step. A full circle takes
    // 36 rounds, about 9.4 seconds.
    m_hint->run(forever(together(rotateBy(0.26f, -10), sequence(fadeTo(0.13f, kBright), fadeTo(0.13f, kDim)))));
}

void Ball::runScaleAnimation(float factor, float duration) {
    m_sprite->setScale(m_originalScale * factor);
    m_sprite->run(scaleTo(duration, m_originalScale));
}

void Ball::runRecoilAnimation(Point from) {
    // A ninth of the ball's width: 3 points for a ball 27 wide. The two relative moves cancel out.
    const Point away = (GetPosition() - from).unit() * (m_sprite->boundingBox().width / 9);
    m_sprite->run(sequence(moveBy(0.2f, away), moveBy(0.2f, -away)));
}

void Ball::runScoreAnimation(int points, int code) {
    ShowScoreLabel(*m_sprite, points, LookOf(code));
}
