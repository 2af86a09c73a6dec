// The table of friends' best scores in the two level popups. It stays hidden behind a spinner until the cells in view
// have their pictures and names.
#include <algorithm>

#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/foundation/widgets/WidgetUtils.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/map/MapConstants.h"
#include "Classes/online/ZivarevEvorir.h"
#include "Classes/online/pictures/FriendCell.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

using Rows = std::vector<buSFriendsScoreForLevel>;

constexpr Size kCellSize{230, 300};
constexpr int kCellsInView = 4;
constexpr float kTableMargin = 20;
constexpr float kTableScale = 0.79f;
constexpr Point kTablePosition{216, 260};
constexpr float kFrameToPictureScale = 2.11f;
constexpr int kCrowns = 3;
constexpr float kRevealSeconds = 0.5f;
constexpr float kScrollSeconds = 0.15f;
// In the units of the popup's well.
constexpr float kInvitationBesideOwnRow = 50;

bool sort_scores(const buSFriendsScoreForLevel& a, const buSFriendsScoreForLevel& b) {
    return a.score > b.score;
}

// Gives rows.end() when the player is not in the list, which callers must check before using it.
Rows::iterator findOwnRow(Rows& rows) {
    return std::ranges::find(rows, FBUserDefault::getInstance()->getUser(), &buSFriendsScoreForLevel::fbid);
}

Node* spinnerOf(const BasePopUp& popup) {
    return popup.widget("end_game_popup")->renderer()->childByTag(world_map::kSpinnerTag);
}

// The index counts from 0: index 2 shows rank 3 and crown character 2, while index 3 shows rank 4
// and no crown. The crown's visibility is set both ways because a reused cell may still show one.
void showScore(const Widget& row, const buSFriendsScoreForLevel& entry, int index) {
    row.widget<Text>("fb_name")->setText(entry.name);
    row.widget<CharMapText>("fb_score")->setText(std::to_string(entry.score));
    row.widget<Text>("friend_num")->setText(std::to_string(index + 1));
    auto* crown = row.widget<CharMapText>("crown");
    crown->setVisible(index < kCrowns);
    if (index < kCrowns) crown->setText(std::to_string(index));
}

void offerButtons(const BasePopUp& popup, TableView& table, Rows& rows) {
    // The player's own row counts too, so two rows are taken to mean at least one friend.
    const bool hasFriends = rows.size() >= 2;
    const bool hasOwnRow = findOwnRow(rows) != rows.end();
    table.setTouchEnabled(hasFriends);
    Widget* meButton = popup.widget("me_button");
    meButton->setVisible(hasFriends && hasOwnRow);
    meButton->setEnabled(hasFriends && hasOwnRow);
    // The invitation takes the middle of the well, or leaves room on the left for the player's own row.
    Widget* noFriends = popup.widget("fb_no_friends");
    noFriends->setVisible(!hasFriends);
    noFriends->setX(popup.widget("fb_not_connected")->x() + (rows.empty() ? 0 : kInvitationBesideOwnRow));
    popup.widget("fb_invite")->setEnabled(!hasFriends);
}

}  // namespace

Ref<TableView> LevelsMapLayer::CreateFacebookList() {
    // Needed before the table asks for cells, as tableCellAtIndex dereferences the template.
    m_friendScores.cellTemplate = FriendCell::LoadTemplate("friend_list_item.json");
    const auto table = TableView::create(this, {kCellSize.width * kCellsInView + kTableMargin, kCellSize.height},
                                         ScrollDirection::Horizontal);
    table->setScale(kTableScale);
    table->setBounces(true);
    table->setPosition(kTablePosition);
    return table;
}

Size LevelsMapLayer::cellSizeForTable(TableView*) {
    return kCellSize;
}

int LevelsMapLayer::numberOfCellsInTableView(TableView*) {
    return static_cast<int>(m_friendScores.rows.size());
}

Ref<TableCell> LevelsMapLayer::tableCellAtIndex(TableView* table, int index) {
    // One list serves both tables, so it may have shrunk since this one was loaded.
    if (index >= numberOfCellsInTableView(table)) return TableCell::create();
    // A nameless entry takes one off the count before its two reports can add to it, so every cell
    // nets one. With four cells, one of them nameless, the count falls to -1 and needs five
    // reports to reach 4.
    const buSFriendsScoreForLevel entry = m_friendScores.rows[index];
    // Such a cell reports twice: for its picture and for its name.
    if (entry.name.empty()) --m_friendScores.loadedRows;

    const auto cell = FriendCell::ReuseOrCreate(*table, *m_friendScores.cellTemplate);
    WebSprite& picture = cell->ShowFriend(entry.fbid, cell->Frame().scale() / kFrameToPictureScale,
                                          [this, map = Weak(this)](const std::string&) {
                                              if (map.lock()) FinishedFacebookFriendLoad();
                                          });
    picture.setPosition({2, picture.contentSize().height / 3.67f});
    utils::SetListenerSwallow(cell, false);
    showScore(cell->Row(), entry, index);
    // Comes after showScore, which writes the blank name and would otherwise wipe out a name that
    // had already been filled in.
    if (entry.name.empty()) LookUpName(*cell, entry.fbid);
    return cell;
}

