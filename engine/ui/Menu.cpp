/*
 * Tracks which child item lies under the finger and activates it on release. Both press and drag
 * look the item up afresh, so a finger that slides across the menu moves the selection along and
 * clears it between items.
 */
#include "engine/ui/Menu.h"

#include <ranges>

#include "engine/scene/Director.h"

namespace engine {

Ref<Menu> Menu::create(std::initializer_list<MenuItem*> items) {
    Ref<Menu> menu = make<Menu>();
    for (MenuItem* item : items) menu->addChild(item);
    return menu;
}

Menu::Menu() {
    setPositionIgnoresAnchor(true);
    setAnchor(kAnchorCentre);
    setContentSize(windowSize());
    setPosition(windowSize().centre());
    setCascadesOpacity(true);
}

MenuItem* Menu::itemAt(Point location) const {
    if (!m_enabled) return nullptr;
    // Goes from the last child to the first, so the later of two overlapping items wins.
    for (const auto& child : std::views::reverse(children())) {
        auto* item = dynamic_cast<MenuItem*>(child.get());
        if (item && item->isVisible() && item->isEnabled() && item->covers(location)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (item == m_selected) return;
    if (m_selected) m_selected->unselected();
    m_selected = item;
    if (item) item->selected();
}

bool Menu::press(Point location) {
    select(itemAt(location));
    return m_selected != nullptr;
}

void Menu::drag(Point location) {
    select(itemAt(location));
}

void Menu::release(Point) {
    // The Ref keeps the item alive if its callback removes it, and the selection is cleared before
    // that callback runs.
    const Ref<MenuItem> item = m_selected;
    select(nullptr);
    if (item && m_enabled && item->parent() == this && item->isVisible()) item->activate();
}

void Menu::cancel() {
    select(nullptr);
}

}  // namespace engine
