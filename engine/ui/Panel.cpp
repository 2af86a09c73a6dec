/*
 * Makes a panel scroll by using the container of an inner vertical ScrollView as the widget's
 * renderer.
 */
#include "engine/ui/Panel.h"

#include <algorithm>

namespace engine {

void ScrollPanel::initRenderer() {
    m_view = ScrollView::create(contentSize(), Node::create(), ScrollDirection::Vertical);
    m_view->setCascadesOpacity(true);
    addChild(m_view);
    setRenderer(m_view->container());
    setTouchEnabled(true);
}

void ScrollPanel::arrange() {
    m_view->setContentSize(contentSize());
    // Raises the container to the panel's new size if it was smaller, and scrolls to the top.
    setInnerSize(innerSize());
}

void ScrollPanel::setInnerSize(Size size) {
    renderer()->setContentSize(
        {std::max(size.width, contentSize().width), std::max(size.height, contentSize().height)});
    // Clamping turns this into the top: a panel 100 high with 300 inside gets -200.
    m_view->setOffset({0, -innerSize().height});
}

void ScrollPanel::setTouchEnabled(bool enabled) {
    Panel::setTouchEnabled(enabled);
    m_view->setTouchEnabled(enabled);
}

}  // namespace engine
