#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/board/BoardProtocol.h"
#include "Classes/board/EOnGameEndReason.h"
#include "engine/core/Color.h"

namespace engine {
class MotionStreak;
class ParticleSystem;
class Sprite;
}  // namespace engine

// The level screen, as the rules see it: everything that they do to the screen passes through here. Angles are in
// degrees from upright, positive to the right.
class BaseVezazezModeProtocol : public BoardProtocol {
public:
    // The course of a level.
    // A shot has been accepted, though it is still cancelled if its cell turns out to be taken.
    virtual void BallFired() = 0;
    // Given the current ball after a shot that popped, and null after one that only stuck.
    virtual void TurnEnded(Ball* current) = 0;
    virtual void ScoreAdded(int points, int total) = 0;
    // A gift bubble has been cut loose.
    virtual void FoundGift() = 0;
    // Scrolls the board to suit so many occupied rows. When it is in place already, `done` may run inside the call.
    virtual void MoveBoard(int rows, const std::function<void()>& done) = 0;
    virtual void OnGameEnd(bool won, EOnGameEndReason reason) = 0;
    // The board of a lost level has shaken and dropped.
    virtual void OnGameOverAnimEnd() = 0;

    // Banners.
    virtual void DrawGoodJob(int bonus) = 0;
    // `kind` is 1 when the goal was to unwrap every iced bubble, else 0.
    virtual void WinArmature(int kind) = 0;
    virtual bool IsWinArmatureFinished() = 0;
    virtual void DrawCombo(int bubblesCutLoose) = 0;
    virtual void DrawMagicTime() = 0;
    // The number of popping shots in a row; 0 clears it.
    virtual void DrawBurstSequence(int count) = 0;
    // The rules never call it.
    virtual void DrawLife(int, int) = 0;

    // Particles, by file name. Neither answers null. With `toWorld` the point is on the board, else on the screen.
    virtual engine::ParticleSystem* RunParticles(const std::string& plist, engine::Point at, bool toWorld, int z) = 0;
    // The point is on the board.
    virtual engine::ParticleSystem* RunExplosionParticles(const std::string& plist, engine::Point at, int count,
                                                          engine::Rgb color) = 0;

    // The balls that carry falling bubbles are the screen's; FallingBallPool does the work.
    virtual void AllocBallsToFall(int count, std::vector<Ball*>& out) = 0;
    virtual void ReleaseBallToFall(Ball* ball) = 0;

    // The cannon. The rules run its recoil and their own delays on it, and refuse a shot while it runs any action.
    virtual engine::Sprite* GetCannon() = 0;
    virtual float GetCannonInitialScale() const = 0;
    virtual float GetCannonRotation() const = 0;
    virtual void SetCannonRotation(float degrees) = 0;
    // Changes the cannon to the one with this frame. `done` is called at least once, and never inside the call.
    virtual void SwitchCannon(const std::string& frameName, const std::function<void()>& done) = 0;
    // Where the cotton-candy bomb waits in its pot, on the screen; (-1, -1) while there is no pot.
    virtual engine::Point GetCottonPosition() const = 0;
    virtual void HideCottonFromCannon() = 0;

    // The balls at the cannon, none of them null. Their positions are on the screen.
    virtual Ball* GetMyBall() = 0;
    virtual Ball* GetNextBall() = 0;
    virtual Ball* GetBoostBall() = 0;

    // The aim target, which may be null.
    virtual engine::Sprite* GetTarget() = 0;
    virtual void SetTargetVisibility(bool visible) = 0;
    virtual void SwitchEyesight(const std::string& image) = 0;

    // A trail in the board node, for the flying ball.
    virtual engine::MotionStreak* GetMotionStreak() = 0;
    // Where a freed doll flies to, on the screen.
    virtual engine::Point GetTargetPosition() const = 0;
    // The parent of a freed doll's falling shell. It does not move with the board.
    virtual engine::Node* getDollsNode() = 0;
    // The rules never call it.
    virtual engine::Node* GetExplosionsNode() = 0;

protected:
    ~BaseVezazezModeProtocol() = default;
};
