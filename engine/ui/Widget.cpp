/*
 * Gives a widget a renderer node for what it shows, finds widgets below it, plays its layout's
 * actions and turns touches into handler calls. init makes the renderer, so it must run first;
 * after that a change of size or anchor runs arrange. A touch goes from press through drag to
 * release or cancel.
 */
#include "engine/ui/Widget.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/ui/layout/LayoutBuilder.h"

namespace engine {
namespace {

// The tag of a layout's first action; the others follow.
constexpr int kFirstLayoutAction = 0x1a700;

// Searches depth first and also passes through nodes that are not widgets. The starting node
// itself is not tested.
Widget* findBelow(const Node& node, const auto& matches) {
    for (Node* child : node.children()) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (widget && matches(*widget)) return widget;
        // A node holds no null children.
        // NOLINTNEXTLINE(clang-analyzer-core.NonNullParamChecker)
        if (Widget* found = findBelow(*child, matches)) return found;
    }
    return nullptr;
}

struct NamedAction {
    const ActionPlan* plan = nullptr;
    int tag = kNoTag;
};

NamedAction findAction(const WidgetPlan* layout, std::string_view name) {
    for (int i = 0; layout && i < std::ssize(layout->actions); ++i) {
        // The tag follows from the place in the list, so playAction and isActionPlaying agree on
        // it; the third action gets 0x1a702.
        if (layout->actions[i].name == name) return {&layout->actions[i], kFirstLayoutAction + i};
    }
    log::error("The layout has no action \"{}\"", name);
    return {};
}

}  // namespace

Widget::Widget() {
    Node::setAnchor(kAnchorCentre);
    setCascadesOpacity(true);
}

bool Widget::init() {
    initRenderer();
    arrange();
    return true;
}

void Widget::initRenderer() {
    setRenderer(Node::create());
}

void Widget::setRenderer(Node* renderer) {
    m_renderer = renderer;
    renderer->setCascadesOpacity(true);
    // An override may already have attached its renderer elsewhere.
    if (!renderer->parent()) addChild(renderer);
}

void Widget::setAnchor(Point anchor) {
    Node::setAnchor(anchor);
    if (m_renderer) arrange();
}

void Widget::setContentSize(Size size) {
    Node::setContentSize(size);
    if (m_renderer) arrange();
}

void Widget::arrange() {
    // A size of 200 by 100 with a centred origin gives a box from (-100, -50), so the renderer
    // goes to (100, 50).
    m_renderer->setPosition(-box().origin());
}

Rect Widget::box() const {
    const Size size = contentSize();
    return {Point(-rendererOrigin().x * size.width, -rendererOrigin().y * size.height), size};
}

Widget* Widget::findWidget(std::string_view name) const {
    return findBelow(*this, [name](const Widget& widget) { return widget.name() == name; });
}

Widget* Widget::findWidgetByTag(int tag) const {
    return findBelow(*this, [tag](const Widget& widget) { return widget.tag() == tag; });
}

void Widget::reportMissing(std::string_view name) const {
    log::error("\"{}\" holds no widget \"{}\" of the expected kind", m_name, name);
}

Ref<Widget> Widget::clone() const {
    // Rebuilding from the plan leaves out what was changed or added later, except for the values
    // copied below. Without a plan the copy is a blank widget.
    Ref<Widget> copy = m_plan ? LayoutBuilder::build(m_plan) : makeInitialised<Widget>();
    copy->setPosition(position());
    copy->setContentSize(contentSize());
    copy->setScale(scaleX(), scaleY());
    copy->setTouchEnabled(m_touchEnabled);
    return copy;
}

void Widget::playAction(std::string_view name) {
    const auto [action, tag] = findAction(m_plan.get(), name);
    // The null test comes first, so an unknown action is logged once. One that is still playing is
    // not restarted.
    if (!action || isActionPlaying(name)) return;
    std::vector<Action> steps;
    for (const ActionPlan::Turn& turn : action->turns) {
        steps.push_back(easeInOut(rotateTo(turn.seconds, turn.degrees), 2));
    }
    widget(action->widget)->run(sequence(std::move(steps)), tag);
}

bool Widget::isActionPlaying(std::string_view name) const {
    const auto [action, tag] = findAction(m_plan.get(), name);
    return action && widget(action->widget)->hasAction(tag);
}

void Widget::onClick(std::function<void()> action) {
    setTouchHandler([action = std::move(action)](Widget*, TouchEvent event) {
        if (event == TouchEvent::Ended) action();
    });
    setTouchEnabled(true);
}

void Widget::notify(TouchEvent event) {
    // A copy, since the handler may replace itself.
    if (const TouchHandler handler = m_handler) handler(this, event);
}

bool Widget::press(Point location) {
    if (!listens() || !covers(location)) return false;
    setPressed(true);
    notify(TouchEvent::Began);
    return true;
}

void Widget::drag(Point location) {
    // The pressed state follows the finger out of the widget and back in, while Moved is sent in
    // both cases.
    setPressed(listens() && covers(location));
    if (listens()) notify(TouchEvent::Moved);
}

void Widget::release(Point location) {
    if (!listens() || !covers(location)) return cancel();
    setPressed(false);
    clicked();
    notify(TouchEvent::Ended);
}

// Cancelled is sent even when the widget was disabled during the touch, so a handler that heard
// Began also hears the end.
void Widget::cancel() {
    setPressed(false);
    notify(TouchEvent::Cancelled);
}

}  // namespace engine
