/*
 * Builds small figures from armature text, shows them in the test engine and checks their boxes,
 * pixels and events. The fixture's constructor fills a temporary folder with a white picture, a
 * sheet and the file of "Arm"; further armatures are added as text or files by the tests that need
 * them. Figures come from Armature::create by name, so a record has to be registered first. Ticks
 * then drive the movements, and boxes are compared with a small tolerance.
 */
#include "engine/armature/Armature.h"

#include <algorithm>
#include <fstream>

#include "engine/armature/ArmatureRegistry.h"
#include "engine/core/Files.h"
#include "engine/render/FrameCache.h"
#include "tests/engine/armature/Parsed.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// A white arm of 40 x 20 that turns about the middle of its left edge, 100 to the right of the figure's origin.
constexpr const char* kArmFile = R"(armature "Arm"; sheet "arm.plist"
    image "part" size=40,20 pivot=0,0.5
    bone "arm" at=100,0; display "part.png"
    movement "raise"; track "arm": 0; 9 turn=-90deg tint=255,0,0)";

class ArmatureTest : public EngineTest {
protected:
    ArmatureTest() {
        // The names used from here on are relative to this folder, so the root has to be set
        // before addFile looks for one.
        files::setRoot(m_folder.path());
        Image white = Image::blank(40, 20);
        std::ranges::fill(white.pixels, 255);
        white.savePng(m_folder.path() / "white.png");
        write("arm.plist", "image white.png\nframe 0 0 40 20 0 0 40 20 part.png\n");
        write("Arm.ExportJson", kArmFile);
        armatures().addFile("Arm.ExportJson");
    }

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call reads it.
    void write(const char* name, const char* text) { std::ofstream(m_folder.path() / name) << text; }

    static void expectNear(const Rect& actual, const Rect& expected) {
        EXPECT_LT(actual.origin().distanceTo(expected.origin()), 0.01f) << actual.x << ", " << actual.y;
        EXPECT_NEAR(actual.width, expected.width, 0.01f);
        EXPECT_NEAR(actual.height, expected.height, 0.01f);
    }

    TempFolder m_folder;
};

}  // namespace

TEST_F(ArmatureTest, StandsWithItsOriginAtItsPositionAndItsBoundsFollowThePose) {
    const auto arm = Armature::create("Arm");
    arm->setPosition({200, 300});
    arm->setScale(2);
    show(arm);
    // The bone lies 100 x 2 to the right of 200, and the pivot at half height puts the lower edge
    // at 300 - 10 x 2 = 280.
    expectNear(arm->boundingBox(), {400, 280, 80, 40});

    arm->animation().play("raise");
    // Key frames 0 and 9 make ten frames, so ten ticks reach the last one, with the full turn and
    // tint.
    tick(10);
    // Unlike the bounding box, the content size does not follow the pose.
    EXPECT_EQ(arm->contentSize(), Size(40, 20));
    expectNear(arm->boundingBox(), {380, 300, 40, 80});

    Image picture = screenshot();
    // Image rows count from the top and positions from the bottom, hence the subtraction. 400, 360
    // lies on the raised arm; 460, 300 lay on the arm before it rose.
    const std::uint8_t* raised = picture.at(400, picture.height - 360);
    EXPECT_EQ((Rgb{raised[0], raised[1], raised[2]}), (Rgb{255, 0, 0}));
    EXPECT_EQ(picture.at(460, picture.height - 300)[0], 0);

    // The rotation is added to the movement's own turn: the arm pointed up and now points down, so
    // its tip is 40 x 2 below 300. Taken alone, 180 degrees would put the tip at 320, 300.
    arm->setBoneRotation("arm", toRadians(180));
    EXPECT_LT(arm->boneToWorld("arm", {40, 0}).distanceTo({400, 220}), 0.01f);
}

