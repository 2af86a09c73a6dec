#pragma once

#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace engine {

// A box that only holds other widgets and nodes, counted from its bottom-left corner.
class Panel : public Widget {
protected:
    Point rendererOrigin() const override { return kAnchorBottomLeft; }
};

// A panel whose renderer is an inner container that scrolls up and down.
class ScrollPanel : public Panel {
public:
    Size innerSize() const { return renderer()->contentSize(); }
    // The container is never smaller than the panel. A new size scrolls it to its top.
    void setInnerSize(Size size);
    ScrollView& view() const { return *m_view; }

    void setTouchEnabled(bool enabled) override;

protected:
    void initRenderer() override;
    void arrange() override;

private:
    Ref<ScrollView> m_view;
};

}  // namespace engine
