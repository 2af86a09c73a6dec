#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Control.h"

namespace engine {

enum class TouchEvent { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };  // Ended: lifted inside the widget.

struct WidgetPlan;

// A named box in a popup, usually built from a layout file (see docs/layouts.md).
//
// Whatever a widget shows hangs from its renderer: its own picture at z 0, then its child widgets. The game may add
// nodes of its own there, and emptying the renderer removes the picture and the child widgets too. The renderer's
// origin is the bottom-left corner of a panel and the anchor point, normally the centre, of any other widget.
class Widget : public Control {
public:
    using TouchHandler = std::function<void(Widget* sender, TouchEvent event)>;

    // Widgets are made with `makeInitialised`; `init` calls `initRenderer`.
    Widget();
    virtual bool init();

    const std::string& name() const { return m_name; }
    Node* renderer() const { return m_renderer; }
    // The widget's box in the renderer's coordinates.
    Rect box() const;
    void addWidget(Widget* child) { m_renderer->addChild(child); }

    // The first widget of that name or tag at any depth below this one, or null.
    Widget* findWidget(std::string_view name) const;
    Widget* findWidgetByTag(int tag) const;
    // For widgets that the game relies on: never null. One that is missing or of another kind is reported, and a
    // blank one that lasts until the end of the frame stands in for it.
    template <class T = Widget>
    T* widget(std::string_view name) const {
        if (T* found = dynamic_cast<T*>(findWidget(name))) return found;
        reportMissing(name);
        return makeInitialised<T>();
    }

    // A new tree as the layout file describes this widget, with this one's scale and touch switch.
    Ref<Widget> clone() const;

    // Plays one of the actions that this widget's layout names. Call it on the root.
    void playAction(std::string_view name);
    bool isActionPlaying(std::string_view name) const;

    // Buttons, check boxes and scroll panels start touchable; the others do not.
    bool isTouchEnabled() const { return m_touchEnabled; }
    virtual void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
    // Replaces the previous handler.
    void setTouchHandler(TouchHandler handler) { m_handler = std::move(handler); }
    // Sets a handler that hears only of `TouchEvent::Ended`, and switches touches on.
    void onClick(std::function<void()> action);

    // A disabled widget takes no touches, and neither do those inside it. A disabled button is dimmed.
    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }

    void setAnchor(Point anchor) override;
    void setContentSize(Size size) override;

protected:
    // Makes the renderer. An override that wants a special one passes it to `setRenderer`.
    virtual void initRenderer();
    void setRenderer(Node* renderer);
    // Where the renderer's origin lies, as a share of the size.
    virtual Point rendererOrigin() const { return anchor(); }
    // Places the renderer, and in overrides what it shows, after the size or the anchor has changed.
    virtual void arrange();

    virtual void setPressed(bool) {}
    // The finger was lifted inside the widget; the handler hears of it next.
    virtual void clicked() {}

    bool press(Point location) override;
    void drag(Point location) override;
    void release(Point location) override;
    void cancel() override;

private:
    friend class LayoutBuilder;

    void reportMissing(std::string_view name) const;
    bool listens() const { return m_touchEnabled && m_enabled; }
    void notify(TouchEvent event);

    std::string m_name;
    std::shared_ptr<const WidgetPlan> m_plan;
    Ref<Node> m_renderer;
    TouchHandler m_handler;
    bool m_touchEnabled = false;
    bool m_enabled = true;
};

}  // namespace engine
