/*
 * Builds a rope out of Box2D bodies: a static tie on each bubble and a chain of light segments
 * hinged between them. The constructor makes the ties first, because the chain starts at one and
 * closes on the other. Releasing an end stops its tie from following the bubble and makes it
 * dynamic, so that it moves with the chain. A ball hung on a tie is then carried by it.
 */
#include "Classes/board/attachments/BallRope.h"

#include <box2d/box2d.h>

#include <cstdlib>

#include "Classes/board/Ball.h"
#include "Classes/board/BoardProtocol.h"

using namespace engine;

namespace {

// In ball radii. A chain that is laid exactly in line with both its ends can never bend, and stays torn at a joint.
constexpr float kSidewaysStart = 0.1f;

// Each step between the cells gets two segments of one radius, so one ball width, after an odd
// number of steps is made even. From (2,1) to (3,3) there are 3 steps, counted as 4, which gives 8
// segments.
int SegmentCount(Cell from, Cell to) {
    const int steps = std::abs(from.row - to.row) + std::abs(from.col - to.col);
    return 2 * (steps + steps % 2);
}

Ref<TrackableSprite> CreateSegment(const SharedWorld& world, Point position, float radius) {
    auto segment = TrackableSprite::create("rope_texture.png");
    segment->setScale(0.75f * radius / segment->contentSize().width, radius / segment->contentSize().height);
    segment->setPosition(position);

    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.gravityScale = 0.004f;
    definition.linearDamping = 0.1f;
    definition.angularDamping = 0.8f;
    b2PolygonShape box;
    box.SetAsBox(ToMetres(radius / 4), ToMetres(radius / 2));
    AddFixture(segment->CreateBody(world, definition), box, {.density = 0.1f, .friction = 500, .restitution = 0.2f});
    // The definition gives no position, so this is what brings the body to the sprite's place.
    segment->SetUsePhysics(true);
    return segment;
}

// The places count from the centre of each sprite. The joint goes with either body.
void Hinge(b2World& world, TrackableSprite& first, Point onFirst, TrackableSprite& second, Point onSecond) {
    b2RevoluteJointDef joint;
    joint.bodyA = first.GetBody();
    joint.localAnchorA = ToMetres(onFirst);
    joint.bodyB = second.GetBody();
    joint.localAnchorB = ToMetres(onSecond);
    world.CreateJoint(&joint);
}

void Dismantle(TrackableSprite& sprite) {
    sprite.DestroyBody();
    sprite.removeFromParent();
}

}  // namespace

BallRope::BallRope(const SharedWorld& world, Ball* from, Ball* to, Node* ropeLayer, Node* tieLayer,
                   BoardProtocol* board)
    : m_board(board) {
    const float radius = from->GetSprite()->boundingBox().width / 2;
    m_ends = {TieTo(from, world, tieLayer, radius), TieTo(to, world, tieLayer, radius)};
    LayChain(SegmentCount(from->GetCell(), to->GetCell()), world, ropeLayer, radius);
}

BallRope::~BallRope() {
    for (TrackableSprite* segment : m_segments) Dismantle(*segment);
    for (End& end : m_ends) {
        if (end.dangling) end.tie->DeleteTrackerNode(end.dangling->GetSprite());
        Dismantle(*end.tie);
    }
}

BallRope::End BallRope::TieTo(Ball* ball, const SharedWorld& world, Node* tieLayer, float radius) {
    auto tie = TrackableSprite::create("tie_texture.png");
    tie->setScale(2 * radius / tie->contentSize().width);
    // A body is static unless its definition says otherwise, so the tie holds the chain up until
    // Release.
    b2BodyDef definition;
    definition.linearDamping = 0.5f;
    AddCircle(tie->CreateBody(world, definition), radius, {.density = 0.01f, .friction = 200});
    tie->SetUsePhysics(true);
    tieLayer->addChild(tie);
    // An exploding bubble leaves its tie in the scene, while a falling one takes it away unless
    // the end has been released first.
    m_board->addFollower(ball, tie, false, true);
    return {ball->GetUID(), tie};
}

// The chain is laid down from the first bubble; the joints pull it into place once the world steps.
void BallRope::LayChain(int segmentCount, const SharedWorld& world, Node* ropeLayer, float radius) {
    const Point upperEnd{0, radius / 2};
    TrackableSprite* previous = GetFromPhysics();
    Point onPrevious;
    // With a radius of 20 and the tie at (100, 200), the segments are centred at (102, 190), (104,
    // 170), (106, 150) and so on: each upper end is level with the lower end of the one before.
    Point place = previous->position() - upperEnd;
    for (int i = 0; i < segmentCount; ++i) {
        place.x += kSidewaysStart * radius;
        const auto& segment = m_segments.emplace_back(CreateSegment(world, place, radius));
        Hinge(*world, *previous, onPrevious, *segment, upperEnd);
        ropeLayer->addChild(segment);
        previous = segment;
        onPrevious = -upperEnd;
        place.y -= radius;
    }
    Hinge(*world, *previous, onPrevious, *GetToPhysics(), {});
}

BallRope::End& BallRope::EndOf(const Ball* ball) {
    // Any ball that is not the first is taken for the second, so callers must pass one that is
    // tied to this rope.
    return m_ends[ball->GetUID() == GetFrom() ? 0 : 1];
}

void BallRope::Release(End& end) {
    m_board->stopFollower(end.uid, end.tie);
    end.tie->GetBody()->SetType(b2_dynamicBody);
}

void BallRope::BallShouldFall(const Ball* ball) {
    Release(EndOf(ball));
    ++m_tension;
}

void BallRope::DestroyRope() {
    for (End& end : m_ends) Release(end);
    // Set rather than counted up, because one end may have been released already: from kHanging,
    // two increments would give 3.
    m_tension = kFree;
}

void BallRope::Dangle(Ball* ball) {
    End& end = EndOf(ball);
    end.dangling = ball;
    end.tie->AddTrackerNode(ball->GetSprite());
}

Ball* BallRope::GetDanglingBall(const TrackableSprite* tie) const {
    return m_ends[tie == GetFromPhysics() ? 0 : 1].dangling;
}
