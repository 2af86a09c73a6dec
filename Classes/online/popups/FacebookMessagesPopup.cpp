/*
 * Lists requests with check boxes and hands the ticked ones to `AcceptRequests`. `m_entries` holds
 * the requests with their ticks, while the cells are recycled views that `tableCellAtIndex` fills
 * from it, so a tick must be stored there to outlast scrolling. `Create` builds the table,
 * `PopulatePopup` fills it, and the accept button closes the popup before it handles anything. The
 * welcome entry is handled apart: accepting it goes to the map's login and not to
 * `AcceptRequests`.
 */
#include "Classes/online/popups/FacebookMessagesPopup.h"

#include <fmt/format.h>

#include "Classes/online/OnlineMapDelegate.h"
#include "Classes/online/OnlineSettings.h"
#include "Classes/online/ZivarevEvorir.h"
#include "Classes/online/pictures/FriendCell.h"
#include "Classes/online/popups/RequestHandling.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr int kPopupTag = 8888888;
constexpr int kVisibleRows = 5;
constexpr float kRowPitch = 0.9f;
constexpr Point kTablePosition{85, 230};
constexpr int kTableZ = 4;

constexpr Point kPicturePosition{3, 4};
constexpr float kFrameToPictureScale = 2.83f;
constexpr int kWelcomePictureTag = 123324;

struct Kind {
    const char* words;
    // The character of "message_type" that draws its icon.
    const char* icon;
};

bool isWelcome(const fbSRequest& request) {
    return request.objectId == FacebookMessagesPopup::kWelcomeObjectId;
}

Kind kindOf(const fbSRequest& request) {
    const OnlineSettings& settings = OnlineSettings::get();
    if (request.objectId == settings.giftObjectId) return {"a gift", "2"};
    if (request.objectId == settings.lifeObjectId) return {"a life", "0"};
    if (request.objectId == settings.ticketObjectId) return {"a ticket", "1"};
    // Reached by the welcome request and by object ids that the settings do not know. The latter
    // get no words and the same icon as a life.
    return {isWelcome(request) ? "and get 30 Coins." : "", "0"};
}

// Joined with the words from `kindOf`: Send with a gift reads "Sent you a gift", and AskFor with a
// life reads "Needs a life". Other actions add nothing, which leaves a welcome entry with just its
// own words.
std::string openingWords(fbERequestType action) {
    if (action == fbERequestType::Send) return "Sent you ";
    return action == fbERequestType::AskFor ? "Needs " : "";
}

void showTexts(const Widget& row, const fbSRequest& request) {
    const Kind kind = kindOf(request);
    row.widget<Text>("top_text")->setText(isWelcome(request) ? "Welcome! Connect" : request.fromFirstName);
    row.widget<Text>("bottom_text")->setText(openingWords(request.action) + kind.words);
    auto* icon = row.widget<CharMapText>("message_type");
    icon->setText(kind.icon);
    // Set both ways each time, because a recycled cell may have had its icon hidden by the welcome
    // entry.
    icon->setVisible(!isWelcome(request));
}

void showSender(FriendCell& cell, const fbSRequest& request) {
    const Widget& frame = cell.Frame();
    // A recycled cell may still hold the welcome picture, so it goes in either case, and the
    // welcome branch adds a new one.
    frame.renderer()->removeChildByTag(kWelcomePictureTag);
    if (!isWelcome(request)) {
        cell.ShowFriend(request.fromId, frame.scale() / kFrameToPictureScale).setPosition(kPicturePosition);
        return;
    }
    // The friend's picture of a recycled cell must go too, or both would be drawn. `ShowFriend`
    // makes a new one when the cell serves a friend again.
    frame.renderer()->removeChild(cell.Picture());
    const auto giraffe = Sprite::create("girrafe_facebook.png");
    // Makes the picture as wide as the frame: a frame of 100 and an image of 200 give a scale of
    // 0.5.
    giraffe->setScale(frame.contentSize().width / giraffe->contentSize().width);
    giraffe->setPosition(kPicturePosition);
    frame.renderer()->addChild(giraffe, -1, kWelcomePictureTag);
}

CheckBox& checkBoxOf(const FriendCell& cell) {
    return *cell.Row().widget<CheckBox>("checkbox_item");
}

}  // namespace

Ref<FacebookMessagesPopup> FacebookMessagesPopup::Create(Node* parent, const Callback& onClose, Callback onAccept) {
    auto popup = make<FacebookMessagesPopup>();
    popup->m_onAccept = std::move(onAccept);
    if (!popup->Create(parent, "messageWindow.json", PopupDirection::Horizontal, "close_btn_0", onClose, nullptr, true,
                       false, false)) {
        return nullptr;
    }
    // Comes after the base `Create`, because it looks up widgets of the layout named there.
    popup->Build();
    return popup;
}

