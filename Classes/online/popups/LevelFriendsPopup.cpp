/*
 * Shows a sideways scrolling row of friends' pictures for one level. `Create` loads the popup's
 * layout and the cell template and adds a table that uses the popup as its data source.
 * `PopulatePopup` then stores the friends and reloads the table, so it needs a popup that `Create`
 * has returned.
 */
#include "Classes/online/popups/LevelFriendsPopup.h"

#include "Classes/online/pictures/FriendCell.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr float kCellScale = 0.7f;
constexpr Rect kTableBox{85, 300, 565, 350};
constexpr int kTableZ = 4;

}  // namespace

Ref<LevelFriendsPopup> LevelFriendsPopup::Create(Node* parent, const Callback& onClose) {
    auto popup = make<LevelFriendsPopup>();
    if (!popup->Create(parent, "level_friends.json", PopupDirection::Horizontal, "close_btn", onClose, nullptr, true,
                       false, false)) {
        return nullptr;
    }
    popup->m_cellTemplate = FriendCell::LoadTemplate("level_friends_item.json");
    popup->m_cellTemplate->setScale(kCellScale);

    popup->m_table = TableView::create(popup, kTableBox.size(), ScrollDirection::Horizontal);
    popup->m_table->setBounces(true);
    popup->m_table->setPosition(kTableBox.origin());
    popup->GetRootWidget()->renderer()->addChild(popup->m_table, kTableZ);
    return popup;
}

void LevelFriendsPopup::PopulatePopup(int level, const std::vector<buSFriendsLevels>& friends) {
    widget<CharMapText>("level_num")->setText(std::to_string(level));
    // Copied, because the table asks for cells later, as the player scrolls.
    m_friends = friends;
    m_table->reloadData();
}

Size LevelFriendsPopup::cellSizeForTable(TableView*) {
    // The content size leaves out the template's own scale, so it is multiplied in: an item 100
    // wide takes up 70 at 0.7.
    return m_cellTemplate->contentSize() * m_cellTemplate->scale();
}

int LevelFriendsPopup::numberOfCellsInTableView(TableView*) {
    return static_cast<int>(m_friends.size());
}

Ref<TableCell> LevelFriendsPopup::tableCellAtIndex(TableView* table, int index) {
    const auto cell = FriendCell::ReuseOrCreate(*table, *m_cellTemplate);
    const Widget& frame = cell->Frame();
    // With a frame of scale 1 and height 100, the picture gets scale 0.5 and stands at (3, 20).
    cell->ShowFriend(m_friends[index].fbid, frame.scale() / 2).setPosition({3, frame.contentSize().height / 5});
    return cell;
}
