#include <gmock/gmock.h>

#include <sstream>

#include "tests/support/TempFolder.h"
#include "tools/bake/core/Disk.h"
#include "tools/bake/figure/FigurePlanner.h"
#include "tools/bake/figure/FigurePreview.h"

using namespace bake;
using engine::Rect;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The arm is shown at 40 x 20 with its pivot at (100, 50), pointing straight up.
constexpr const char* kArmature = R"(armature "Arm" position-scale=0.5; sheet "Arm0.plist"
    image "arm" size=80,40 pivot=0,0.5
    bone "arm" at=200,100 turn=-90deg; display "arm.png"; display "Empty.png"; display "unused.png"
    movement "grow"; track "arm": 0 scale=0 show=1; 9)";

class FigureTest : public testing::Test {
protected:
    FigureTest() { writeFile(m_assets / "armatures/Arm.ExportJson", kArmature); }

    void draw(const std::string& content) {
        writeFile(m_source, R"(<svg figure="Arm" shown-at="2">)" + content + "</svg>");
    }

    // Gives the sheet's frame list.
    std::string bakeSheet(const std::string& content) {
        draw(content);
        Plan plan(m_assets);
        planFigures(plan, *Drawing::loadShared(plan));
        Problems problems("job");
        const auto files = plan.jobs().at(0).make(problems);
        plan.add(problems);
        m_problems = plan.problems();
        return files.at(1);
    }

    // Where the arm's paint lies in its box, in pixels from the top left, without the clear border of one pixel.
    Rect inkOfArm(const std::string& content) {
        const std::string list = bakeSheet(content);
        EXPECT_THAT(m_problems, ElementsAre());
        EXPECT_THAT(list, HasSubstr(" 40 20 arm.png\n"));
        std::istringstream line(list.substr(list.rfind("frame ", list.find("arm.png")) + 6));
        Rect sheetPlace;
        Rect ink;
        line >> sheetPlace.x >> sheetPlace.y >> ink.width >> ink.height >> ink.x >> ink.y;
        return {ink.x + 1, ink.y + 1, ink.width - 2, ink.height - 2};
    }

    TempFolder m_folder;
    const fs::path m_assets = m_folder.path() / "assets";
    const fs::path m_source = m_assets / "figures/Arm.svg";
    std::vector<std::string> m_problems;
};

}  // namespace

TEST_F(FigureTest, EveryWayOfDrawingPutsThePaintAtTheSamePlaceOfTheImage) {
    // A patch that begins 20 pixels from the shoulder, on the arm's upper side, and reaches 10 past the box's end.
    for (const std::string group : {
             R"(><rect x="190" y="-190" width="10" height="70")",
             R"(origin="pivot"><rect x="20" y="-10" width="70" height="10")",
             R"(origin="centre"><rect x="-20" y="-10" width="70" height="10")",
             R"(origin="corner"><rect x="20" y="10" width="70" height="10")",
             R"(viewBox="1 1 8 8"><rect x="3" y="3" width="7" height="2")",
         }) {
        EXPECT_EQ(inkOfArm(R"(<g image="arm.png" )" + group + "/></g>"), Rect(20, 10, 70, 10)) << group;
    }
}

TEST_F(FigureTest, OnlyWhatIsShownMustBeDrawn) {
    const std::string list = bakeSheet(R"(<g image="Arm.png"/>)");
    EXPECT_THAT(m_problems, ElementsAre(HasSubstr("no bone displays \"Arm.png\""),
                                        HasSubstr("\"arm.png\" is shown but not drawn")));
    EXPECT_THAT(list, testing::AllOf(HasSubstr(" Empty.png\n"), HasSubstr(" unused.png\n")));

    bakeSheet(R"(<g image="arm.png" pose="grow 0"><circle r="500"/></g>)");
    EXPECT_THAT(m_problems, ElementsAre(HasSubstr("try \"grow 9\"")));
}

TEST_F(FigureTest, TheGuideSpeaksInTheDrawingsCoordinatesBeforeAnythingIsDrawn) {
    draw("");
    Plan plan(m_assets);
    const auto shared = Drawing::loadShared(plan);
    const ArmatureShelf shelf = loadArmatures(plan);
    Problems problems(m_source);
    const auto figure = cutFigure(*Drawing::load(*shared, problems), shelf, problems);
    ASSERT_TRUE(figure);

    EXPECT_THAT(figureGuide(*figure, {}, problems).text,
                HasSubstr("pivot 200,-100 corners 180,-100 180,-180 220,-180 220,-100 (80 x 40 turned -90)"));
    EXPECT_TRUE(Image::decode(figureStrip(*figure, {}, problems).png));
    EXPECT_THAT(problems.messages(), ElementsAre());
}
