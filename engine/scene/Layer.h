#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A window-sized node that can listen to the touches that no widget or menu has swallowed, and to the keys.
// Its position is that of its bottom-left corner, and it pivots on its centre.
class Layer : public Node {
public:
    Layer();

    // Switching touches off leaves the layer's menus and widgets live. A layer gets the moves and the end of a touch
    // whenever its touches are on, even if they were off when the finger went down.
    void setTouchesEnabled(bool enabled) { m_touchesEnabled = enabled; }
    bool touchesEnabled() const { return m_touchesEnabled; }
    virtual void onTouchesBegan(const Touch&) {}
    virtual void onTouchesMoved(const Touch&) {}
    virtual void onTouchesEnded(const Touch&) {}

    // A key goes to every layer of the running scene that had keys on when the dispatch began, topmost first, unless an
    // earlier handler has taken it out of the scene.
    void setKeysEnabled(bool enabled) { m_keysEnabled = enabled; }
    bool keysEnabled() const { return m_keysEnabled; }
    virtual void onKeyReleased(Key) {}

private:
    bool m_touchesEnabled = false;
    bool m_keysEnabled = false;
};

// A layer filled with one colour. The colour's alpha is the layer's opacity.
class ColorLayer : public Layer {
public:
    static Ref<ColorLayer> create(Rgba color);
    static Ref<ColorLayer> create(Rgba color, Size size);

protected:
    void draw(Canvas& canvas, const Transform& toWindow, Rgba tint) override;
};

}  // namespace engine
