/*
 * Shows the player's avatar on the map and moves it between places. The avatar is made of a sprite
 * for moving, an armature for standing and a hat, all kept in m_avatar, and the sprite's position
 * is the one that the others follow. A move sets m_avatar.moving, runs one sequence built by
 * WalkAction or AppearAction, and ends in a step that clears the flag, shows the standing bear and
 * calls the continuation. The camera and the idle wave check the same flag.
 */
#include <fmt/core.h>

#include <algorithm>

#include "Classes/effects/ParticlePresets.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/shared/SharedMembers.h"
#include "Classes/foundation/shared/Sound.h"
#include "Classes/levels/LevelCase.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/map/MapConstants.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace world_map;

namespace {

constexpr int kAvatarZ = 1000;
constexpr int kWalkingLoopTag = 111;

constexpr const char* kIdleMovement = "Teddy_Blink_living";
constexpr const char* kWaveMovement = "Teddy_Waving";
// Counted in calls of WaveWhenIdle, so the time between waves depends on the frame rate: at 60
// calls a second it is ten seconds.
constexpr int kFramesBetweenWaves = 600;

constexpr float kWidthsPerSecond = 1.5f;
constexpr float kPauseBeforeWalk = 0.7f;
constexpr float kPauseAfterWalk = 0.2f;
constexpr float kCameraTime = 0.15f;

// Frames 1 to 12 are a stride; 13 to 20 lead from it to standing.
Action WalkingFrames(int first, int last) {
    // Both ends are included in either direction. From 20 to 13 gives eight frames in falling
    // order, which plays the way from standing into the stride, and equal ends give a single
    // frame.
    const int step = first < last ? 1 : -1;
    std::vector<Ref<SpriteFrame>> list;
    for (int i = first; i != last + step; i += step) {
        list.push_back(frames().get(fmt::format("walking_teddy{:04}.png", i)));
    }
    return playFrames(std::move(list), 0.03f);
}

Action JumpingFrames() {
    std::vector<Ref<SpriteFrame>> list{frames().get("JumpingTeddy.png")};
    for (int i = 1; i <= 19; ++i) list.push_back(frames().get(fmt::format("JumpingTeddy{:04}.png", i)));
    return playFrames(std::move(list), 0.04f);
}

// Must run once the avatar stands at its destination, since the smoke copies its position and
// width. The smoke becomes a sibling one layer above, so it does not share the avatar's fading and
// growing.
void PuffSmoke(Node& avatar) {
    const auto smoke = burn_anim::createGenerated();
    const auto shrink = static_cast<float>(38 / SharedMembers::getInstance()->GetBallWidth());
    smoke->settings().startSize.value *= shrink;
    smoke->settings().endSize.value *= shrink;
    smoke->setScale(smoke->scale() * avatar.boundingBox().width / 20);
    smoke->setPosition(avatar.position());
    smoke->setAutoRemove(true);
    avatar.parent()->addChild(smoke, avatar.zOrder() + 1);
}

}  // namespace

void LevelsMapLayer::setUpHatWithBear(float scale) {
    // Later calls keep the existing nodes and only seat them again.
    if (!m_avatar.sprite) CreateAvatar(scale);
    // A move under way ends where it was going.
    if (m_avatar.moving) return;

    const auto* progress = LevelsFactory::getInstance();
    const int worldIndex = progress->GetLastOpenedWorld();
    // Once every level is done the current level may lie past the last one; the cap keeps level -
    // 1 inside the list of positions.
    const int level = std::min(progress->GetCurrentLevel(), LevelCase::kLevelCount);
    // worldIndex counts from 0 and GetLevelWorld from 1. With an index of 2, world 3 is the last
    // open one, so a current level in world 4 puts the avatar at gate position 2, the gate that
    // ends world 3.
    const bool behindGate = worldIndex + 1 < LevelsFactory::GetLevelWorld(level);
    m_avatar.sprite->setPosition(behindGate ? GetHatPos(worldIndex, m_road.gatePositions, true)
                                            : GetHatPos(level - 1, m_road.levelPositions, true));
    m_avatar.bear->animation().play(kIdleMovement, Looping::Forever);

    // With a sprite 100 high and a hat 40 high, the hat's position is 51.5 + 20 = 71.5 above the
    // sprite's.
    const float hatHeight = m_avatar.sprite->boundingBox().height * 1.03f / 2 + m_avatar.hat->boundingBox().height / 2;
    m_avatar.hat->setPosition(m_avatar.sprite->position() + Point(0, hatHeight));
    LookAt(m_avatar.sprite->y());
    // Comes after the sprite has its place, because the bear's position is taken from it.
    SwitchTeddyState(ETEDDY_STATE::Standing);
}

