/*
 * Feeds made-up host answers to the promotion service and drives the page that shows the result.
 * fetch sets the answer and has it read into m_ad; openPage fetches a good one, opens the page and
 * ticks until it runs. The tests then judge the page by the log of calls it made to the host and
 * by the scene that runs afterwards.
 */
#include "Classes/foundation/bridges/HostMethods.h"
#include "Classes/foundation/promotion/CrossPromotionScene.h"
#include "engine/core/Files.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "tests/support/GameTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class PromotionTest : public GameTest {
protected:
    bool fetch(HostValue answer) {
        m_host.answer(host_promotion::kAdForUnit, std::move(answer));
        return m_service.adForUnit("moregames", false, m_ad);
    }

    // The key is the name of one of the game's own, smaller pictures.
    static HostValue promotion(HostValue picture = *files::read("notice_panel.png"), const char* key = kOwnPicture) {
        return HostValue::record({{"promoName", "Other"},
                                  {"link", "https://example.com"},
                                  {"ad", key},
                                  {"ad_image_arr", picture},
                                  {"button_image_arr", *files::read(kOwnPicture)}});
    }

    CrossPromotionScene* openPage(Scene* returnTo) {
        fetch(promotion());
        // Drops the calls logged by the fetch, so that later checks see only what the page itself
        // does.
        m_host.take();
        CrossPromotionScene::Open(ECPSceneMode::MoreGames, Sprite::create(kOwnPicture), Sprite::create(kOwnPicture),
                                  m_ad, "fonts/Foo.ttf", kWhite, returnTo);
        tick(3);
        return director().runningContent<CrossPromotionScene>();
    }

    static constexpr const char* kOwnPicture = "notice_icon.png";
    CrossPromotion& m_service = *CrossPromotion::getInstance();
    SPromotionalAd m_ad;
};

TEST_F(PromotionTest, ReadsAnAnswerWithoutTrustingIt) {
    ASSERT_TRUE(fetch(promotion()));
    EXPECT_EQ(m_ad.link, "https://example.com");
    EXPECT_EQ(m_ad.adImage->contentSize().width, 256);
    EXPECT_EQ(m_ad.buttonImage->contentSize().width, 72);
    // The advert's picture is 256 wide and came under this same name, yet the game's own stays 72
    // wide.
    EXPECT_EQ(Sprite::create(kOwnPicture)->contentSize().width, 72);

    EXPECT_FALSE(m_service.gameResumed(false, m_ad));
    EXPECT_TRUE(m_ad.adImage && m_ad.unit == "moregames") << "a missing method changes nothing";
    EXPECT_FALSE(fetch({}));
    EXPECT_TRUE(!m_ad.buttonImage && m_ad.promoName == "Other") << "a null answer clears only the pictures";

    // This picture is plain text that cannot be decoded, which makes the whole answer fail.
    EXPECT_FALSE(fetch(promotion("no picture", "another key")));
    EXPECT_FALSE(fetch(HostValue::record({})));
    EXPECT_EQ(m_ad.promoName, "");
}

TEST_F(PromotionTest, ThePictureClosesThePageAndThenOpensTheLink) {
    // With no scene to return to, the page goes back to the one that ran before it.
    const Ref below = &show();
    const auto* page = openPage(nullptr);
    ASSERT_TRUE(page);
    const auto* title = dynamic_cast<Label*>(page->children()[1].get());
    EXPECT_EQ(title->text(), "More Games");
    // The title is fitted to 80% of the window's width, 576 of 720.
    EXPECT_NEAR(title->contentSize().width, 0.8 * 720, 8);

    tap(windowSize().centre());
    // The order matters: the link is opened only after the page has been dismissed.
    EXPECT_THAT(m_host.take(),
                ElementsAre("adShown('Other', 'moregames')", "adDissmissed()", "openLink('Other', 'moregames')"));
    EXPECT_EQ(director().runningScene(), below);
}

TEST_F(PromotionTest, TheCloseButtonAndTheBackKeyLeadToTheGivenScene) {
    // The picture is centred on (360, 640) and reaches 288 to the right and 144 up, which gives
    // (648, 784). The tap lands 5 inside that corner.
    const Point topRightOfPicture(720 * 0.9, 640 + 144);
    for (const bool byKey : {false, true}) {
        show();
        const auto next = Scene::create();
        ASSERT_TRUE(openPage(next));
        // A key other than Back must leave the page open; otherwise the log below would differ.
        press(Key::Menu);
        byKey ? press(Key::Back) : tap(topRightOfPicture - Point(5, 5));
        tick(3);
        EXPECT_THAT(m_host.take(), ElementsAre("adShown('Other', 'moregames')", "adDissmissed()"));
        EXPECT_EQ(director().runningScene(), next);
    }
}

}  // namespace
