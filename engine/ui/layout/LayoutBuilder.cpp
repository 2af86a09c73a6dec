/*
 * Builds widget trees from parsed layouts. loadLayout parses a file on first use and hands the
 * plan to build, which makes a widget of the right kind, gives it size, anchor and place, and then
 * builds the children inside its box. The widgets share their plans, which stay unchanged.
 */
#include "engine/ui/layout/LayoutBuilder.h"

#include <map>

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

template <class T>
Ref<T> makePicture(const WidgetPlan& plan) {
    Ref<T> image = makeInitialised<T>();
    if (!plan.picture.empty()) image->setPicture(plan.picture);
    image->setStretch(plan.stretch);
    return image;
}

Ref<Text> makeText(const WidgetPlan& plan, std::optional<Size> box) {
    Ref<Text> text = makeInitialised<Text>();
    TextStyle style = plan.lettering;
    if (box) text->setBox(*box);
    // Text wraps only when the plan gives it a width to wrap at.
    if (box && plan.wraps) style.box.width = box->width;
    text->setText(plan.text);
    // This makes the label, so it comes after the text and the box that the label is fitted to.
    text->setStyle(style);
    return text;
}

Ref<Widget> makeWidget(const WidgetPlan& plan, std::optional<Size> size) {
    switch (plan.kind) {
        case WidgetKind::Scroll: return makeInitialised<ScrollPanel>();
        case WidgetKind::Image: return makePicture<ImageView>(plan);
        case WidgetKind::Text: return makeText(plan, size);
        case WidgetKind::Button: {
            Ref<Button> button = makePicture<Button>(plan);
            button->setBreathes(plan.breathes);
            return button;
        }
        case WidgetKind::CheckBox: {
            Ref<CheckBox> box = makeInitialised<CheckBox>();
            box->setPictures(plan.picture, plan.checkedPicture);
            return box;
        }
        case WidgetKind::Digits: {
            Ref<CharMapText> digits = makeInitialised<CharMapText>();
            digits->setCharMap(plan.picture, plan.cell);
            digits->setText(plan.text);
            return digits;
        }
        case WidgetKind::Panel: break;
    }
    return makeInitialised<Panel>();
}

void addCaption(Widget& button, const WidgetPlan& plan) {
    const Rect box = button.box();
    const Ref<Text> caption = makeText(plan, Size(box.width - 2 * plan.padding, box.height));
    caption->setPosition(box.centre() + plan.textAt);
    button.addWidget(caption);
}

}  // namespace

Ref<Widget> LayoutBuilder::build(const std::shared_ptr<const WidgetPlan>& plan, const Rect& parentBox) {
    std::optional<Size> size = plan->size;
    // A margin overrides the size: 20 by 10 inside a box of 400 by 300 gives 360 by 280.
    if (const std::optional<Size>& margin = plan->margin)
        size = Size(parentBox.width - 2 * margin->width, parentBox.height - 2 * margin->height);

    const Ref<Widget> widget = makeWidget(*plan, size);
    widget->m_name = plan->name;
    widget->m_plan = plan;
    // Without a size the widget keeps the one it got when it was made.
    if (size) widget->setContentSize(*size);
    widget->setAnchor(plan->anchor);
    // In a box of 400 by 300 whose origin is (-200, -150), a from of (0.5, 1) and an at of (0,
    // -20) give (0, 130).
    widget->setPosition(parentBox.origin() + Point(parentBox.width * plan->from.x, parentBox.height * plan->from.y) +
                        plan->at);
    widget->setScale(plan->scale);
    widget->setRotation(plan->rotation);
    widget->setVisible(plan->visible);
    widget->setClipsChildren(plan->clips);
    // This only switches touches on, so that a kind that starts touchable stays so.
    if (plan->swallowsTouches) widget->setTouchEnabled(true);

    if (plan->kind == WidgetKind::Button && !plan->text.empty()) addCaption(*widget, *plan);
    // Children come last because box() depends on the size and the anchor set above.
    for (const auto& child : plan->children) widget->addWidget(build(child, widget->box()));
    return widget;
}

Ref<Widget> loadLayout(std::string_view file) {
    static std::map<std::string, std::shared_ptr<const WidgetPlan>, std::less<>> parsed;
    auto found = parsed.find(file);
    // A failed parse is kept as null, so a bad file is read and reported only once.
    if (found == parsed.end()) found = parsed.emplace(file, parseLayout(file)).first;
    return found->second ? LayoutBuilder::build(found->second) : nullptr;
}

}  // namespace engine