TEST_F(ArmatureTest, IsMeasuredAtTheFrameThatItsFileNamesAndStillShowsItsStart) {
    armatures().add(parsed(R"(armature "Late" measured-at=9; sheet "arm.plist"; bone "b"; display "part.png"
        movement "grow"; track "b": 0; 9 scale=3)"));
    const auto late = Armature::create("Late");
    // Frame 9 has scale 3, so 40 x 20 is measured as 120 x 60, while the pose shown is still that
    // of frame 0.
    EXPECT_EQ(late->contentSize(), Size(120, 60));
    expectNear(late->boundingBox(), {-20, -10, 40, 20});
}

TEST_F(ArmatureTest, AFigureThatStartsAtScaleZeroIgnoresItsAnchor) {
    armatures().add(parsed(R"(armature "Growing"; sheet "arm.plist"; bone "b" at=30,0; display "part.png"
                              movement "grow"; track "b": 0 scale=0; 1)"));
    const auto figure = Armature::create("Growing");
    // At scale 0 the measured size is empty, so there is nothing for the anchor to shift.
    figure->setAnchor(kAnchorCentre);
    show(figure);
    figure->animation().play("grow");
    tick(2);
    // The picture is centred on the bone at 30, 0, so its left edge is at 30 - 20 = 10.
    expectNear(figure->boundingBox(), {10, -10, 40, 20});
}

TEST_F(ArmatureTest, KeepsItsOwnPictureAndPivotWhenALaterArmatureTakesTheirName) {
    write("other.plist", "image white.png\nframe 0 0 8 8 0 0 8 8 part.png\n");
    // From here on the shared frames hold an 8 x 8 part.png beside the 40 x 20 one of arm.plist.
    frames().addSheet("other.plist");
    armatures().add(parsed(R"(armature "Other"; image "part" size=8,8 pivot=1,1)"));
    // This second "Arm" has no bones. Had it replaced the first, the box checked below would be
    // empty.
    armatures().add(parsed(R"(armature "Arm"; image "part" size=1,1)"));
    armatures().add(parsed(R"(armature "Borrower"; bone "b"; display "part.png"; movement "m"; track "b": 0)"));

    expectNear(Armature::create("Arm")->boundingBox(), {100, -10, 40, 20});
    // "Borrower" names neither sheet nor image, so it gets the 8 x 8 picture and the pivot 1,1 of
    // "Other", which puts the box to the left of and below the origin.
    expectNear(Armature::create("Borrower")->boundingBox(), {-8, -8, 8, 8});
}

TEST_F(ArmatureTest, AnEmitterIsDrawnAtItsBoneAndOnlyWhileTheBoneShowsIt) {
    write("glow.plist",
          "texture white.png\nmode radius\ntotalParticles 1\nemissionRate 600\nlife 9\nstartSize 10\nendSize 10\n"
          "startColor 1 1 1 1\nendColor 1 1 1 1\n");
    armatures().add(parsed(R"(armature "Lamp"; bone "wick" at=100,0; particles "glow.plist"
        movement "on"; track "wick": 0 at=0,50
        movement "off"; track "wick": 0 at=0,50 show=none)"));
    const auto lamp = Armature::create("Lamp");
    lamp->setPosition({200, 300});
    show(lamp);
    // Reads the pixel at 300, 350: the figure at 200, 300 plus the bone's 100, 0 plus the key
    // frame's 0, 50.
    const auto brightness = [this] {
        tick(2);
        const Image picture = screenshot();
        return picture.at(300, picture.height - 350)[0];
    };
    // Nothing has been played yet; a new figure stands in its first movement, which is "on".
    EXPECT_EQ(brightness(), 255);
    lamp->animation().play("off");
    EXPECT_EQ(brightness(), 0);
}

TEST_F(ArmatureTest, AListenerMayDropItsArmature) {
    Weak<Armature> weak;
    int events = 0;
    {
        const auto arm = Armature::create("Arm");
        // Only the weak reference outlives this block, so from then on the scene alone keeps the
        // figure.
        weak = arm;
        arm->setMovementListener([&events](Armature* self, MovementEvent event, const std::string&) {
            if (event != MovementEvent::Complete) return;
            // The closure is still running after this line clears the listener and the next one
            // drops the figure, so the caller has to keep both alive until it returns.
            self->setMovementListener(nullptr);
            self->removeFromParent();
            ++events;
        });
        arm->animation().playList({"raise", "raise"});
        show(arm);
    }
    // Long enough for both movements of the list, so a second Complete would be counted if the
    // list went on.
    tick(30);
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(weak.lock());
}

TEST_F(ArmatureTest, ADamagedFileIsReportedAndLeavesAnEmptyFigure) {
    write("Bad.ExportJson", "armature \"Bad\"\nbone");
    armatures().addFile("Bad.ExportJson");
    EXPECT_TRUE(logged("line 2"));
    // The file was refused, yet create still returns a figure that can be played and shown.
    const auto figure = Armature::create("Bad");
    figure->animation().play("any");
    show(figure);
    EXPECT_EQ(figure->boundingBox(), Rect());
    EXPECT_EQ(takeErrors().size(), 3u);
}

// The sheet trims the picture to its painted middle. One of the two bones shows it, the other fades it out.
TEST_F(ArmatureTest, ItsImageBoxesLeaveOutClearBordersGapsAndFadedImages) {
    // The sheet keeps 20 x 10 pixels of a 40 x 20 picture, cut 5 from the left and 4 from the top.
    write("parts.plist", "image white.png\nframe 0 0 20 10 5 4 40 20 core.png\n");
    write("Parts.ExportJson", R"(armature "Parts"; sheet "parts.plist"
        image "core" size=40,20 pivot=0.5,0.5
        bone "shown" at=0,0; display "core.png"
        bone "faded" at=100,0; display "core.png"
        movement "stand"; track "shown": 0; track "faded": 0 alpha=0)");
    armatures().addFile("Parts.ExportJson");
    const auto figure = Armature::create("Parts");
    figure->setPosition({200, 300});

    const std::vector<Rect> boxes = figure->imageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    // The whole picture spans 180 to 220 and 290 to 310. Taking 5 off the left gives 185, and 4
    // off the top and 10 of height give 310 - 4 - 10 = 296.
    expectNear(boxes[0], {185, 296, 20, 10});
    // A faded image keeps its place in the list with an empty box, so indexes still match the
    // bones.
    EXPECT_EQ(boxes[1], Rect());
    // The bounding box still counts the faded image, whose bone stands 100 to the right.
    EXPECT_GT(figure->boundingBox().width, 100);
}
