// The state of LevelLayer, by concern. Plain pointers are to nodes that the layer's tree owns.
#pragma once

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Geometry.h"

namespace engine {
class Armature;
class Node;
class Sprite;
}  // namespace engine

namespace level_screen {

struct Cannon {
    engine::Sprite* barrel = nullptr;
    // The stand, which holds the next ball.
    engine::Sprite* front = nullptr;
    // The kind that is shown, or is on its way in.
    std::string frameName;
    float initialScale = 1;
    // Where the parts return to after every change of cannon. The current ball sits at the barrel's place and the
    // next ball at the front's.
    engine::Point position;
    engine::Point frontPosition;
};

// The teddy who works the cannon.
struct Gunner {
    engine::Armature* bear = nullptr;
    engine::Sprite* shadow = nullptr;
    // Since the last touch.
    int idleTicks = 0;
};

// The figures that are hidden between their turns.
struct Banners {
    engine::Armature* win = nullptr;
    engine::Armature* magicTime = nullptr;
    engine::Armature* cottonCandy = nullptr;
    engine::Armature* combo = nullptr;
    engine::Armature* dragonFlying = nullptr;
    bool winFinished = false;
    int lastBurst = -1;
};

// The cannons that take the regular one's place while a boost is armed.
struct BoostCannons {
    engine::Armature* dragon = nullptr;
    engine::Armature* soap = nullptr;
    float soapScale = 1;
    // These are null from the moment their cannon starts to leave.
    engine::Sprite* sniper = nullptr;
    engine::Node* pot = nullptr;
    engine::Sprite* potBack = nullptr;
    engine::Sprite* potFront = nullptr;
    engine::Sprite* potBomb = nullptr;
    engine::EffectId potSound = 0;

    bool dragonMoving = false;
    bool sniperMoving = false;
    bool potMoving = false;

    bool IsMoving() const { return dragonMoving || sniperMoving || potMoving; }
};

// Tells a finger that drags from one that only trembles.
struct Finger {
    // Where it came down; (0, 0) while that is not known.
    engine::Point firstTouch;
    bool moved = false;
};

}  // namespace level_screen
