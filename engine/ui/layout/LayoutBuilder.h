#pragma once

#include "engine/ui/Widget.h"
#include "engine/ui/layout/WidgetPlan.h"

namespace engine {

// Turns parsed layouts into widgets.
class LayoutBuilder {
public:
    // The widget and all below it. `parentBox` is the box that it is placed in, in its parent's renderer.
    static Ref<Widget> build(const std::shared_ptr<const WidgetPlan>& plan, const Rect& parentBox = {});
};

}  // namespace engine
