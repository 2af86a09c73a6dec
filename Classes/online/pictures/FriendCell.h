#pragma once

#include "Classes/online/pictures/WebSprite.h"
#include "engine/ui/TableView.h"

namespace engine {
class Widget;
}

// A table cell that shows a copy of a layout, with a friend's picture behind that layout's "fb_frame".
class FriendCell : public engine::TableCell {
public:
    // The layout that cells are copied from, untouchable so that a drag reaches the table. Never null.
    static engine::Ref<engine::Widget> LoadTemplate(std::string_view layoutFile);
    // A spare cell of the table, which keeps its widgets and its picture, or else a new one.
    static engine::Ref<FriendCell> ReuseOrCreate(engine::TableView& table, const engine::Widget& rowTemplate);

    explicit FriendCell(const engine::Widget& rowTemplate);

    engine::Widget& Row() const { return *m_row; }
    engine::Widget& Frame() const;
    // Null until a friend is shown.
    WebSprite* Picture() const;

    // The scale and the callback count only when the cell has no picture yet. The caller places the picture.
    WebSprite& ShowFriend(const std::string& friendId, float scale, WebSprite::LoadedCallback onLoaded = {});

private:
    engine::Widget* m_row;
};
