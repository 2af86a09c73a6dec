/*
 * Checks that the teddy, the cannon and the boost cannons are painted wholly inside the window, at
 * seven window shapes from square to very tall. Nodes are found by the movement they play or the
 * picture they show, and their painted boxes are turned into window coordinates and compared with
 * the window. Figures are measured over several movements at once, without waiting for each to
 * play. A last test compares a figure's painted box with the pixels it really draws, since the
 * other checks rest on it.
 */
#include "engine/armature/Armature.h"
#include "engine/render/Image.h"
#include "engine/scene/Capture.h"
#include "tests/level_screen/LevelScreenTest.h"

using namespace engine;
using namespace testing;

namespace {

using enum BoostTypes;

Rect windowBox() {
    return {{}, windowSize()};
}

// Edges that touch count as inside. The slack widens the outer box by that much on each side.
bool holds(const Rect& outer, const Rect& inner, float slack = 0) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.right() <= outer.right() + slack &&
           inner.top() <= outer.top() + slack;
}

bool inWindow(const Rect& box) {
    return holds(windowBox(), box);
}

// What a node paints, in the window.
Rect painted(const Sprite& sprite) {
    // Takes the painted part of the frame, so clear borders may reach past the window's edge.
    return sprite.toWindow().apply(sprite.frame()->painted());
}

// The union of the boxes of all the given movements. The box is in the coordinates of the figure's
// parent, so the figure must have one.
Rect painted(const Armature& figure, std::initializer_list<std::string_view> movements) {
    std::optional<Rect> all;
    for (std::string_view movement : movements) {
        const Rect box = figure.parent()->toWindow().apply(figure.paintedBox(movement));
        // The first box is united with itself. Starting from an empty Rect would stretch the
        // result to the window's origin.
        all = all.value_or(box).united(box);
    }
    return all.value_or(Rect{});
}

class StandTest : public LevelScreenTest {
protected:
    using LevelScreenTest::LevelScreenTest;

    static Armature* shownFigure(std::string_view movement) {
        const auto found = find<Armature>(
            [&](Armature& figure) { return figure.isShown() && figure.animation().currentMovement() == movement; });
        return found.empty() ? nullptr : found.front();
    }
    static std::vector<Sprite*> shownSprites(std::initializer_list<std::string_view> pictures) {
        return find<Sprite>([&](Sprite& sprite) {
            return sprite.isShown() && sprite.frame() &&
                   std::ranges::find(pictures, sprite.frame()->name()) != pictures.end();
        });
    }
};

// From a square to the tallest, with the usual shapes among them.
class EachShapeTest : public StandTest, public WithParamInterface<Size> {
protected:
    // The size has to reach the base constructor, which lays the level out for it.
    EachShapeTest() : StandTest(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Shapes, EachShapeTest,
                         Values(Size(240, 240), Size(4096, 4096), Size(768, 1024), Size(600, 960), Size(720, 1280),
                                Size(1080, 1920), Size(240, 4096)),
                         [](const auto& info) {
                             // The casts matter: a float would be written as 768.000000, and a
                             // test name may not contain a dot.
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

// Each boost cannon is looked at once it has settled, through all that it does on the stand.
TEST_P(EachShapeTest, EverythingOnTheStandIsDrawnWhole) {
    // Stocked before the level starts, so that each boost can be armed below.
    for (const BoostTypes kind : {Fireball, Bomb, Sniper}) Boost::AddToStock(kind, 1);
    start();
    const Armature* teddy = shownFigure("Living");
    ASSERT_NE(teddy, nullptr);
    EXPECT_TRUE(inWindow(painted(*teddy, {"Living", "TurningCanon", "Laughing", "Waving"})));
    const auto cannon = shownSprites({"cannon_reg.png", "cannon_front.png"});
    // The number is checked first, because the loop would pass if no sprite were found.
    EXPECT_EQ(cannon.size(), 2u);
    for (const Sprite* part : cannon) EXPECT_TRUE(inWindow(painted(*part))) << part->frame()->name();

    const auto armed = [&](BoostTypes kind) {
        tap(screen()->GetBoostButton(kind));
        rest();
    };
    // Each boost is put away before the next, so that one cannon at a time is on the stand.
    const auto disarmed = [&] {
        tap(screen()->GetCancelButton());
        rest();
    };

    armed(Fireball);
    const Armature* dragon = shownFigure("dragonFlying");
    ASSERT_NE(dragon, nullptr);
    // Only the flying is playing now, and the shooting is measured without firing.
    EXPECT_TRUE(inWindow(painted(*dragon, {"dragonFlying", "dragonShoot"})));
    disarmed();

    armed(Bomb);
    const auto pot = shownSprites({"CottonCannon_back.png", "CottonCannon_front.png", "bomb.png"});
    EXPECT_EQ(pot.size(), 3u);
    for (const Sprite* part : pot) EXPECT_TRUE(inWindow(painted(*part))) << part->frame()->name();
    disarmed();

    armed(Sniper);
    const auto sniper = shownSprites({"sniper_cannon.png"});
    ASSERT_EQ(sniper.size(), 1u);
    EXPECT_TRUE(inWindow(painted(*sniper.front())));
}

// The boxes above are only as honest as this: nothing that the dragon draws lies outside the box of its paint, which
// leaves out the clear borders of its images.
TEST_F(StandTest, AFiguresPaintedBoxHoldsAllThatItDrawsAndNoMoreThanItsImages) {
    Boost::AddToStock(Fireball, 1);
    start();
    tap(screen()->GetBoostButton(Fireball));
    rest();
    Armature* dragon = shownFigure("dragonFlying");
    ASSERT_NE(dragon, nullptr);
    // In the centre the window's edges cannot cut off what the dragon draws, which would make the
    // drawn box too small.
    dragon->setPosition(windowSize().centre());
    dragon->animation().play("dragonShoot");
    // Captures the figure hidden and shown, and boxes the pixels that differ.
    const auto drawnBox = [](Node& figure) {
        figure.setVisible(false);
        const Image empty = capture(figure);
        figure.setVisible(true);
        const Image drawn = capture(figure);
        // The limits start inside out, so the first differing pixel sets all four. If none
        // differs, the width comes out as minus the image's width, and the check for a width above
        // 0 catches it.
        int left = drawn.width, right = -1, bottom = drawn.height, top = -1;
        for (int y = 0; y < drawn.height; ++y) {
            for (int x = 0; x < drawn.width; ++x) {
                if (::colorAt(drawn, x, y) == ::colorAt(empty, x, y)) continue;
                left = std::min(left, x), right = std::max(right, x);
                bottom = std::min(bottom, y), top = std::max(top, y);
            }
        }
        // Both end pixels belong to the box: from 10 to 12 is 12 + 1 - 10 = 3 wide.
        return Rect(left, bottom, right + 1 - left, top + 1 - bottom);
    };
    for (int step = 0; step < 6; ++step) {
        const Rect drawn = drawnBox(*dragon);
        // Taken in the same tick as the captures, so both boxes belong to the same pose.
        const Rect paint = dragon->paintedBox();
        SCOPED_TRACE(step);
        ASSERT_GT(drawn.width, 0);
        // A pixel that an edge only grazes takes some of its colour.
        EXPECT_TRUE(holds(paint, drawn, 1));
        // The painted box must be over 5% lower than the box of the whole images, or the clear
        // borders would still be counted.
        EXPECT_LT(paint.height, dragon->boundingBox().height * 0.95f);
        tick(10);
    }
}

}  // namespace
