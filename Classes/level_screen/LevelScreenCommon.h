// What every source file of the level screen works with. Not for use outside this folder.
#pragma once

#include <functional>

#include "Classes/board/Ball.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/shared/SharedMembers.h"
#include "Classes/foundation/shared/Sound.h"
#include "engine/actions/Actions.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace level_screen {

inline constexpr const char* kRegularCannon = "cannon_reg.png";
inline constexpr const char* kDragonCannon = "cannon_fireball.png";
// The landing dragon's movements: it flaps while it comes, sits and goes, and shoots from the stand.
inline constexpr const char* kDragonFlapping = "dragonFlying";
inline constexpr const char* kDragonShooting = "dragonShoot";

// The share of the window's width that the goal, win and failure figures take.
inline constexpr float kFigureShareOfWidth = 0.6825f;

inline SharedMembers& Settings() {
    return *SharedMembers::getInstance();
}

inline const SharedFiles& Assets() {
    return *SharedFiles::getInstance();
}

// The screen is laid out in ball widths: this turns so many of them into points.
inline float Balls(double count) {
    return static_cast<float>(count * Settings().GetBallWidth());
}

// Where the cannon turns: half a row below the board's last row, unless a squat window would then cut off its stand.
inline engine::Point CannonSeat() {
    const double belowBoard = Settings().GetTopHeight() - Balls((Settings().GetTotalRows() - 0.5) * kRowPitch);
    return {engine::windowSize().width / 2, std::max<double>(belowBoard, Balls(2.35))};
}

// A squat window leaves little room under the seat. What stands on the stand and would reach nearer than a quarter ball
// to the window's bottom edge is drawn smaller, towards the seat, by the share that this answers; `lowest` is the
// lowest point that it paints at its full size. Its place, and the way it is worked out, stay as they are.
inline float ShareThatFitsOnStand(float lowest) {
    constexpr double kClearanceInBalls = 0.25;
    const float seat = CannonSeat().y;
    const float floor = Balls(kClearanceInBalls);
    return lowest >= floor || seat <= floor ? 1 : (seat - floor) / (seat - lowest);
}

// The size on the screen, as scaled and turned now.
inline float WidthOf(const engine::Node* node) {
    return node->boundingBox().width;
}

inline float HeightOf(const engine::Node* node) {
    return node->boundingBox().height;
}

// The scale at which a node is so wide or so high. A node without a size keeps the scale 1.
inline float ScaleForWidth(const engine::Node* node, float width) {
    return node->contentSize().width > 0 ? width / node->contentSize().width : 1;
}

inline float ScaleForHeight(const engine::Node* node, float height) {
    return node->contentSize().height > 0 ? height / node->contentSize().height : 1;
}

inline engine::Ref<engine::Sprite> SpriteOfWidth(std::string_view image, float width) {
    auto sprite = engine::Sprite::create(image);
    sprite->setScale(ScaleForWidth(sprite, width));
    return sprite;
}

inline engine::Ref<engine::Sprite> SpriteOfHeight(std::string_view image, float height) {
    auto sprite = engine::Sprite::create(image);
    sprite->setScale(ScaleForHeight(sprite, height));
    return sprite;
}

// Adds a node to a parent, which owns it from then on, and answers it.
template <class T>
T* AddTo(engine::Node* parent, const engine::Ref<T>& child, int zOrder = 0) {
    parent->addChild(child, zOrder);
    return child;
}

// Runs an action in place of the one with the same tag.
inline void RunInstead(engine::Node* node, engine::Action action, int tag) {
    node->stopAction(tag);
    node->run(std::move(action), tag);
}

inline engine::Action Later(float seconds, std::function<void()> callback) {
    return engine::sequence(engine::delay(seconds), engine::call(std::move(callback)));
}

inline void UsePixelFormat(engine::PixelFormat format) {
    engine::textures().setDefaultFormat(format);
}

}  // namespace level_screen