void LevelsMapLayer::CreateAvatar(float scale) {
    const auto sprite = Sprite::fromFrame("walking_teddy0020.png");
    sprite->setScale(scale * 0.9f);
    m_ground.container->addChild(sprite, kAvatarZ);
    m_avatar.sprite = sprite;

    const auto bear = Armature::create("walkingBearMapStyle");
    bear->setMovementListener([this](Armature*, MovementEvent event, const std::string& movement) {
        bearAnimationCallbackHandler(event, movement);
    });
    // Makes the bear as tall as the sprite, so that swapping them does not change the avatar's
    // size: 90 against 300 gives a scale of 0.3. The test avoids a division by zero.
    if (const float height = bear->boundingBox().height; height > 0) {
        bear->setScale(sprite->boundingBox().height / height);
    }
    bear->setAnchor(kAnchorCentre);
    m_ground.container->addChild(bear, kAvatarZ);
    m_avatar.bear = bear;

    const auto hat = Sprite::create(SharedFiles::getInstance()->GetBearInHatImage());
    hat->setScale(scale);
    const auto bob = [](float rise) { return moveBy(0.4f, {0, rise}); };
    // The four steps add up to zero, so the hat does not drift. They are relative moves, which
    // lets the hat bob while another relative move carries it along with the avatar.
    hat->run(forever(sequence(bob(-kHatBob), bob(kHatBob), bob(kHatBob), bob(-kHatBob))));
    m_ground.container->addChild(hat, kAvatarZ + 1);
    m_avatar.hat = hat;
}

void LevelsMapLayer::SwitchTeddyState(ETEDDY_STATE state) {
    const bool standing = state == ETEDDY_STATE::Standing;
    m_avatar.sprite->setVisible(!standing);
    m_avatar.bear->setVisible(standing);
    // The bear is placed anew at each switch, left of the sprite by a twentieth of its width, so a
    // switch must follow any move of the sprite.
    m_avatar.bear->setPosition(m_avatar.sprite->position() - Point(m_avatar.sprite->boundingBox().width * 0.05f, 0));
}

void LevelsMapLayer::AppearAt(Point destination, Continuation then) {
    // Within about 0.3 units the avatar counts as already there, and the continuation runs at once
    // without locking the map.
    if ((m_avatar.sprite->position() - destination).lengthSquared() < 0.1f) return then();
    PopupOpened();
    MoveTeddyTo(destination, EBearAnimation::Appear, std::move(then), true, kNoCoinLevel);
}

void LevelsMapLayer::MoveTeddyTo(Point destination, EBearAnimation animation, Continuation then, bool unlockAtEnd,
                                 int coinLevel) {
    // A request during a move is dropped, and its continuation is not called.
    if (m_avatar.moving) return;
    m_avatar.moving = true;
    const bool walks = animation != EBearAnimation::Appear;
    const bool jumps = animation == EBearAnimation::JumpAndWalk;
    if (!jumps) coinLevel = kNoCoinLevel;
    if (walks) PopupOpened();

    // The order matters: the flag is cleared first and the continuation comes last, so that it
    // finds the avatar at rest and may start the next move.
    const auto arrive = call([this, then = std::move(then), unlock = walks && unlockAtEnd] {
        m_avatar.moving = false;
        if (unlock) PopupClosed();
        SwitchTeddyState(ETEDDY_STATE::Standing);
        AvatarCameToRest();
        if (then) then();
    });
    // The action is built while the sprite still stands at its start, since the way is measured
    // from there.
    auto move = walks ? WalkAction(destination, jumps, coinLevel) : AppearAction(destination);
    SwitchTeddyState(ETEDDY_STATE::Walking);
    // The tag tells FollowAvatar to glide. Appearances and walks past a pile of coins carry it;
    // for other walks the camera is set directly.
    m_avatar.sprite->run(sequence(std::move(move), arrive),
                         !walks || coinLevel != kNoCoinLevel ? kSmoothCameraTag : kNoTag);
}

