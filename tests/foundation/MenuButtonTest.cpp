/*
 * Puts one pulsing menu button on the screen and checks its pulse, its press and the exchange of
 * its pictures and number. The fixture builds it with a resting scale of 2, so the expected peaks
 * are multiples of 2 until a test changes the frames. Scales are sampled tick by tick, so every
 * call of peakScale also moves the game two seconds on.
 */
#include "Classes/foundation/widgets/DefaultBubbleMenuItem.h"
#include "engine/render/FrameCache.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/Menu.h"
#include "tests/support/GameTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class MenuButtonTest : public GameTest {
protected:
    MenuButtonTest() { show(Menu::create({m_item})); }

    // The largest scale within one pulse.
    float peakScale() {
        float peak = 0;
        for (int i = 0; i < 2 * kTicksPerSecond; ++i, tick()) peak = std::max(peak, m_item->scale());
        return peak;
    }

    // Any picture will do, also as a character map.
    static constexpr const char* kPicture = "notice_icon.png";
    // Has to stay declared above m_item, whose initialiser reads it.
    Ref<SpriteFrame> m_frame = frames().get(kPicture);
    int m_taps = 0;
    Ref<DefaultBubbleMenuItem> m_item = DefaultBubbleMenuItem::menuWithFileImageFrames(
        m_frame, m_frame, 2, 2, [this](MenuItem*) { ++m_taps; }, true);
};

TEST_F(MenuButtonTest, HasOnePulseHoweverOftenItIsStarted) {
    // 2 * 1.07 = 2.14. Asking for the animation again must not put a second pulse on top of the
    // first.
    EXPECT_NEAR(peakScale(), 2.14, 0.01);
    m_item->SetIsBigAnimationNeeded(true);
    EXPECT_NEAR(peakScale(), 2.14, 0.01);
    // A reset followed by enabling gives a higher peak, 2 * 1.2 = 2.4.
    m_item->ResetAnimation();
    m_item->setEnabled(true);
    EXPECT_NEAR(peakScale(), 2.4, 0.01);

    m_item->setEnabled(false);
    EXPECT_EQ(m_item->actionCount(), 0);
    m_item->setEnabled(true);
    // The last argument turns the pulse off, so the scale stays at exactly 1.
    m_item->changeImageFrames(m_frame, m_frame, 1, 1, false);
    EXPECT_EQ(peakScale(), 1);
}

TEST_F(MenuButtonTest, OnlyNewFramesBringAStoppedPulseBack) {
    m_item->StopAnimation();
    m_item->ResetAnimation();
    m_item->setEnabled(true);
    EXPECT_EQ(m_item->actionCount(), 0);
    m_item->changeFileDoubleImageFrames(m_frame, m_frame, m_frame, nullptr, 1, 1, true);
    EXPECT_NEAR(peakScale(), 1.07, 0.01);
}

TEST_F(MenuButtonTest, SpringsAndClicksUnlessDisabled) {
    m_item->StopAnimation();
    tap(m_item);
    EXPECT_EQ(m_taps, 1);
    EXPECT_THAT(takeSounds(), ElementsAre("sounds_ogg/button.ogg"));
    // The spring peaks at 2 * 1.1 = 2.2. Sampling it takes long enough for it to end, so the next
    // line reads the resting scale.
    EXPECT_NEAR(peakScale(), 2.2, 0.02);
    EXPECT_FLOAT_EQ(m_item->scale(), 2);

    m_item->setEnabled(false);
    tap(m_item);
    // Calls the item directly, past the touch handling, so the disabled state has to be respected
    // there too.
    m_item->activate();
    EXPECT_EQ(m_taps, 1);
    EXPECT_THAT(takeSounds(), IsEmpty());
}

TEST_F(MenuButtonTest, ANewNumberReplacesTheOldAndKeepsTheCallback) {
    const Rgb tint{1, 2, 3};
    m_item->changeImageFramesAndText(m_frame, m_frame, 1, 1, kPicture, kPicture, "1", tint, 7, 11, false);
    // Counted after the first number is in place, so a second one that was added instead of
    // exchanged would show.
    const auto childCount = m_item->children().size();
    m_item->changeImageFramesAndText(m_frame, m_frame, 1, 1, kPicture, kPicture, "23", tint, 7, 11, false);
    EXPECT_EQ(m_item->children().size(), childCount);

    const auto* number = m_item->childByTag<CharMapLabel>(90101);
    ASSERT_EQ(number, m_item->children().back().get());
    EXPECT_EQ(number->text(), "23");
    EXPECT_EQ(number->color(), tint);
    EXPECT_LT(number->boundingBox().centre().distanceTo(m_item->contentSize().centre()), 0.01);
    tap(m_item);
    EXPECT_EQ(m_taps, 1);
}

}  // namespace
