/*
 * Sets up, fills and advances a Box2D world that counts in metres, while sprites count in points.
 * AddCircle converts its radius itself, but AddFixture expects a shape already in metres. Tumble
 * sets a resting body moving, and StepLevelWorld carries it on.
 */
#include "Classes/board/Physics.h"

#include <box2d/box2d.h>

#include "Classes/foundation/shared/SharedConstants.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

// From 0 to 1.
float RandomShare() {
    return static_cast<float>(random::next()) / 2147483648.0f;
}

}  // namespace

SharedWorld CreateLevelWorld() {
    auto world = std::make_shared<b2World>(b2Vec2(0, -10));
    world->SetContinuousPhysics(true);
    world->SetAllowSleeping(false);
    return world;
}

void StepLevelWorld(b2World& world, float seconds) {
    constexpr float kLateTick = 1.0f / 30;
    constexpr float kLongestStep = 0.2f;
    constexpr double kSpeed = 6;
    constexpr int kVelocityIterations = 8;
    constexpr int kPositionIterations = 1;
    // A tick of 1/60 s gives a step of 0.1 s; a tick of 0.05 s gives 0.2 s, not 0.3 s.
    const float step = seconds > kLateTick ? kLongestStep : static_cast<float>(seconds * kSpeed);
    world.Step(step, kVelocityIterations, kPositionIterations);
}

float ToMetres(float points) {
    return points / SharedConstants::getInstance()->GetPTRatio();
}

b2Vec2 ToMetres(Point point) {
    return {ToMetres(point.x), ToMetres(point.y)};
}

void AddFixture(b2Body& body, const b2Shape& shape, const Material& material) {
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = material.density;
    fixture.friction = material.friction;
    fixture.restitution = material.restitution;
    fixture.filter.categoryBits = 0x0001;
    // Two fixtures touch only if each one's category is in the other's mask, and 0x0001 & 0x0010
    // is 0.
    fixture.filter.maskBits = 0x0010;
    body.CreateFixture(&fixture);
}

void AddCircle(b2Body& body, float radiusInPoints, const Material& material) {
    b2CircleShape circle;
    circle.m_radius = ToMetres(radiusInPoints);
    AddFixture(body, circle, material);
}

void Tumble(b2Body& body) {
    // Box2D ignores forces on a body that is not dynamic, so the type changes first.
    body.SetType(b2_dynamicBody);
    const float sideways = RandomShare() - 0.5f;
    const float upward = RandomShare() + 0.5f;
    body.ApplyForceToCenter({sideways, upward}, true);
}
