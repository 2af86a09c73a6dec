#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

// A button in a Menu. Its content box is its touch area and takes the size of its normal picture.
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem* sender)>;

    // Any of the three may be missing, and one node (a sprite or a label) may be both pictures.
    static Ref<MenuItem> create(Node* normal, Node* selected, Callback callback);

    MenuItem();
    // May be called again: that replaces the pictures and the callback, enables the item and keeps everything else.
    bool init(Node* normal, Node* selected, Callback callback);

    Node* normalPicture() const { return m_normal; }

    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }

    // The finger has come onto the item, has left it, has been lifted from it.
    virtual void selected();
    virtual void unselected();
    virtual void activate();

private:
    void setNormalPicture(Node* picture);
    void setSelectedPicture(Node* picture);
    void replacePicture(Ref<Node>& slot, Node* picture);
    void showPicture(bool pressed);

    Ref<Node> m_normal;
    Ref<Node> m_selected;
    Callback m_callback;
    bool m_enabled = true;
};

}  // namespace engine
