/*
 * Builds table cells by cloning a layout and hangs a friend's picture on the renderer of its frame
 * widget. A recycled cell still has its picture, so `ShowFriend` looks it up by tag and gives it a
 * new friend instead of adding a second sprite.
 */
#include "Classes/online/pictures/FriendCell.h"

#include "engine/ui/Layout.h"
#include "engine/ui/WidgetLayer.h"

using namespace engine;

namespace {

constexpr int kLayerTag = 123321;
constexpr int kRowTag = 123322;
constexpr int kPictureTag = 123323;

}  // namespace

Ref<Widget> FriendCell::LoadTemplate(std::string_view layoutFile) {
    auto row = loadLayout(layoutFile);
    if (!row) return makeInitialised<Widget>();
    row->setTouchEnabled(false);
    return row;
}

Ref<FriendCell> FriendCell::ReuseOrCreate(TableView& table, const Widget& rowTemplate) {
    // The cast gives null both for no spare cell and for one of another type, and a new cell is
    // made then.
    if (const Ref<FriendCell> spare = dynamic_cast<FriendCell*>(table.dequeueCell().get())) return spare;
    return make<FriendCell>(rowTemplate);
}

FriendCell::FriendCell(const Widget& rowTemplate) {
    const auto row = rowTemplate.clone();
    const auto layer = WidgetLayer::create();
    layer->addChild(row, 0, kRowTag);
    addChild(layer, 0, kLayerTag);
    // A plain pointer is enough, because the cell owns the layer and the layer owns the row.
    m_row = row;
}

Widget& FriendCell::Frame() const {
    return *m_row->widget("fb_frame");
}

WebSprite* FriendCell::Picture() const {
    return Frame().renderer()->childByTag<WebSprite>(kPictureTag);
}

WebSprite& FriendCell::ShowFriend(const std::string& friendId, float scale, WebSprite::LoadedCallback onLoaded) {
    if (WebSprite* picture = Picture()) {
        picture->replaceResourceWithFriendId(friendId);
        return *picture;
    }
    const auto picture = WebSprite::createWithFriendId(friendId, scale, scale, std::move(onLoaded));
    Frame().renderer()->addChild(picture, -1, kPictureTag);
    return *picture;
}