void FacebookMessagesPopup::Build() {
    setTag(kPopupTag);
    widget("accept_btn_0")->onClick([this] { AcceptButton(); });
    widget<CheckBox>("checkbox_all_0")->setChangeHandler([this](CheckBox*, bool selected) {
        selectAllEventListenerCheckBox(selected);
    });

    m_rowTemplate = FriendCell::LoadTemplate("message_item.json");
    const Size row = m_rowTemplate->contentSize();
    // At a template scale of 1 and a row height of 100 the view is 500 high, while
    // `cellSizeForTable` spaces the rows 90 apart, so a little more than five show.
    m_table = TableView::create(this, {row.width, row.height * kVisibleRows * m_rowTemplate->scaleY()},
                                ScrollDirection::Vertical);
    m_table->setBounces(true);
    m_table->setPosition(kTablePosition);
    GetRootWidget()->renderer()->addChild(m_table, kTableZ);
}

void FacebookMessagesPopup::PopulatePopup(const std::vector<fbSRequest>& requests) {
    m_entries.clear();
    std::vector<fbSRequest> unshown;
    for (const fbSRequest& request : requests) {
        if (request.action == fbERequestType::Send || request.action == fbERequestType::AskFor || isWelcome(request)) {
            m_entries.push_back({request});
        } else {
            unshown.push_back(request);
        }
    }
    DiscardRequests(unshown);
    // The first request's recipient stands for all of them, so the list must be addressed to one
    // player. The check is needed because `front()` of an empty vector is undefined.
    if (!requests.empty()) TickNotifiedRequests(requests.front().toId);
    widget<CheckBox>("checkbox_all_0")->setChecked(false);
    m_table->reloadData();
}

void FacebookMessagesPopup::TickNotifiedRequests(const std::string& recipientId) {
    for (const std::string& id : ZivarevEvorir::getInstance()->GetNotifiedRequestIds()) {
        // A request's full id ends in its recipient: the notified id 123 and the recipient 456
        // match the request "123_456".
        const std::string fullId = fmt::format("{}_{}", id, recipientId);
        log::info("{}", fullId);
        // Or-ing keeps a tick that an earlier id has set. A plain assignment would clear it again
        // at the next id that does not match.
        for (Entry& entry : m_entries) entry.ticked |= entry.request.requestId == fullId;
    }
}

Size FacebookMessagesPopup::cellSizeForTable(TableView*) {
    const Size row = m_rowTemplate->contentSize();
    return {row.width * m_rowTemplate->scaleX(), row.height * kRowPitch};
}

int FacebookMessagesPopup::numberOfCellsInTableView(TableView*) {
    return static_cast<int>(m_entries.size());
}

Ref<TableCell> FacebookMessagesPopup::tableCellAtIndex(TableView* table, int index) {
    const auto cell = FriendCell::ReuseOrCreate(*table, *m_rowTemplate);
    CheckBox& box = checkBoxOf(*cell);
    // The handler finds its entry through this tag, so a recycled box writes to the row that it
    // shows now.
    box.setTag(index);
    box.setChecked(m_entries[index].ticked);
    box.setChangeHandler(
        [this](CheckBox* sender, bool selected) { selectOneEventListenerCheckBox(sender->tag(), selected); });
    showTexts(cell->Row(), m_entries[index].request);
    showSender(*cell, m_entries[index].request);
    return cell;
}

void FacebookMessagesPopup::selectAllEventListenerCheckBox(bool selected) {
    for (int index = 0; index < std::ssize(m_entries); ++index) {
        m_entries[index].ticked = selected;
        // A row without a cell at the moment gives null here. Its box gets the new state from
        // `m_entries` when `tableCellAtIndex` next builds it. The cast relies on that method
        // returning only `FriendCell` objects.
        if (auto* cell = static_cast<FriendCell*>(m_table->cellAtIndex(index))) checkBoxOf(*cell).setChecked(selected);
    }
}

void FacebookMessagesPopup::selectOneEventListenerCheckBox(int index, bool selected) {
    m_entries[index].ticked = selected;
    if (!selected) widget<CheckBox>("checkbox_all_0")->setChecked(false);
}

void FacebookMessagesPopup::AcceptButton() {
    // A popup that is still coming in cannot close, and would stay open over what follows.
    if (!Close()) return;
    HandleAccept();
    // `HandleAccept` has copied the ticked requests by now. They leave the list without waiting
    // for the outcome of their deletion, and the unticked ones stay.
    std::erase_if(m_entries, [](const Entry& entry) { return entry.ticked; });
    if (m_onAccept) m_onAccept();
    m_table->reloadData();
}

void FacebookMessagesPopup::HandleAccept() {
    // `AcceptRequests` turns input on again, at once for an empty list and otherwise when the
    // deletion has been answered.
    ZivarevEvorir::getInstance()->SetRunningSceneEnabled(false);
    std::vector<fbSRequest> handled;
    for (const auto& [request, ticked] : m_entries) {
        if (!ticked) continue;
        if (!isWelcome(request)) {
            handled.push_back(request);
        } else if (OnlineMapDelegate* map = OnlineMapDelegate::Live()) {
            map->FacebookLoginClicked();
        }
    }
    // Called even when nothing but the welcome entry was ticked, because the scene would otherwise
    // stay covered.
    AcceptRequests(handled);
}
