/*
 * Checks the width of a ball for several windows and banner heights, and then where the positioner
 * puts single nodes and how large it makes them. Both depend on shared state, the window size and
 * the ball width, so each test sets what it needs before it measures.
 */
#include "Classes/foundation/bridges/HostMethods.h"
#include "Classes/foundation/shared/ITestResPositioner.h"
#include "Classes/foundation/shared/SharedConstants.h"
#include "Classes/foundation/shared/SharedMembers.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

using ScreenLayoutTest = GameTest;

Ref<Node> box(Rect rect) {
    auto node = Node::create();
    node->setPosition(rect.origin());
    node->setContentSize(rect.size());
    return node;
}

TEST_F(ScreenLayoutTest, TheBoardFitsTheWidthOrTheHeightBesideTheBanner) {
    // The smaller fit wins. In the first two cases it is the width: 720 / 11.5 = 62.6087 and 1080
    // / 11.5 = 93.913. In the last it is the height left by the banner: (1024 - 90) / 17.25 =
    // 54.145.
    const struct {
        Size screen;
        int banner;
        float ballWidth;
    } cases[] = {{{720, 1280}, 0, 62.6087f}, {{1080, 1920}, 100, 93.913f}, {{768, 1024}, 90, 54.145f}};
    for (const auto& [screen, banner, ballWidth] : cases) {
        director().setWindowSize(screen);
        m_host.answer(host_activity::kGetBannerHeight, banner);
        EXPECT_NEAR(ITestResPositioner().GetBallWidth(nullptr), ballWidth, 0.001);
    }
    director().setWindowSize({719, 1280});
    EXPECT_EQ(SharedConstants::getInstance()->GetMinMovigPixels(), 7);
}

TEST_F(ScreenLayoutTest, PlacesPiecesByTheScreenTheBallAndTheirNeighbours) {
    SharedMembers::getInstance()->SetBallWidth(60);
    using Place = void (IPositioner::*)(Node*, Node*) const;
    // Most pieces keep the node's 2:1 shape, such as 720 by 360. The beams start half the
    // neighbour's width to either side of its x: 10 - 200 = -190 and 10 + 200 = 210.
    const struct {
        Place place;
        Rect expected;
    } cases[] = {
        {&IPositioner::PositionLevelsBottom, {0, 200, 720, 360}},
        {&IPositioner::PositionLevelsInGameBottom, {0, -329, 720, 360}},
        {&IPositioner::PositionLevelsCannonMiddle, {180, 34.5, 360, 180}},
        {&IPositioner::PositionLevelsGameBG, {0, 20, 720, 1020}},
        {&IPositioner::PositionLevelsLeftBeam, {-190, 22.8, 400, 200}},
        {&IPositioner::PositionLevelsRightBeam, {210, 22.8, 400, 200}},
        {&IPositioner::PositionLevelsBostsBack, {140, 160, 440, 220}},
        {&IPositioner::PositionLevelsRopes2, {512.31, 220, 55.38, 27.69}},
    };
    for (const auto& [place, expected] : cases) {
        const auto node = box({0, 0, 100, 50});
        (IPositioner::getInstance()->*place)(node, box({10, 20, 400, 200}));
        // Comparing both the origin and the centre checks the size along with the position.
        const Rect actual = node->boundingBox();
        EXPECT_LT(actual.origin().distanceTo(expected.origin()), 0.02) << expected.x << " " << expected.y;
        EXPECT_LT(actual.centre().distanceTo(expected.centre()), 0.02) << expected.x << " " << expected.y;
    }
}

}  // namespace
