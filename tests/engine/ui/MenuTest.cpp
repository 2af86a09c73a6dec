/*
 * Taps and drags simulated fingers across a menu and compares the tags of the items that fired, in
 * order, with a list. An item's callback adds its tag to a vector in the fixture, so a touch that
 * fires nothing leaves no trace. Items must be added and the menu shown before the first touch.
 */
#include <gmock/gmock.h>

#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

Ref<Node> box(Size size) {
    Ref<Node> node = Node::create();
    node->setContentSize(size);
    return node;
}

class MenuTest : public EngineTest {
protected:
    // With the menu at the origin, item positions are window coordinates as well.
    MenuTest() { m_menu->setPosition({}); }

    // The picture is centred on `at`, so an item at x = 100 covers 50 to 150. The returned pointer
    // owns nothing: the menu holds the item.
    MenuItem* addItem(int tag, Point at) {
        const auto picture = box({100, 100});
        const auto item = MenuItem::create(picture, picture, [this](MenuItem* it) { m_fired.push_back(it->tag()); });
        item->setPosition(at);
        m_menu->addChild(item, 0, tag);
        return item;
    }

    Ref<Menu> m_menu = Menu::create();
    std::vector<int> m_fired;
};

TEST_F(MenuTest, FiresTheTopmostItemUnderTheLiftedFinger) {
    addItem(1, {100, 100});
    addItem(2, {160, 100});
    addItem(3, {400, 100});
    show(m_menu);

    // Items 1 and 2 both cover x = 130, and the later one wins. The drags show that the item under
    // the lift fires, provided the touch began on an item.
    tap({130, 100});
    drag({100, 100}, {400, 100});
    drag({100, 100}, {100, 600});
    drag({100, 600}, {100, 100});
    EXPECT_THAT(m_fired, ElementsAre(2, 3));
}

TEST_F(MenuTest, HiddenAndDisabledClaimNothingButClearOnesDo) {
    addItem(1, {100, 100})->setOpacity(0);
    addItem(2, {100, 100})->setVisible(false);
    addItem(3, {100, 100})->setEnabled(false);
    show(m_menu);
    tap({100, 100});

    m_menu->setEnabled(false);
    tap({100, 100});
    m_menu->setEnabled(true);
    touch(TouchPhase::Began, {100, 100});
    // Switching the menu off between press and lift cancels the tap.
    m_menu->setEnabled(false);
    touch(TouchPhase::Ended, {100, 100});
    EXPECT_THAT(m_fired, ElementsAre(1));
}

TEST_F(MenuTest, WhatLiesBesideTheWindowCannotBeTapped) {
    addItem(1, {0, 100});
    show(m_menu);
    // The item reaches from -50 to 50, so -20 hits it but lies left of the window. Only the start
    // of a touch must be inside.
    tap({-20, 100});
    EXPECT_THAT(m_fired, IsEmpty());
    drag({20, 100}, {-20, 100});
    EXPECT_THAT(m_fired, ElementsAre(1));
}

TEST_F(MenuTest, AnItemCanBeInitialisedAgainFromItsOwnCallback) {
    MenuItem* item = addItem(7, {100, 100});
    const auto normal = box({40, 20});
    const auto pressed = box({40, 20});
    item->addChild(Node::create(), 0, 99);
    item->init(box({100, 100}), nullptr, [&](MenuItem* sender) {
        // Disabled first, so that the check below proves that `init` enables the item again.
        // `init` also replaces the callback that is still running.
        sender->setEnabled(false);
        sender->init(normal, pressed, nullptr);
    });
    show(m_menu);
    tap(item);

    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(item->boundingBox(), Rect(80, 90, 40, 20));
    EXPECT_THAT(item->children(), ElementsAre(normal, pressed, item->childByTag(99)));
    touch(TouchPhase::Began, {100, 100});
    EXPECT_TRUE(pressed->isVisible() && !normal->isVisible());
    touch(TouchPhase::Ended, {100, 100});
    EXPECT_TRUE(normal->isVisible() && !pressed->isVisible());
}

TEST_F(MenuTest, ADragThatStartsOnAnItemScrollsTheViewAroundIt) {
    addItem(1, {100, 300});
    addItem(2, {100, 900});
    const auto view = ScrollView::create({720, 600}, box({720, 3000}), ScrollDirection::Vertical);
    view->container()->addChild(m_menu);
    show(view);

    tap({100, 900});
    EXPECT_THAT(m_fired, IsEmpty()) << "it lies outside the view";
    // A slip of a few pixels still counts as a tap and gives the single firing expected below.
    drag({100, 300}, {104, 305});
    EXPECT_EQ(view->offset().y, 0);
    // The item travels with the content and is still under the finger at the lift, yet must not
    // fire once the view has scrolled.
    drag({100, 300}, {100, 100});
    EXPECT_LT(view->offset().y, -150);
    EXPECT_THAT(m_fired, ElementsAre(1));
}

}  // namespace
