#include "Classes/foundation/bridges/HostMethods.h"
#include "Classes/foundation/widgets/LoadingTransition.h"
#include "Classes/levels/LevelsFactory.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class CurtainTest : public GameTest {
protected:
    struct Screen : Node {
        int builds = 0;
        void setScene() override { ++builds; }
    };

    Ref<LoadingTransition> drawCurtain(int level, bool showAd) {
        LevelsFactory::getInstance()->SetCurrentLevel(level);
        show();
        m_screen = make<Screen>();
        auto curtain = LoadingTransition::create(0.3f, Scene::create(m_screen), showAd);
        director().replaceScene(curtain);
        tick();
        return curtain;
    }

    bool arrived() const { return director().runningContent<Screen>() == m_screen; }

    Ref<Screen> m_screen;
};

TEST_F(CurtainTest, BuildsTheSceneBehindTheShutCurtainAndCallsBackOnceItRuns) {
    const auto curtain = drawCurtain(5, false);
    int callbacks = 0;
    curtain->SetCallback([&] { callbacks += arrived() ? 1 : 100; });
    curtain->SetCallback({});
    const Rect screen({}, windowSize());
    const auto piecesInView = [&] {
        return std::count_if(curtain->children().begin() + 1, curtain->children().end(),
                             [&](Node* piece) { return piece->boundingBox().intersects(screen); });
    };
    EXPECT_EQ(piecesInView(), 0);

    wait(1.1f);
    EXPECT_EQ(m_screen->builds, 0);
    EXPECT_EQ(piecesInView(), 5);
    const Rect covered = curtain->children()[1]->boundingBox().clippedTo(screen);
    EXPECT_NEAR(covered.width + covered.height, screen.width + screen.height, 0.01);

    wait(1.2f);
    EXPECT_EQ(m_screen->builds, 1);
    EXPECT_EQ(piecesInView(), 0);
    EXPECT_FALSE(arrived());
    wait(0.2f);
    EXPECT_TRUE(arrived());
    wait(2);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(m_host.count(host_activity::kShowFullScreenAd), 0);
}

TEST_F(CurtainTest, WaitsForAnAdFromLevelThreeOnButNotForAHostWithoutAds) {
    drawCurtain(3, true);
    EXPECT_TRUE(waitUntil([this] { return arrived(); }, 2.6f));

    m_host.answer(host_activity::kShowFullScreenAd);
    drawCurtain(2, true);
    EXPECT_TRUE(waitUntil([this] { return arrived(); }, 2.6f));

    drawCurtain(3, true);
    wait(10);
    EXPECT_EQ(m_screen->builds, 0);
    Java_velmora_bubble_ZantoviActivity_callBackAdFinished(nullptr, nullptr);
    EXPECT_TRUE(waitUntil([this] { return arrived(); }, 1.3f));
    EXPECT_EQ(m_screen->builds, 1);
}

}  // namespace
