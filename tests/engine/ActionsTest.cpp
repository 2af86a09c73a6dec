/*
 * Checks how actions and timers advance with the ticks of the director: their order, their timing,
 * and what becomes of them when a node is stopped, removed or destroyed. Most tests run actions on
 * a node of a shown scene, let time pass with `tick` or `wait`, and read what the callbacks put
 * into `notes`. The easing curves are tested on their own, without a scene.
 */
#include <gmock/gmock.h>

#include "engine/actions/Actions.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class ActionsTest : public EngineTest {
protected:
    Node& added() {
        auto made = Node::create();
        scene.addChild(made);
        return *made;
    }
    Action note(int value) {
        return call([this, value] { notes.push_back(value); });
    }

    // The order of these members matters: `added` puts its node into `scene`, so `scene` has to be
    // initialised before `node`.
    Scene& scene = show();
    Node& node = added();
    std::vector<int> notes;
};

TEST_F(ActionsTest, AnActionCountsAsRunningFromItsStartUntilItsLastCallbackHasReturned) {
    // The count is read inside the callback, where the action must still be included, and again
    // after the tick, when it must be gone.
    node.run(call([&] { notes.push_back(node.actionCount()); }));
    EXPECT_EQ(node.actionCount(), 1);
    EXPECT_TRUE(notes.empty());
    tick();
    EXPECT_THAT(notes, ElementsAre(1));
    EXPECT_EQ(node.actionCount(), 0);
}

TEST_F(ActionsTest, NodesTickInTheOrderInWhichTheyGotActionsAndNewOnesWaitATick) {
    Node& later = added();
    later.setVisible(false);
    // `later` joined the scene second but gets its actions first, so it ticks first, hidden or
    // not. Its callback gives `node` an action before `node` has had its turn, and yet 5 must wait
    // for the next tick.
    later.run(sequence(note(1), call([&] { node.run(note(5)); })));
    node.run(note(3));
    later.run(note(2));
    node.run(note(4));
    tick();
    EXPECT_THAT(notes, ElementsAre(1, 2, 3, 4));
    tick();
    EXPECT_EQ(notes.back(), 5);
}

TEST_F(ActionsTest, ALongFrameFiresEveryCallOnceAndCarriesTheLeftoverTime) {
    // The negative delay takes no time and the three rounds take 0.3 s, so 0.5 s of the 0.8 s is
    // left for the last move: 10 + 0.5 * 100 = 60.
    node.run(sequence(delay(-1), note(1), repeat(sequence(delay(0.1f), note(2)), 3), moveTo(0, {10, 0}), note(3),
                      moveBy(1, {100, 0})));
    director().tick(0.8f);
    EXPECT_THAT(notes, ElementsAre(1, 2, 2, 2, 3));
    EXPECT_NEAR(node.x(), 60, 1e-3);
}

TEST_F(ActionsTest, EndsExactlyOnItsTargetOnTheTickThatItsTimeIsUp) {
    node.setPosition({0.1, 0.7});
    node.run(ease(together(moveTo(0.3f, {33.3, -7.7}), scaleTo(0.2f, 0.3f, -2), fadeTo(0.3f, 7)), Ease::BackOut));
    // 0.3 s is 18 ticks of 1/60 s, so after 17 the action must still run. The targets are compared
    // exactly, since an eased curve that overshoots could otherwise stop slightly off.
    tick(17);
    EXPECT_EQ(node.actionCount(), 1);
    tick();
    EXPECT_EQ(node.actionCount(), 0);
    EXPECT_EQ(node.position(), Point(33.3, -7.7));
    EXPECT_EQ(node.scaleY(), -2);
    EXPECT_EQ(node.opacity(), 7);
}

TEST_F(ActionsTest, OverlappingRecoilsLeaveTheNodeWhereItWas) {
    node.setPosition({120, 640});
    for (const Point push : {Point(9, 4), Point(-3, 11), Point(7, -7)}) {
        // A recoil lasts 0.25 s, or 15 ticks, and the next one starts after 4, so they overlap.
        // They cancel out only if `moveBy` adds its steps to the current position instead of
        // writing positions worked out at its start.
        node.run(sequence(moveBy(0.1f, push), moveBy(0.15f, -push)));
        tick(4);
    }
    wait(1);
    EXPECT_LT(node.position().distanceTo({120, 640}), 1e-3);
}

TEST_F(ActionsTest, ForeverKeepsItsBeatAndRestartsAtMostOnceATick) {
    // The round is far shorter than a tick; without the limit of one restart a tick, thousands of
    // notes would pile up.
    node.run(forever(sequence(delay(0.000005f), note(1))), 7);
    tick(3);
    EXPECT_EQ(notes.size(), 3u);

    node.stopAction(7);
    notes.clear();
    // 0.025 s is one and a half ticks. Carrying the leftover gives 10 / 0.025 = 400 notes, while
    // dropping it would stretch a round to two ticks and give 300.
    node.run(forever(sequence(delay(0.025f), note(1))));
    wait(10);
    EXPECT_EQ(notes.size(), 400u);
}