// A failed look-up leaves the name blank, but completes the cell all the same.
void LevelsMapLayer::LookUpName(FriendCell& cell, const std::string& friendId) {
    // By the time the answer comes, the cell may have been reused for another friend. Its picture
    // then carries a different id, and the answer is dropped without being counted.
    const auto answer = [map = Weak(this), asker = Weak(&cell), friendId](const fbSBasicUserInfo& info, fbEErrorCode) {
        const auto self = map.lock();
        const auto shown = asker.lock();
        if (!self || !shown || shown->Picture()->getLoadedResource() != friendId) return;
        shown->Row().widget<Text>("fb_name")->setText(info.firstName);
        self->FinishedFacebookFriendLoad();
    };
    ZivarevEvorir::getInstance()->fbGetBasicUserInfo(friendId, answer);
}

bool LevelsMapLayer::setFriendsHighScores(const Rows& answer, int level) {
    if (level != m_friendScores.shownLevel) return false;
    Rows& rows = m_friendScores.rows = answer;

    // The device may know of a better score than the server does.
    const FBUserDefault* player = FBUserDefault::getInstance();
    // Levels count from 1 here but from 0 in the stored scores, so level 12 reads entry 11. A
    // negative score adds no row.
    const int ownScore = player->getLevelScore(level - 1);
    const auto own = findOwnRow(rows);
    // With 900 from the server and 1200 on the device, the old row goes and a new one with 1200 is
    // added. Its name is blank, so the cell looks it up. The erase comes first because push_back
    // may invalidate the iterator.
    if (!player->getUser().empty() && ownScore >= 0 && (own == rows.end() || own->score < ownScore)) {
        if (own != rows.end()) rows.erase(own);
        rows.push_back({player->getUser(), "", ownScore});
    }
    // Equal scores keep their order, so an own row just added lands below friends with the same
    // score.
    std::ranges::stable_sort(rows, sort_scores);
    return true;
}

// The popup before a level is checked first. With neither open the result is empty, and callers
// test its table for null.
map_state::ScorePanel LevelsMapLayer::OpenScorePanel() const {
    if (m_preLevel.popup && m_preLevel.popup->IsOpen()) return {m_preLevel.popup, m_friendScores.preLevelTable};
    if (m_result.popup && m_result.popup->IsOpen()) return {m_result.popup, m_friendScores.postLevelTable};
    return {};
}

void LevelsMapLayer::LoadFriendScores(BasePopUp& popup, int level) {
    auto* client = ZivarevEvorir::getInstance();
    if (!client->IsLoggedIn()) {
        popup.widget("fb_not_connected")->setVisible(true);
        popup.widget("fb_button")->setEnabled(true);
        return;
    }
    if (Node* spinner = spinnerOf(popup)) spinner->setOpacity(255);
    // Set before the request, so that an answer for a level asked about earlier is recognised in
    // setFriendsHighScores and refused.
    m_friendScores.shownLevel = level;
    client->buGetFriendsHighScores(level - 1, [map = Weak(this), level](const Rows& rows) {
        const auto self = map.lock();
        if (!self || !self->setFriendsHighScores(rows, level)) return;
        // Looked up afresh, since the popup that asked may have closed by the time the answer
        // comes.
        TableView* table = self->OpenScorePanel().table;
        if (!table) return;
        // Must precede reloadData, because building cells already changes the count.
        self->m_friendScores.loadedRows = 0;
        table->reloadData();
        // No cell will report.
        if (self->m_friendScores.rows.empty()) self->FinishedFacebookFriendLoad();
    });
}

void LevelsMapLayer::LoadPostLevelFacebookFriends() {
    if (m_result.popup && m_result.popup->IsOpen()) LoadFriendScores(*m_result.popup, m_result.playedLevel);
}

// Counts one report from a picture or a name, and reveals the table once enough have come: two
// rows need a count of 2, ten rows need 4. An empty list passes with the single call made for it.
// Reports are ignored once the table is visible.
void LevelsMapLayer::FinishedFacebookFriendLoad() {
    const auto [popup, table] = OpenScorePanel();
    if (!table || table->isVisible()) return;
    const int rowCount = numberOfCellsInTableView(table);
    // Running actions mean that the reveal has already begun, so a further report must not start
    // it again.
    if (++m_friendScores.loadedRows < std::min(rowCount, kCellsInView) || table->actionCount() > 0) return;

    if (Node* spinner = spinnerOf(*popup)) spinner->run(fadeOut(kRevealSeconds));
    const auto reveal = [this, popup = popup, table = table] { offerButtons(*popup, *table, m_friendScores.rows); };
    // The delay matches the spinner's fade, so the table and its buttons appear only once the
    // spinner is gone.
    table->run(sequence(delay(kRevealSeconds), show(), call(reveal)));
}

void LevelsMapLayer::MeButtonClicked() {
    Rows& rows = m_friendScores.rows;
    TableView* table = OpenScorePanel().table;
    const auto own = findOwnRow(rows);
    if (!table || own == rows.end()) return;
    // Keeps the table from scrolling past its end. With ten rows the first cell in view is at most
    // 6, so an own row at index 8 scrolls to -1380 and one at index 2 to -460. Four rows or fewer
    // stay at 0.
    const auto lastFirstInView = std::max<std::ptrdiff_t>(std::ssize(rows) - kCellsInView, 0);
    const auto firstInView = std::min(own - rows.begin(), lastFirstInView);
    table->animateOffset({-kCellSize.width * firstInView, table->offset().y}, kScrollSeconds);
}

void LevelsMapLayer::InviteFriendsClicked() {
    ZivarevEvorir::getInstance()->fbInviteFriends("Invite friends", "Invite friends to play with you.", {});
}
