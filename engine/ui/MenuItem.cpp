/*
 * Holds a normal and a selected picture as children and shows one of them, switching as the menu
 * reports the finger. Both slots change through replacePicture, which lets them share a node and
 * lets init run again on an item in use.
 */
#include "engine/ui/MenuItem.h"

namespace engine {

Ref<MenuItem> MenuItem::create(Node* normal, Node* selected, Callback callback) {
    return makeInitialised<MenuItem>(normal, selected, std::move(callback));
}

MenuItem::MenuItem() {
    setAnchor(kAnchorCentre);
    setCascadesOpacity(true);
}

bool MenuItem::init(Node* normal, Node* selected, Callback callback) {
    setNormalPicture(normal);
    setSelectedPicture(selected);
    m_callback = std::move(callback);
    m_enabled = true;
    return true;
}

void MenuItem::setNormalPicture(Node* picture) {
    replacePicture(m_normal, picture);
    if (picture) setContentSize(picture->contentSize());
}

void MenuItem::setSelectedPicture(Node* picture) {
    replacePicture(m_selected, picture);
}

void MenuItem::replacePicture(Ref<Node>& slot, Node* picture) {
    const Ref<Node> old = std::exchange(slot, picture);
    // The slot already holds the new picture here. When a shared picture A gives way to B, the
    // normal slot's turn keeps A because the selected slot still has it, and the selected slot's
    // turn removes it.
    if (old && old != m_normal && old != m_selected) removeChild(old);
    if (picture && picture->parent() != this) {
        picture->setAnchor(kAnchorBottomLeft);
        // Behind the item, so that badges and numbers stay on top however often the picture changes.
        addChild(picture, -1);
    }
    showPicture(false);
}

void MenuItem::showPicture(bool pressed) {
    // Without a selected picture the normal one stays visible during a press.
    const Node* shown = pressed && m_selected ? m_selected : m_normal;
    for (Node* picture : {m_normal.get(), m_selected.get()}) {
        if (picture) picture->setVisible(picture == shown);
    }
}

void MenuItem::selected() {
    showPicture(true);
}

void MenuItem::unselected() {
    showPicture(false);
}

void MenuItem::activate() {
    // A copy, since the callback may initialise the item again.
    if (const Callback callback = m_callback; callback && m_enabled) callback(this);
}

}  // namespace engine
