/*
 * Builds small node trees in a running scene and checks where nodes are placed, in what order they
 * draw and how actions change them. Placement is read from boxes and coordinate conversions.
 * Drawing is judged by single pixels of a screenshot, which is why the sprites are plain coloured
 * squares. Actions advance only when a test calls tick or wait, so a check made halfway through an
 * action meets a predictable value.
 */
#include <gmock/gmock.h>

#include "engine/actions/Actions.h"
#include "engine/render/Offscreen.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/CharMapLabel.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};

// The pixel data holds four bytes a pixel, so the loop steps by four. The last byte is set to 255
// to make the square opaque, so that a pixel read from the screen is exactly the square's colour
// and mixes in nothing from behind.
Ref<Texture> filled(Rgb color, int width, int height) {
    Image image = Image::blank(width, height);
    for (std::size_t at = 0; at < image.pixels.size(); at += 4) {
        image.pixels[at] = color.r, image.pixels[at + 1] = color.g, image.pixels[at + 2] = color.b;
        image.pixels[at + 3] = 255;
    }
    return make<Texture>("filled", image);
}

class NodeTest : public EngineTest {
protected:
    // Runs while the fixture is built, so a scene is already showing when the test body starts.
    // This is a plain reference and does not keep the scene alive: do not use it after the test
    // has called show() again.
    Scene& scene = show();
};

TEST_F(NodeTest, EachKindHasItsOwnAnchorAndLayersPivotOnItWithoutMovingTheirCorner) {
    const std::pair<Ref<Node>, Point> kinds[] = {
        {Sprite::create(), kAnchorCentre},
        {Label::create("a", "fonts/body.ttf", 20), kAnchorCentre},
        {MenuItem::create(nullptr, nullptr, nullptr), kAnchorCentre},
        {Node::create(), kAnchorBottomLeft},
        {CharMapLabel::create("1", "digits.png", 10, 10), kAnchorBottomLeft},
    };
    for (const auto& [node, anchor] : kinds) EXPECT_EQ(node->anchor(), anchor) << typeid(*node).name();
    // Only the anchors matter here, so whatever errors creating these nodes reported are taken and
    // dropped.
    takeErrors();

    for (const Ref<Layer>& layer : {make<Layer>(), Ref<Layer>(ColorLayer::create({0, 0, 0, 255}))}) {
        EXPECT_EQ(layer->contentSize(), windowSize());
        layer->setPosition({10, 20});
        EXPECT_EQ(layer->boundingBox().origin(), Point(10, 20)) << "the anchor does not move it";
        // Half the size about the middle: in a window of 720 by 1280 the box becomes 360 by 640
        // with its centre still at (370, 660), so its corner moves to (190, 340).
        layer->setScale(0.5f);
        EXPECT_EQ(layer->boundingBox().centre(), windowSize().centre() + Point(10, 20)) << "but it pivots on it";
    }
}

TEST_F(NodeTest, ShearAndAnAnchorOutsideTheBoxPlaceTheContentAsTheMathSays) {
    auto node = Node::create();
    node->setContentSize({10, 10});
    // The anchor point lies at size times anchor, here (20, -10), and that local point is what
    // lands on the position. With a size of 40 it becomes (80, -40).
    node->setAnchor({2, -1});
    node->setPosition({100, 100});
    EXPECT_EQ(node->localToWindow({20, -10}), Point(100, 100));
    node->setContentSize({40, 40});
    EXPECT_EQ(node->localToWindow({80, -40}), Point(100, 100)) << "the anchor is a share of the size";

    // With the anchor back at the corner, local (0, 0) sits on (100, 100) and the two axes can be
    // checked from there.
    node->setAnchor({});
    node->setRotationXY(0, 90);
    // Only the x axis turns, a quarter clockwise: (1, 0) points down, and (0, 1) still up.
    EXPECT_LT(node->localToWindow({10, 0}).distanceTo({100, 90}), 1e-3);
    EXPECT_LT(node->localToWindow({0, 10}).distanceTo({100, 110}), 1e-3);
}

