#pragma once

#include "engine/scene/Layer.h"

namespace engine {

// A layer that hosts widget trees as its children. Its touches start on, and switching them off silences every widget
// and scroll view inside it.
class WidgetLayer : public Layer {
public:
    static Ref<WidgetLayer> create() { return make<WidgetLayer>(); }

    WidgetLayer() { setTouchesEnabled(true); }

    // When off, a touch that one of its widgets takes also reaches whatever lies below.
    void setSwallowsTouches(bool swallows) { m_swallowsTouches = swallows; }
    bool swallowsTouches() const { return m_swallowsTouches; }

private:
    bool m_swallowsTouches = true;
};

}  // namespace engine
