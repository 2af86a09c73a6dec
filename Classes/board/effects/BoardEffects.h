#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
class Sprite;
}  // namespace engine

class Ball;

// The rules' decoration. Nothing here changes the game, and whatever is added to the scene removes itself.

// One leg of a shot's flight, at the speed of a shot.
engine::Action FlightLeg(engine::Point from, engine::Point to);
// Shrinks into a black hole.
engine::Action SwallowedBy(const Ball& blackHole);

// The ribbon of an iced bubble spins off.
void ShowRibbonComingOff(const Ball& ball);
// One of the ball's layers, as it looks now, bursts into shards in `boardNode`.
void ShowShatter(const Ball& ball, const engine::Sprite& layer, int piecesX, int piecesY, engine::Node& boardNode);
// A swirl of fire where the ball is, in its view. It burns until it is removed or given a duration.
engine::ParticleSystem& AddFireSwirl(const Ball& ball, engine::Rgb startColor, engine::Rgb endColor);
// Where the cotton-candy bomb lands: a white-hot flash, and sugar sparks flung out over what it blasts.
void ShowCottonBlast(const Ball& ball);

// The figure in an avatar or gift bubble spreads out and floats down with the ball.
void ShowAvatarFalling(const Ball& ball);
// A freed doll swells, shakes itself, hops and flies to the goal display. Places are on the screen.
void ShowDollFlying(const char* teddy, engine::Point from, float hop, engine::Point goal, engine::Node& screen);
// What it leaves behind floats off the bottom of the screen.
void ShowDollShellFalling(const char* teddy, engine::Point from, engine::Node& parent);

// A boost's picture shrinks onto the boost ball.
void ShowArmingFlash(const Ball& boostBall);
// A soap bubble swells and drifts to `to`, where it bursts after `onArrival`.
void ShowSoapShot(engine::Point from, engine::Point to, engine::Node& screen, std::function<void()> onArrival);
