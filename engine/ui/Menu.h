#pragma once

#include <initializer_list>

#include "engine/ui/Control.h"
#include "engine/ui/MenuItem.h"

namespace engine {

// Hands touches to those of its children that are menu items. It is as large as the window and starts with its origin
// at the window's centre.
class Menu : public Control {
public:
    static Ref<Menu> create(std::initializer_list<MenuItem*> items = {});

    Menu();

    // Separate from the items' own flags.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

protected:
    bool press(Point location) override;
    void drag(Point location) override;
    void release(Point location) override;
    void cancel() override;

private:
    MenuItem* itemAt(Point location) const;
    void select(MenuItem* item);

    Ref<MenuItem> m_selected;
    bool m_enabled = true;
};

}  // namespace engine
