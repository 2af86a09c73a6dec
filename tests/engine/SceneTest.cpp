/*
 * Checks how nodes, scenes and the director work together: coordinates, lifetimes, transitions,
 * the scene stack, the routing of touches and keys, and sprites bound to physics bodies. Most
 * input tests use layers that write each event into a list belonging to the test, and compare the
 * whole list, so a missing, extra or misplaced event fails alike. Lifetimes are watched through
 * weak handles, which do not keep their object alive.
 */
#include <box2d/box2d.h>
#include <gmock/gmock.h>

#include "engine/actions/Actions.h"
#include "engine/scene/BodySprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Transition.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

using Events = std::vector<std::string>;
using SceneTest = EngineTest;

// Writes down what happens to it.
struct Witness : Layer {
    // Listens to touches and keys from the start. A test that wants a silent one switches it off
    // again.
    Witness(std::string who, Events& list) : name(std::move(who)), events(list) {
        setTouchesEnabled(true);
        setKeysEnabled(true);
    }
    void note(const char* what) { events.push_back(name + " " + what); }

    void onEnter() override { Layer::onEnter(), note("enter"); }
    void onEnterFinished() override { Layer::onEnterFinished(), note("arrived"); }
    void onExit() override { Layer::onExit(), note("exit"); }
    void onTouchesBegan(const Touch&) override { note("down"); }
    void onTouchesEnded(const Touch&) override { note("up"); }
    // The note comes before the handler, which may take this very layer out of the scene: the list
    // then shows the key ahead of the exits it caused.
    void onKeyReleased(Key) override { note("key"), onKey(); }
    // Claims only touches that fall on it, in the way the test has chosen through `claim`.
    TouchClaim claimTouch(const Touch& touch) override { return covers(touch.position) ? claim : TouchClaim::None; }
    void touchEnded(const Touch&) override { note("clicked"); }
    void touchCancelled(const Touch&) override { note("cancelled"); }

    std::string name;
    // Belongs to the test body and must outlive this layer, since leaving the scene still writes
    // "exit". Tests that end with a witness in the running scene therefore shut the director down
    // while the list exists.
    Events& events;
    TouchClaim claim = TouchClaim::Swallow;
    // Does nothing by default, because calling an empty std::function would throw.
    std::function<void()> onKey = [] {};
};

// Covers 0 to 100 both ways from its parent's corner. It hears touches only by claiming them, so
// the list shows "clicked" or "cancelled" for it, never "down" or "up".
Ref<Witness> button(const char* name, Events& events, Node& parent, int zOrder = 0) {
    auto made = make<Witness>(name, events);
    made->setContentSize({100, 100});
    made->setTouchesEnabled(false);
    made->setClaimsTouches(true);
    parent.addChild(made, zOrder);
    return made;
}

TEST_F(SceneTest, AChildCountsFromItsParentsCornerAndRotationIsClockwise) {
    auto parent = Node::create();
    parent->setContentSize({100, 40});
    parent->setAnchor(kAnchorCentre);
    parent->setPosition({200, 300});
    parent->setScale(2, -1);
    parent->setRotation(90);
    // The point is (50, 0) from the anchor at (50, 20). Scaling makes that (100, 0), and a quarter
    // turn clockwise (0, -100), which from (200, 300) is (200, 200). The next line goes the other
    // way, through the mirrored y.
    EXPECT_LT(parent->localToWindow({100, 20}).distanceTo({200, 200}), 1e-3);
    EXPECT_LT(parent->windowToLocal({180, 300}).distanceTo({50, 40}), 1e-3);
    EXPECT_NEAR(parent->boundingBox().height, 200, 1e-3);

    auto layer = make<Layer>();
    layer->setScale(0.5f);
    EXPECT_EQ(layer->boundingBox(), Rect(180, 320, 360, 640));
    // A scale of zero cannot be undone to find the local point, so even the pivot counts as not
    // covered.
    layer->setScale(0);
    EXPECT_FALSE(layer->covers({360, 640}));
}

