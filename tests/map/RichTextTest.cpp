/*
 * Lays out rich text in a widget of known size and compares where the pieces land, in wrapping
 * mode and in the mode that leaves elements where they are. Labels and positions are read from the
 * container's children, so the helpers call formatText() before they look.
 */
#include "Classes/map/richtext/UIRichText.h"
#include "engine/actions/Actions.h"
#include "engine/text/Label.h"
#include "tests/support/GameTest.h"

using namespace engine;
using testing::ElementsAre;
using namespace vezazez_gui;

namespace {

class RichTextTest : public GameTest {
protected:
    static Ref<UIRichElement> text(std::string words) {
        return UIRichElementText::create(kWhite, 255, std::move(words), "fonts/Arial Rounded MT Bold.ttf", 10);
    }
    static Ref<UIRichElement> box(float width, Point position = {}) {
        const auto node = Node::create();
        node->setContentSize({width, 20});
        node->setPosition(position);
        return UIRichElementCustomNode::create(255, node);
    }
    void fill(float width, std::initializer_list<Ref<UIRichElement>> elements) {
        m_widget = UIRichText::create();
        m_widget->setSize({width, 200});
        for (const auto& element : elements) m_widget->insertElement(element);
    }
    std::vector<std::string> pieces() {
        m_widget->formatText();
        std::vector<std::string> texts;
        for (const auto& node : m_widget->container().children()) {
            if (const auto* label = dynamic_cast<Label*>(node.get())) texts.push_back(label->text());
        }
        return texts;
    }
    std::vector<Point> places() {
        m_widget->formatText();
        std::vector<Point> found;
        for (const auto& node : m_widget->container().children()) found.push_back(node->position());
        return found;
    }

    Ref<UIRichText> m_widget;
};

TEST_F(RichTextTest, NodesWrapIntoLinesFromTheTopDown) {
    // The widget is 200 high and a box 20, so the first line sits at 180. 60 and 40 fill the width
    // of 100 exactly, the box of 1 wraps, and the one of 150 gets a line of its own although it is
    // too wide.
    fill(100, {box(60), box(40), box(1), UIRichElementNewLine::create(), box(10), box(150)});
    EXPECT_THAT(places(), ElementsAre(Point(0, 180), Point(60, 180), Point(0, 160), Point(0, 140), Point(0, 120)));
    EXPECT_EQ(m_widget->getContentSize(), Size(100, 200));
    m_widget->setVerticalSpace(5);
    // A new spacing alone moves nothing; adding an element brings a new layout. The gap counts
    // above the first line too: 200 - 2 * (20 + 5) is 150.
    EXPECT_EQ(places()[2], Point(0, 160));
    m_widget->pushBackElement(box(1));
    EXPECT_EQ(places()[2], Point(0, 150));
}

TEST_F(RichTextTest, FreeElementsKeepTheirPlacesAndSizeTheWidget) {
    fill(100, {box(300, {5, 7}), UIRichElementNewLine::create(), box(10, {1, 50})});
    m_widget->ignoreContentAdaptWithSize(true);
    EXPECT_THAT(places(), ElementsAre(Point(5, 7), Point(0, 0), Point(1, 50)));
    // The far edges decide the size: 5 + 300 across and 50 + 20 upwards.
    EXPECT_EQ(m_widget->contentSize(), Size(305, 70));
}

TEST_F(RichTextTest, TextBreaksBetweenWholeCharactersAndAlwaysGetsOn) {
    const float letter = text("oooooooooo")->createNode(RichLayout::Wrapping)->contentSize().width / 10;
    fill(letter * 4.2f, {text("oooooooooo")});
    EXPECT_THAT(pieces(), ElementsAre("oooo", "oooo", "oo"));
    // In UTF-8 this letter takes two bytes, so a break counted in bytes could split it.
    fill(letter * 2.7f, {text("ööööö")});
    EXPECT_THAT(pieces(), ElementsAre("öö", "öö", "ö"));
    // Narrower than a letter, yet a line has to take one, or the layout would never get on.
    fill(1, {text("aöb")});
    EXPECT_THAT(pieces(), ElementsAre("a", "ö", "b"));
    fill(50, {box(500), text("after")});
    EXPECT_THAT(pieces(), ElementsAre("after"));
}

TEST_F(RichTextTest, InsertedElementsStayBeforePushedOnesAcrossRemovals) {
    fill(500, {text("a"), text("b")});
    m_widget->pushBackElement(text("z"));
    // Indexes 0 and 0 take a and b; 7 and -1 are out of range and change nothing. The insert
    // position has to shrink along, so that c still lands before z.
    for (const int index : {0, 0, 7, -1}) m_widget->removeElement(index);
    m_widget->insertElement(text("c"));
    EXPECT_THAT(pieces(), ElementsAre("c", "z"));
}

TEST_F(RichTextTest, AnElementKeepsItsEffectsThroughASecondLayout) {
    const auto glow = Node::create();
    glow->run(forever(rotateBy(1, 90)));
    const auto stars = ParticleSystem::createGalaxy();
    stars->stop();
    fill(500, {UIRichElementImageFrameWithFX::create(255, {"info_dots.png"}, {stars, glow, fadeOut(1)})});
    show(m_widget);
    m_widget->formatText();
    m_widget->ignoreContentAdaptWithSize(true);
    m_widget->formatText();
    // Half a second turns 90 degrees a second into 45 and fades 255 to about 128; actions lost in
    // the second layout would leave the starting values.
    wait(0.5f);
    EXPECT_NEAR(glow->rotation(), 45, 2);
    EXPECT_TRUE(stars->isEmitting());
    EXPECT_NEAR(glow->parent()->opacity(), 128, 6);
}

}  // namespace