TEST_F(NodeTest, ChildrenDrawByZThenByAddingAndBehindTheParentWhenNegative) {
    const auto red = Sprite::fromTexture(filled(kRed, 40, 40));
    red->setPosition({100, 100});
    scene.addChild(red);
    // As a child it counts from the red square's corner at (80, 80), so it covers 40 to 120 both
    // ways. The red one covers 80 to 120: (100, 100) lies in both, (75, 75) only in the blue one.
    const auto behind = Sprite::fromTexture(filled(kBlue, 80, 80));
    red->addChild(behind, -1);
    const auto later = Sprite::fromTexture(filled(kBlue, 10, 10));
    const auto earlier = Sprite::fromTexture(filled(kRed, 10, 10));
    // The higher z is added first, so the order of adding and the order of z disagree, and the
    // last check can tell which one decides.
    for (const auto& [sprite, zOrder] : {std::pair(later, 1), std::pair(earlier, 0)}) {
        sprite->setPosition({300, 300});
        scene.addChild(sprite, zOrder);
    }
    const auto sameZ = Sprite::fromTexture(filled(kRed, 10, 10));
    sameZ->setPosition({300, 300});
    scene.addChild(sameZ, 1);

    const Image screen = screenshot();
    EXPECT_EQ(colorAt(screen, 100, 100), kRed) << "a negative z draws behind the parent";
    EXPECT_EQ(colorAt(screen, 75, 75), kBlue);
    EXPECT_EQ(colorAt(screen, 300, 300), kRed) << "an equal z draws in the order of adding";
    sameZ->removeFromParent();
    EXPECT_EQ(colorAt(screenshot(), 300, 300), kBlue) << "a higher z draws later";
}

TEST_F(NodeTest, OpacityCascadesOnlyWhereSwitchedOn) {
    const auto parent = Sprite::fromTexture(filled(kBlue, 20, 20));
    parent->setPosition({100, 100});
    parent->setOpacity(0);
    scene.addChild(parent);
    const auto child = Sprite::fromTexture(filled(kRed, 20, 20));
    // Counted from the parent's corner at (90, 90), this puts the child's centre at (140, 100),
    // well clear of the parent's own square.
    child->setPosition({50, 10});
    parent->addChild(child);
    EXPECT_EQ(colorAt(screenshot(), 140, 100), kRed);
    parent->setCascadesOpacity(true);
    EXPECT_EQ(colorAt(screenshot(), 140, 100), kBlack);

    EXPECT_EQ(ColorLayer::create({1, 2, 3, 77})->opacity(), 77) << "a colour layer's alpha is its opacity";
}

TEST_F(NodeTest, ANewFrameResetsTheSizeButNotTheScaleAndALabelFollowsItsText) {
    const auto sprite = Sprite::fromTexture(filled(kRed, 20, 30));
    sprite->setScale(-2, 3);
    sprite->setContentSize({5, 5});
    // The new frame's 8 by 6 replaces the 5 by 5 set by hand. The kept scale of -2 and 3 then
    // gives a box of 16 by 18: a mirrored sprite still has a positive size.
    sprite->setFrame(make<SpriteFrame>(filled(kBlue, 8, 6)));
    EXPECT_EQ(sprite->contentSize(), Size(8, 6));
    EXPECT_EQ(sprite->scaleX(), -2);
    EXPECT_EQ(sprite->boundingBox().size(), Size(16, 18));

    const auto label = Label::create("a", "fonts/body.ttf", 20);
    const float narrow = label->contentSize().width;
    label->setText("a longer text");
    EXPECT_GT(label->contentSize().width, 3 * narrow);
}

TEST_F(NodeTest, FadesRunBetweenFixedEndsOrFromTheValueThatTheyFind) {
    auto node = Node::create();
    scene.addChild(node);
    node->setOpacity(100);
    // Starts from 0 and not from the 100 it finds: one tick, a sixtieth of a second, brings it to
    // about 255 / 60, or 4. Starting from 100 would fail the check below.
    node->run(fadeIn(1));
    tick();
    EXPECT_LT(node->opacity(), 10);
    wait(1);
    EXPECT_EQ(node->opacity(), 255);

    node->setOpacity(100);
    node->run(fadeOut(1));
    tick();
    EXPECT_GT(node->opacity(), 245);

    wait(1);
    node->setOpacity(100);
    // Unlike the two fades above, this one starts from the present value: halfway from 100 to 200
    // is 150.
    node->run(fadeTo(1, 200));
    wait(0.5f);
    EXPECT_NEAR(node->opacity(), 150, 2);
}