// The hat is sent on its way too, so that it starts and stops with the avatar.
Action LevelsMapLayer::WalkAction(Point destination, bool jumpFirst, int coinLevel) {
    auto* sprite = m_avatar.sprite;
    const Point way = destination - sprite->position();
    // The speed grows with the avatar's size: at 80 wide it covers 120 units a second, so a way of
    // 240 takes two seconds.
    const float seconds = way.length() / (sprite->boundingBox().width * kWidthsPerSecond);

    auto setOff = sequence(jumpFirst ? JumpAction() : delay(0), delay(kPauseBeforeWalk), WalkingFrames(20, 13));
    // The hat waits exactly as long as the whole set-off, jumps included, and then covers the same
    // way in the same time.
    m_avatar.hat->run(sequence(delay(setOff.duration()), moveBy(seconds, way)));

    const auto startStride = call([this, sprite, way] {
        // With x before y the angle is measured from straight up: a way upwards gives 0 and a way
        // to the right gives 90.
        sprite->setRotation(toDegrees(std::atan2(way.x, way.y)));
        // The stride loops beside the main sequence and has no end of its own, so it carries a tag
        // by which endStride stops it.
        sprite->run(forever(WalkingFrames(1, 12)), kWalkingLoopTag);
        m_avatar.walkingSound = PlaySound(SharedFiles::getInstance()->GetTeddyWalkingSound(), true);
    });
    auto stride = moveTo(seconds, destination);
    if (const auto pile = m_coins.piles.find(coinLevel); pile != m_coins.piles.end()) {
        // The pile flies for as long as the avatar takes to pass it.
        const float pileWidth = pile->second->contentSize().width * pile->second->scale();
        // A pile 50 wide on a way of 200 gives 0.25. The maximum keeps the fraction at 1 or below
        // and the divisor above zero.
        const float fraction = pileWidth / std::max({way.length(), pileWidth, 1.f});
        stride = together(stride, DoCoinAnimation(true, coinLevel, seconds, fraction));
    }
    const auto endStride = call([this, sprite] {
        sprite->stopAction(kWalkingLoopTag);
        sprite->setRotation(0);
        // Swapping in 0 forgets the sound as it is stopped, so no old handle stays behind.
        audio().stopEffect(std::exchange(m_avatar.walkingSound, 0));
    });
    return sequence(std::move(setOff), startStride, stride, endStride, WalkingFrames(13, 20), delay(kPauseAfterWalk));
}

// A sprite of its own does the jumping, while the avatar's waits unseen.
Action LevelsMapLayer::JumpAction() {
    const auto jumper = Sprite::fromFrame("JumpingTeddy.png");
    jumper->setScale(m_avatar.sprite->boundingBox().height * 1.07f / jumper->contentSize().height);
    const Rect box = jumper->boundingBox();
    jumper->setPosition(m_avatar.sprite->position() + Point(-box.width * 0.03f, box.height * 0.06f));
    m_ground.container->addChild(jumper, kAvatarZ);

    const auto jumps = repeat(JumpingFrames(), 2);
    // The jumper starts as soon as this is called, so the returned action has to run right away.
    // It hides the avatar for the length of both jumps and then removes the jumper, which the
    // lambda keeps alive until then.
    jumper->run(jumps);
    return sequence(hide(), delay(jumps.duration()), show(), call([jumper] { jumper->removeFromParent(); }));
}

Action LevelsMapLayer::AppearAction(Point destination) {
    auto* sprite = m_avatar.sprite;
    // The full scale is read before the sprite shrinks to a third, and the action grows it back to
    // that value. The sprite is also made transparent at once, so it is not seen at its old place.
    const float scale = sprite->scale();
    sprite->setScale(scale / 3);
    sprite->setOpacity(0);
    // A move of no duration takes the hat along by the same distance, so it keeps its height above
    // the sprite.
    m_avatar.hat->run(moveBy(0, destination - sprite->position()));
    return sequence(place(destination), callWith(PuffSmoke), together(fadeIn(0.2f), scaleTo(0.2f, scale)), delay(0.3f));
}

void LevelsMapLayer::bearAnimationCallbackHandler(MovementEvent event, const std::string& movement) {
    if (event == MovementEvent::Complete && movement == kWaveMovement) {
        // A finished wave gives way to the looping idle movement; other events need no answer.
        m_avatar.bear->animation().play(kIdleMovement, Looping::Forever);
    }
}

// In a window 800 high over a ground of 3000, an avatar at y 1000 gives -600, which centres it. At
// y 100 the offset stops at 0, and at y 2900 at -2200, so the view stays on the ground.
float LevelsMapLayer::OffsetShowingAvatar() const {
    const float windowHeight = windowSize().height;
    const float lowest = windowHeight - m_ground.container->contentSize().height;
    return std::max(std::min(windowHeight / 2 - m_avatar.sprite->y(), 0.f), lowest);
}

void LevelsMapLayer::FollowAvatar() {
    // While an action still runs on the container, such as an earlier glide, no new one is
    // started.
    if (!m_avatar.moving || m_ground.container->actionCount() > 0) return;
    const float offset = OffsetShowingAvatar();
    if (std::abs(offset - m_ground.container->y()) < 1) return;
    if (m_avatar.sprite->hasAction(kSmoothCameraTag)) {
        m_ground.scrollView->animateOffset({0, offset}, kCameraTime);
    } else {
        m_ground.scrollView->setOffset({0, offset});
    }
}

void LevelsMapLayer::WaveWhenIdle() {
    // The counter also runs during moves and popups. If the wave is not possible when its turn
    // comes, it is skipped and a full count begins again.
    if (m_avatar.idleFrames++ < kFramesBetweenWaves) return;
    m_avatar.idleFrames = 0;
    if (!m_lock.popupOpen && !m_avatar.moving && m_avatar.bear->opacity() != 0) {
        m_avatar.bear->animation().play(kWaveMovement);
    }
}