TEST_F(SceneTest, AnObjectLivesToTheEndOfTheTickButAWeakHandleLetsGoAtOnce) {
    struct Counted : Object {
        ~Counted() override { ++*destroyed; }
        int* destroyed;
    };
    int destroyed = 0;
    // Only a plain pointer is kept, so nobody owns the object after this line. It stays valid
    // until the tick ends, which is what makes the next lines legal.
    Counted* dropped = make<Counted>();
    Counted* revived = make<Counted>();
    dropped->destroyed = revived->destroyed = &destroyed;
    EXPECT_FALSE(Weak(dropped).lock());
    // Owning it again before the tick ends saves it, so that tick destroys only the other one.
    Ref<Counted> owner = revived;
    tick();
    EXPECT_EQ(destroyed, 1);
    owner = nullptr;
    tick();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(SceneTest, DuringATransitionBothScenesLiveAndNoInputArrives) {
    Events events;
    const Weak<Scene> old(&show(make<Witness>("old", events)));
    events.clear();
    const auto next = Scene::create(make<Witness>("new", events));
    const auto transition = make<Transition>(0.3f, next);
    // This transition goes on past its 0.3 seconds until finish() is called. The call comes from
    // an action of the incoming scene, so that scene's time must already be running.
    next->run(sequence(delay(2), call([&] { transition->finish(); })));
    director().replaceScene(transition);
    wait(1);
    tap({10, 10});
    press(Key::Back);
    EXPECT_EQ(director().runningScene(), transition);
    EXPECT_TRUE(old.lock());
    // The tap and the key left no trace, and "arrived" is still to come: it follows only after the
    // old scene has left.
    EXPECT_THAT(events, ElementsAre("new enter"));

    wait(1);
    EXPECT_EQ(director().runningScene(), next);
    EXPECT_FALSE(old.lock());
    EXPECT_THAT(events, ElementsAre("new enter", "old exit", "new arrived"));
    director().shutDown();
}

TEST_F(SceneTest, ATransitionThatIsReplacedMidwayTakesItsScenesAlong) {
    const Weak<Scene> first(&show());
    auto second = Scene::create();
    director().replaceScene(fadeTransition(0.3f, second));
    // Gives up the test's own reference, so that only the transition keeps the second scene alive.
    const Weak<Scene> skipped(std::exchange(second, nullptr));
    // Five ticks are less than a tenth of a second, so the 0.3 second fade is still under way when
    // it is replaced.
    tick(5);
    const auto third = Scene::create();
    director().replaceScene(fadeTransition(1, third));
    wait(2);
    EXPECT_EQ(director().runningScene(), third);
    EXPECT_TRUE(third->isVisible());
    EXPECT_FALSE(first.lock() || skipped.lock());
}

TEST_F(SceneTest, APushedOverSceneIsPausedAndGoesOnWhereItWas) {
    auto node = Node::create();
    Scene& below = show(node);
    director().pushScene(slideFromBelowTransition(0, Scene::create()));
    EXPECT_EQ(director().runningScene(), &below);
    // The push takes effect later than the call, so the action starts in a scene about to be
    // paused. At 60 a second it moves 1 a tick, so less than 3 after three seconds means it stood
    // still.
    node->run(moveBy(1, {60, 0}));
    wait(3);
    EXPECT_LT(node->x(), 3);
    director().popScene();
    wait(1);
    EXPECT_EQ(node->x(), 60);
    EXPECT_EQ(below.position(), Point());
}

TEST_F(SceneTest, TheTopmostShownClaimantSwallowsATouchAndLayersGetTheRest) {
    Events events;
    const auto layer = make<Witness>("layer", events);
    // All three cover (50, 50) and differ only in z, so the list shows how far down a touch
    // travels.
    const auto top = button("top", events, *layer, 2);
    const auto middle = button("middle", events, *layer, 1);
    button("bottom", events, *layer);
    show(layer);
    const auto tapped = [&](Point at) {
        events.clear();
        tap(at);
        return events;
    };

    // Fully transparent still counts as shown and takes the touch. Only hiding it, as below, lets
    // the touch through.
    top->setOpacity(0);
    EXPECT_THAT(tapped({50, 50}), ElementsAre("top clicked"));
    EXPECT_THAT(tapped({500, 50}), ElementsAre("layer down", "layer up"));
    top->setVisible(false);
    middle->claim = TouchClaim::ShareWithLayers;
    EXPECT_THAT(tapped({50, 50}), ElementsAre("layer down", "middle clicked", "layer up"));
    // Shared in this way, the touch goes on to the next claimant. The bottom one swallows it, so
    // the layer hears nothing.
    middle->claim = TouchClaim::Share;
    EXPECT_THAT(tapped({50, 50}), ElementsAre("middle clicked", "bottom clicked"));
    layer->setClipsChildren(true);
    layer->setContentSize({20, 20});
    // Clipped to 20 by 20, the layer hides its buttons at this point from touches, yet it still
    // hears the touch itself, since a layer listens everywhere.
    EXPECT_THAT(tapped({50, 50}), ElementsAre("layer down", "layer up"));
    director().shutDown();
}

TEST_F(SceneTest, ATouchIsCancelledWhenItsNodeLeavesOrInputGoesOff) {
    Events events;
    const auto pressed = button("button", events, show());
    events.clear();
    touch(TouchPhase::Began, {50, 50});
    // Switching input off cancels the touch at once. Switching it on again does not bring the
    // touch back, so the "ended" that follows reaches nobody.
    director().input().setEnabled(false);
    director().input().setEnabled(true);
    touch(TouchPhase::Ended, {50, 50});
    touch(TouchPhase::Began, {50, 50});
    pressed->removeFromParent();
    touch(TouchPhase::Ended, {50, 50});
    EXPECT_THAT(events, ElementsAre("button cancelled", "button exit", "button cancelled"));
}

TEST_F(SceneTest, ATouchDoesNotKeepANodeThatLeftWithItsOwner) {
    // Like a popup's close button, whose handler points to the popup.
    Events events;
    auto popup = make<Witness>("popup", events);
    // Held weakly, so that the popup is the button's only owner.
    const Weak<Witness> pressed = button("button", events, *popup);
    show(popup);
    touch(TouchPhase::Began, {50, 50});
    popup->removeFromParent();
    popup = nullptr;
    tick();
    EXPECT_FALSE(pressed.lock()) << "the touch kept the button alive after its popup had gone";
    events.clear();
    touch(TouchPhase::Ended, {50, 50});
    EXPECT_THAT(events, ElementsAre());
}

TEST_F(SceneTest, AKeyGoesToThoseWhoListenedWhenItWasPressed) {
    Events events;
    const auto parent = make<Witness>("parent", events);
    const auto popup = make<Witness>("popup", events);
    parent->addChild(popup);
    parent->setKeysEnabled(false);
    // Runs in the middle of the first press. The parent starts to listen then, but hears only the
    // second press, and after its child.
    popup->onKey = [&] { parent->setKeysEnabled(true); };
    show(parent);
    events.clear();
    press(Key::Back);
    press(Key::Back);
    EXPECT_THAT(events, ElementsAre("popup key", "popup key", "parent key"));
    director().shutDown();
}

TEST_F(SceneTest, AHandlerMayDropItsOwnLayerAndOthersInTheMiddleOfADispatch) {
    Events events;
    Scene& scene = show();
    std::vector<Weak<Witness>> layers;
    for (const char* name : {"first", "second", "third"}) {
        auto layer = make<Witness>(name, events);
        // The scene becomes the only owner. Keys go to the layer added last first, so "third"
        // hears the key, "second" drops all three, and "first" is gone before its turn.
        scene.addChild(layer);
        layers.emplace_back(layer);
    }
    const auto dropAll = [&] {
        for (const auto& layer : layers) {
            if (const auto alive = layer.lock()) alive->removeFromParent();
        }
    };
    layers[1].lock()->onKey = dropAll;
    events.clear();
    press(Key::Back);
    EXPECT_THAT(events, ElementsAre("third key", "second key", "first exit", "second exit", "third exit"));
    EXPECT_FALSE(layers[0].lock() || layers[1].lock() || layers[2].lock());
}

TEST_F(SceneTest, AHiddenBodySpriteStillFollowsItsBodyAndOutlivesTheWorldOnceUnbound) {
    struct Tracked : BodySprite {
        void onBodyPosition(Point position) override { seen = position; }
        Point seen;
    };
    auto world = std::make_unique<b2World>(b2Vec2(0, 0));
    const b2BodyDef definition;
    const auto sprite = make<Tracked>();
    sprite->setVisible(false);
    // The body's position is multiplied by 32, so (2, 3) becomes (64, 96).
    sprite->bind(world->CreateBody(&definition), 32);
    show(sprite);
    sprite->body()->SetTransform({2, 3}, 0);
    tick();
    EXPECT_EQ(sprite->seen, Point(64, 96));

    // Destroying the world destroys its bodies, so the sprite must let go first, or the next tick
    // would read a body that no longer exists.
    sprite->unbind();
    world.reset();
    tick();
    EXPECT_EQ(sprite->position(), Point(64, 96));
}

}  // namespace
