/*
 * Drives a scroll view, and the table built on it, with offsets, fingers and the wheel, and checks
 * where the content comes to rest. The scroll fixture is the view's delegate and records each
 * offset it hears; the table fixture is the data source and counts the cells it has to create.
 * Offsets are zero or negative inside the range, and motion needs simulated time to finish.
 */
#include <gmock/gmock.h>

#include "engine/scene/Layer.h"
#include "engine/ui/TableView.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

// Counts the touches that reach the layer around the view, to show that the view does not keep
// them to itself.
struct CountingLayer : Layer {
    void onTouchesBegan(const Touch&) override { ++touches; }
    int touches = 0;
};

class ScrollViewTest : public EngineTest, public ScrollDelegate {
protected:
    ScrollViewTest() {
        // Content of 5000 in a view of 1000 lets the offset run from -4000 to 0.
        m_view->container()->setContentSize({720, 5000});
        m_view->setDelegate(this);
        m_layer->setTouchesEnabled(true);
        m_layer->addChild(m_view);
        show(m_layer);
    }

    void scrollViewDidScroll(ScrollView* view) override { m_heard.push_back(view->offset().y); }
    // Waits up to five seconds for the motion to end. A timeout fails the test but still returns
    // the offset reached.
    float settled() {
        EXPECT_TRUE(waitUntil([this] { return !m_view->isGliding(); }, 5));
        return m_view->offset().y;
    }

    Ref<CountingLayer> m_layer = make<CountingLayer>();
    Ref<ScrollView> m_view = ScrollView::create({720, 1000}, Node::create(), ScrollDirection::Vertical);
    std::vector<float> m_heard;
};

TEST_F(ScrollViewTest, AnOffsetKeepsToTheRangeAndIsHeardAtOnce) {
    // -300 is in range, 50 is cut to 0 and -9000 to -4000. The x of 25 is dropped because the view
    // scrolls vertically.
    for (const float y : {-300, 50, -9000}) m_view->setOffset({25, y});
    EXPECT_THAT(m_heard, ElementsAre(-300, 0, -4000));
    EXPECT_EQ(m_view->container()->position(), Point(0, -4000));

    m_view->animateOffset({0, -1000}, 0.5f);
    EXPECT_EQ(m_view->container()->actionCount(), 1);
    wait(0.25f);
    // Halfway from -4000 to -1000 is -2500. At 6000 units a second, the tolerance of 110 forgives
    // about 0.018 seconds.
    EXPECT_NEAR(m_heard.back(), -2500, 110);
    wait(0.3f);
    EXPECT_EQ(m_heard.back(), -1000);
    EXPECT_EQ(m_view->container()->actionCount(), 0);
}

TEST_F(ScrollViewTest, AFlickGlidesOnButAFingerThatHaltsDoesNot) {
    touch(TouchPhase::Began, {300, 800});
    touch(TouchPhase::Moved, {300, 600});
    // The pause before the lift uses up the speed of the finger, so the content stays where the
    // drag left it, at -200.
    wait(0.5f);
    touch(TouchPhase::Ended, {300, 600});
    EXPECT_NEAR(settled(), -200, 0.01);
    EXPECT_EQ(m_layer->touches, 1);

    drag({300, 800}, {300, 600});
    // The second drag alone would end at -400; the rest must come from the glide.
    EXPECT_LT(settled(), -550);

    drag({300, 100}, {300, 900}, 4);
    EXPECT_EQ(settled(), 0);
    // No offset on the way may pass the end, not even for a single frame.
    EXPECT_THAT(m_heard, testing::Each(testing::Le(0)));
}

TEST_F(ScrollViewTest, ABouncingViewSpringsBackFromBeyondItsEnd) {
    m_view->setBounces(true);
    drag({300, 100}, {300, 500});
    EXPECT_GT(m_view->offset().y, 50);
    // The spring back counts as gliding, so `settled` waits for it too.
    EXPECT_EQ(settled(), 0);
}

TEST_F(ScrollViewTest, FollowsTheWheelUntilItsTouchesAreSwitchedOff) {
    director().input().wheel({300, 500}, -2);
    EXPECT_NEAR(settled(), 0, 1) << "it is at its bottom already";
    director().input().wheel({300, 500}, 2);
    // Two wheel steps move the content by 320, which is 160 a step.
    EXPECT_NEAR(settled(), -320, 10);

    drag({300, 800}, {300, 600});
    m_view->setTouchEnabled(false);
    // The same drag glides on in the flick test, so an unchanged offset shows that switching
    // touches off also stops a glide under way.
    const float locked = m_view->offset().y;
    drag({300, 800}, {300, 600});
    director().input().wheel({300, 500}, 2);
    EXPECT_EQ(settled(), locked);
}

class TableViewTest : public EngineTest, public TableDataSource {
protected:
    Size cellSizeForTable(TableView*) override { return {100, 100}; }
    int numberOfCellsInTableView(TableView*) override { return m_rows; }
    // Asks for a used cell first and creates one only when there is none, so `m_made` tells how
    // many cells the table ever needed.
    Ref<TableCell> tableCellAtIndex(TableView* table, int index) override {
        Ref<TableCell> cell = table->dequeueCell();
        if (!cell) {
            cell = TableCell::create();
            ++m_made;
        }
        cell->setTag(index);
        return cell;
    }

    // Sorted, because reused cells need not stand among the children in row order.
    static std::vector<int> shownRows(const TableView& table) {
        std::vector<int> rows;
        for (const Node* cell : table.container()->children()) rows.push_back(cell->tag());
        std::ranges::sort(rows);
        return rows;
    }

    int m_rows = 20;
    int m_made = 0;
};

TEST_F(TableViewTest, BuildsOnlyTheCellsInViewAndReusesThem) {
    const auto table = TableView::create(this, {250, 100}, ScrollDirection::Horizontal);
    table->setVisible(false);
    table->reloadData();
    EXPECT_THAT(shownRows(*table), ElementsAre(0, 1, 2));

    // The view now spans 1000 to 1250, which touches rows 10, 11 and 12. Row 11 starts at 1100,
    // hence 100 in the window.
    table->setOffset({-1000, 0});
    EXPECT_THAT(shownRows(*table), ElementsAre(10, 11, 12));
    EXPECT_EQ(table->cellAtIndex(11)->index(), 11);
    EXPECT_EQ(table->cellAtIndex(11)->localToWindow({}), Point(100, 0));
    EXPECT_EQ(table->cellAtIndex(0), nullptr);

    m_rows = 2;
    table->reloadData();
    EXPECT_THAT(shownRows(*table), ElementsAre(0, 1));
    // Three cells served the scroll and the reload alike.
    EXPECT_EQ(m_made, 3);
}

TEST_F(TableViewTest, AColumnStartsAtTheTopHoweverManyRowsItHas) {
    const auto table = TableView::create(this, {100, 250}, ScrollDirection::Vertical);
    // One table goes through all the sizes, so it must recover from being emptied. At most three
    // rows touch a height of 250.
    for (const int rows : {20, 1, 0, 7}) {
        m_rows = rows;
        table->reloadData();
        ASSERT_EQ(std::ssize(shownRows(*table)), std::min(rows, 3));
        if (rows > 0) {
            // y grows upwards: the top cell starts at 250 - 100 = 150, even when one row leaves
            // the view mostly empty.
            EXPECT_EQ(table->cellAtIndex(0)->localToWindow({}), Point(0, 150));
        }
    }
}

}  // namespace