TEST_F(NodeTest, TheLaterActionWinsExceptForMovesWhichAddUp) {
    auto node = Node::create();
    scene.addChild(node);
    // Halfway, the later scale alone gives 1 + (2 - 1) / 2 = 1.5, the earlier one would give 2.
    // The moves add their distances from the start, (100, 0), (0, 50) and (0, 100), which makes
    // (100, 150).
    node->run(scaleTo(1, 3));
    node->run(scaleTo(1, 2));
    node->run(moveTo(1, {100, 0}));
    node->run(moveBy(1, {0, 50}));
    node->run(moveTo(1, {0, 100}));
    wait(0.5f);
    EXPECT_NEAR(node->scale(), 1.5f, 0.02f);
    wait(1);
    EXPECT_EQ(node->scale(), 2);
    EXPECT_LT(node->position().distanceTo({100, 150}), 1e-3);
}

TEST_F(NodeTest, ActionsGoThroughTheSettersThatASubclassOverrides) {
    struct Watched : Node {
        void setPosition(Point position) override { Node::setPosition(position), ++moves; }
        void setScaleX(float scale) override { Node::setScaleX(scale), ++scales; }
        void setRotation(float degrees) override { Node::setRotation(degrees), ++turns; }
        void setOpacity(int opacity) override { Node::setOpacity(opacity), ++fades; }
        int moves = 0, scales = 0, turns = 0, fades = 0;
    };
    const auto node = make<Watched>();
    scene.addChild(node);
    node->run(
        together(moveBy(0.1f, {10, 0}), moveTo(0.1f, {5, 5}), scaleTo(0.1f, 2), rotateBy(0.1f, 30), fadeOut(0.1f)));
    wait(0.5f);
    // A tenth of a second is six ticks, so each setter must have been called on every one of them,
    // not just at the end.
    EXPECT_GE(std::min({node->moves, node->scales, node->turns, node->fades}), 6);
}

TEST_F(NodeTest, EasingsWithARateArePowersOfTime) {
    auto node = Node::create();
    scene.addChild(node);
    // At half time with a rate of 4, easing in gives 0.5 to the power 4, or 0.0625, and easing out
    // gives 0.5 to the power 1/4, or 0.840896.
    const std::pair<Action (*)(Action, float), float> cases[] = {{easeIn, 0.0625f}, {easeOut, 0.840896f}};
    for (const auto& [easing, expected] : cases) {
        node->setX(0);
        node->run(easing(moveTo(1, {1000, 0}), 4));
        wait(0.5f);
        EXPECT_NEAR(node->x(), 1000 * expected, 1);
        // Lets the move end before the next case, since moves that overlap add up.
        wait(1);
    }
}

TEST_F(NodeTest, FollowCopiesThePositionEveryTickAndDestroyingASceneEndsItsCallbacks) {
    auto leader = Node::create();
    auto follower = Node::create();
    scene.addChild(leader);
    scene.addChild(follower);
    // The leader got its action first, so it moves before the follower looks.
    leader->run(moveBy(1, {100, 40}));
    follower->run(follow(leader));
    for (int i = 0; i < 3; ++i) {
        tick();
        EXPECT_EQ(follower->position(), leader->position());
    }

    int calls = 0;
    auto doomed = Node::create();
    doomed->run(sequence(delay(1), call([&] { ++calls; })));
    doomed->timers().once("late", 1, [&](float) { ++calls; });
    const Weak<Node> handle(doomed.get());
    // Hands over the test's only reference, so the scene alone keeps the node alive. The next
    // show() replaces that scene, and the wait of two seconds outlasts both callbacks, which were
    // due after one.
    show(std::exchange(doomed, nullptr));
    show();
    wait(2);
    EXPECT_FALSE(handle.lock());
    EXPECT_EQ(calls, 0);
}

}  // namespace
