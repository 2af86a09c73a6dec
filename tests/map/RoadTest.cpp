/*
 * Checks how a written path becomes places for levels and gates, and how the map's road shows
 * progress: the places and looks of buttons, the aura, the avatar and the waving bear. Tests that
 * need progress store it first and launch afterwards, so that the map is built from it. They then
 * tap buttons or wait, and read the look, the position or the popup that results.
 */
#include <algorithm>

#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/map/MapConstants.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Sprite.h"
#include "tests/map/MapTest.h"
#include "tools/map/MapPath.h"

using namespace engine;
using namespace testing;

namespace {

TEST(MapPathTest, SpreadsLevelsEvenlyBetweenTheNamedOnes) {
    // Levels 2 and 3 are not named and divide the 300 units between levels 1 and 4 into thirds, at
    // 100 and 200. The via points shape the line but do not attract levels.
    const auto path = map_path::parse("level 1 0 0  # the start\nvia 0 30  0 250\nlevel 4 0 300\ngate 1 0 400\n");
    ASSERT_EQ(path.error, "");
    std::vector<double> heights;
    for (const auto& level : path.levels) heights.push_back(level.y);
    EXPECT_THAT(heights, ElementsAre(0, 100, 200, 300));
    EXPECT_EQ(path.gates.at(0).y, 400);
    EXPECT_EQ(path.line.back().y, 400);
}

TEST(MapPathTest, NamesTheLineThatIsWrong) {
    for (const std::string line : {"level 1 5 5", "gate 2 5 5", "via 5", "via 0 0", "bend 2 5 5", "level 2 5 5 5"}) {
        EXPECT_THAT(map_path::parse("level 1 0 0\n" + line + "\nlevel 9 0 900").error, StartsWith("line 2 ")) << line;
    }
}

class RoadTest : public MapTest {
protected:
    // A button's top-left corner in design units, which on a window 768 wide are points.
    static Point cornerOf(const Node* button) { return button->position() + Point(-40, 40); }
};

TEST_F(RoadTest, ButtonsKeepTheirFixedPlacesAndHaveRoom) {
    director().setWindowSize({768, 1024});
    launch();
    const std::map<int, Point> levels{
        {1, {575, 128}},    {2, {407, 106}},     {3, {273, 190}},     {4, {215, 354}},     {5, {260, 504}},
        {6, {413, 543}},    {7, {535, 440}},     {8, {669, 500}},     {9, {673, 669}},     {10, {643, 820}},
        {92, {236, 6005}},  {93, {31, 6470}},    {121, {1, 8438}},    {123, {232, 8589}},  {124, {644, 8702}},
        {145, {2, 10302}},  {154, {598, 11153}}, {155, {131, 11463}}, {204, {593, 15317}}, {205, {168, 15443}},
        {256, {6, 18608}},  {257, {582, 18790}}, {275, {1, 20558}},   {311, {103, 24201}}, {312, {562, 24884}},
        {406, {416, 31922}}};
    for (const auto& [level, corner] : levels) {
        EXPECT_LT(cornerOf(map().GetLevelButton(level)).distanceTo(corner), 0.05f) << level;
    }
    const Point gates[] = {{112, 6160}, {400, 8550}, {512, 11224}, {600, 15452}, {50, 18708}, {205, 24385}};
    // Starts with the six gates and takes in the levels as they pass, so a level is compared with
    // the gates and with the levels before it. Distances between two gates are not checked.
    std::vector<const Node*> buttons;
    for (int world = 1; world <= 6; ++world) {
        buttons.push_back(map().GetGateButton(world));
        EXPECT_LT(cornerOf(buttons.back()).distanceTo(gates[world - 1]), 0.05f) << world;
    }
    for (int level = 1; level <= 406; ++level) {
        const Node* button = map().GetLevelButton(level);
        EXPECT_TRUE(Rect(0.9, 105.9, 687.2, 31816.2).contains(cornerOf(button))) << level;
        EXPECT_NE(button->parent(), nullptr) << level;
        for (const Node* other : buttons) ASSERT_GT(button->position().distanceTo(other->position()), 100) << level;
        buttons.push_back(button);
    }
}

TEST_F(RoadTest, LooksAuraAndAvatarFollowTheProgress) {
    struct Case {
        int won;
        int worldIndex;
        std::map<int, std::string> looks;
        // Zero here or in nextGate means none; in these cases exactly one of the two is set.
        int nextLevel;
        int nextGate;
    };
    // 92 wins with world index 0 put the avatar at gate 1 and leave level 93 blank; with index 1
    // level 93 is open. In the row of 320 wins the level after the open one is blank, not locked
    // as in the first two worlds.
    const Case cases[] = {
        {0, 0, {{1, "open"}, {2, "locked"}, {92, "locked"}, {93, "blank"}, {406, "blank"}}, 1, 0},
        {92, 0, {{92, "open"}, {93, "blank"}}, 0, 1},
        {92, 1, {{93, "open"}, {94, "locked"}, {123, "locked"}, {124, "blank"}}, 93, 0},
        {311, 5, {{311, "open"}, {312, "blank"}}, 0, 6},
        {320, 6, {{321, "open"}, {322, "blank"}}, 321, 0},
    };
    for (const auto& [won, worldIndex, looks, nextLevel, nextGate] : cases) {
        SCOPED_TRACE(won);
        grant(won);
        FBUserDefault::getInstance()->setLevelScore(FBUserDefault::kWorldSlot, worldIndex);
        launch();
        for (const auto& [level, look] : looks) EXPECT_EQ(lookOf(level), look) << level;
        for (int world = 1; world <= 6; ++world) EXPECT_EQ(map().GetGateButton(world)->isEnabled(), world == nextGate);
        const Node* next = nextGate ? map().GetGateButton(nextGate) : map().GetLevelButton(nextLevel);
        EXPECT_TRUE(auraIsOn(next));
        EXPECT_TRUE(avatarStandsAt(next));
        EXPECT_TRUE(next->isRunning());
        EXPECT_EQ(std::ssize(sprites("new_star")), 2 * won);
    }
}

TEST_F(RoadTest, AfterTheLastLevelTheAvatarStaysThereWithoutAnAura) {
    grant(406);
    launch();
    EXPECT_EQ(rest(), kNoPopup);
    EXPECT_TRUE(avatarStandsAt(map().GetLevelButton(406)));
    EXPECT_THAT(sprites("level_burron_aura"), IsEmpty());
}

TEST_F(RoadTest, TheAvatarChangesSidesOnlyAtTheEdges) {
    grant(10);
    launch();
    rest();
    // The level must be open, since the tap has to end in its popup. The popup is closed before
    // the avatar and the button are compared.
    const auto sideAt = [&](int level) {
        tapButton(map().GetLevelButton(level));
        EXPECT_TRUE(map().IsLocked());
        EXPECT_EQ(rest(), kPreLevel);
        EXPECT_EQ(textOf("num_txt"), std::to_string(level));
        back();
        return sprites("walking_teddy").at(0)->x() < map().GetLevelButton(level)->x() ? "left" : "right";
    };
    EXPECT_STREQ(sideAt(9), "left");
    EXPECT_STREQ(sideAt(4), "left");
    grant(40);
    launch();
    rest();
    int leftmost = 11;
    for (int level = 11; level <= 40; ++level) {
        if (map().GetLevelButton(level)->x() < map().GetLevelButton(leftmost)->x()) leftmost = level;
    }
    // The order of these taps matters, because the side is kept from tap to tap. Level 4 had the
    // avatar on its left above and has it on its right now, since the leftmost button in between
    // made it change.
    EXPECT_STREQ(sideAt(9), "left");
    EXPECT_STREQ(sideAt(leftmost), "right");
    EXPECT_STREQ(sideAt(4), "right");
}

TEST_F(RoadTest, TheBearWavesWhenLeftAloneButNotUnderAPopup) {
    grant(1);
    launch();
    Armature* bear = nullptr;
    for (const auto& child : scrollView().container()->children()) {
        auto* armature = dynamic_cast<Armature*>(child.get());
        if (armature && armature->animation().currentMovement() == "Teddy_Blink_living") bear = armature;
    }
    ASSERT_NE(bear, nullptr);
    const auto waves = [&] { return bear->animation().currentMovement() == "Teddy_Waving"; };
    // The wave has to come between 9 and 11 seconds after the bear was left alone.
    EXPECT_FALSE(waitUntil(waves, 9));
    EXPECT_TRUE(waitUntil(waves, 2));
    EXPECT_TRUE(waitUntil([&] { return bear->animation().currentMovement() == "Teddy_Blink_living"; }, 3));
    press(Key::Menu);
    EXPECT_FALSE(waitUntil(waves, 25));
}

TEST_F(RoadTest, ALockedLevelTakesNoTap) {
    grant(3);
    launch();
    rest();
    // With 3 wins level 4 is the open one; these are a later level, a level of the shut world and
    // the gate to it.
    for (const Node* button : {map().GetLevelButton(5), map().GetLevelButton(93), map().GetGateButton(1)}) {
        tapButton(button);
        EXPECT_EQ(rest(), kNoPopup);
    }
}

TEST_F(RoadTest, AButtonOnATileBorderShowsForAsLongAsAnyOfItIsInView) {
    launch();
    for (int level = 20; level <= 390; ++level) {
        const Node* button = map().GetLevelButton(level);
        // Leaves a strip of 3 points of the button inside the lower edge of the window.
        scrollView().setOffset({0, 3 - button->boundingBox().top()});
        wait(1.1f);
        ASSERT_TRUE(button->isRunning()) << level;
    }
}

}  // namespace