TEST_F(ActionsTest, RotateToTakesTheShortWayAndRotateByTheWholeAngle) {
    node.setRotation(350);
    node.run(sequence(rotateTo(1, 10), rotateBy(1, 1800)));
    wait(0.5f);
    // Halfway along the short way from 350 to 10 the node points at 0, which may be stored as 360;
    // the remainder accepts either. The long way would pass 180.
    EXPECT_NEAR(std::remainder(node.rotation(), 360.0f), 0, 1e-3);
    wait(1.5f);
    // 10 + 1800: `rotateTo` leaves the angle at 10 and not at 370, and `rotateBy` makes its five
    // full turns.
    EXPECT_EQ(node.rotation(), 1810);
}

TEST_F(ActionsTest, StoppingByTagStopsOnlyTheOldest) {
    node.run(note(1), 5);
    node.run(note(2), 5);
    node.stopAction(5);
    tick();
    EXPECT_THAT(notes, ElementsAre(2));
}

TEST_F(ActionsTest, ANodeOutsideTheSceneWaitsUnlessItWasCleanedUp) {
    // These references keep both nodes alive while they are out of the scene.
    const Ref<Node> kept = &node;
    const Ref<Node> cleaned = &added();
    for (const auto& each : {kept, cleaned}) {
        each->run(moveBy(1, {60, 0}));
        each->timers().once("note", 0.5f, [&](float) { notes.push_back(1); });
    }
    kept->removeFromParent(Cleanup::No);
    cleaned->removeFromParent();
    wait(2);
    // Two seconds outside the scene did not move the node. Once back, it needs the full second for
    // its 60 units, and its timer fires then.
    EXPECT_EQ(kept->x(), 0);

    scene.addChild(kept);
    scene.addChild(cleaned);
    wait(1);
    EXPECT_EQ(kept->x(), 60);
    EXPECT_EQ(cleaned->x(), 0);
    EXPECT_THAT(notes, ElementsAre(1));
}

TEST_F(ActionsTest, ACallbackMayDropItsOwnNodeAndTheSequenceStillFinishes) {
    const Weak<Node> handle(&node);
    // The scene held the node, so `removeSelf` lets go of it in mid-sequence. The next callback
    // must still get a living node, with no actions left, and note 9 is dropped. After the tick
    // `node` refers to nothing and must not be used.
    node.run(sequence(removeSelf(), callWith([&](Node& self) { notes.push_back(self.actionCount()); })));
    node.run(note(9));
    tick();
    EXPECT_THAT(notes, ElementsAre(0));
    EXPECT_FALSE(handle.lock());
}

TEST_F(ActionsTest, TimersOfOneNameAreOneAndEndWithTheirOwner) {
    auto timers = std::make_unique<Timers>();
    timers->every("beat", 1.0f / 60, [&](float) { notes.push_back(1); });
    timers->every("beat", 1.0f / 60, [&](float) { notes.push_back(2); });
    // The inner timer waits for the second tick and there destroys `timers` from within its own
    // callback. The beat has fired twice by then, and the remaining three ticks add nothing.
    timers->once("again", 0, [&](float) { timers->once("again", 0, [&](float) { timers.reset(); }); });
    tick(5);
    EXPECT_THAT(notes, ElementsAre(2, 2));
}

TEST(Easing, CurvesHaveTheirKnownValues) {
    // The values follow from the usual formulas: QuadOut at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and
    // CircOut at 0.4 is the root of 1 - 0.6 * 0.6, which is 0.8.
    const struct {
        Ease curve;
        float time, value;
    } cases[] = {{Ease::SineIn, 0.5f, 0.292893f},    {Ease::QuadOut, 0.25f, 0.4375f},
                 {Ease::CubicInOut, 0.75f, 0.9375f}, {Ease::ExpoIn, 0.5f, 0.03125f},
                 {Ease::CircOut, 0.4f, 0.8f},        {Ease::ElasticOut, 0.15f, 1.353553f},
                 {Ease::BackIn, 0.5f, -0.0876975f},  {Ease::BackOut, 0.5f, 1.0876975f},
                 {Ease::BounceOut, 0.5f, 0.765625f}, {Ease::BounceIn, 0.1f, 0.011875f}};
    for (const auto& [curve, time, value] : cases) EXPECT_NEAR(eased(curve, time), value, 1e-5) << int(curve);
}

}  // namespace
