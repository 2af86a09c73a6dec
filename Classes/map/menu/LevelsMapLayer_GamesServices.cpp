/*
 * Runs the popup for achievements, leaderboard and quests. It is built on the first tap and opened
 * again from m_gamesPopup as long as that is set; its buttons report the click and pass it on to
 * GooglePlayServices. The check for new quests is answered through a callback, which shows or
 * hides a badge on the menu button and, if the popup exists, on its quests button.
 */
#include "Classes/foundation/bridges/GooglePlayServices.h"
#include "Classes/foundation/bridges/Orvello.h"
#include "Classes/foundation/shared/TextureFormat.h"
#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/foundation/widgets/DefaultBubbleMenuItem.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/map/MapConstants.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

using namespace engine;
using namespace world_map;

namespace {

constexpr const char* kReportName = "GooglePlayServices";
// ShowBadge finds the badge by this tag, so no other child of a holder may use it.
constexpr int kBadgeTag = -8000;

// The badge is made when it is first shown.
void ShowBadge(Node& holder, bool shown, Point anchor, Point position) {
    // An existing badge is only switched, so a holder never gets a second one. Hiding a badge that
    // was never made does nothing.
    if (Node* badge = holder.childByTag(kBadgeTag)) return badge->setVisible(shown);
    if (!shown) return;
    const auto badge = Sprite::create("quest_btn_bang.png");
    badge->setAnchor(anchor);
    badge->setPosition(position);
    holder.addChild(badge, 1, kBadgeTag);
}

}  // namespace

void LevelsMapLayer::GooglePlayServicesClicked() {
    if (!m_gamesPopup) {
        const TextureFormat format;
        const auto popup = BasePopUp::CreateHorizontal(
            this, "popup_google.json", "close_btn", [this] { PopupClosed(); }, &m_gamesPopup, false, false);
        addChild(popup, BasePopUp::kZOrder);
        m_gamesPopup = popup;
        const auto bind = [&](std::string_view name, void (LevelsMapLayer::*handler)()) {
            auto* button = popup->widget<Button>(name);
            button->setBreathes(false);
            // The click handler outlives this function, so it captures `this` and the member
            // pointer by value and not the locals by reference.
            button->onClick([this, handler] { (this->*handler)(); });
        };
        bind("ach_btn", &LevelsMapLayer::AchievementsPressed);
        bind("leaderboard_btn", &LevelsMapLayer::LeaderBoardPressed);
        bind("quests_btn", &LevelsMapLayer::QuestsPressed);
        popup->widget("quests_btn")->setTouchEnabled(false);
        popup->widget("quests_btn")->setVisible(false);
        // Runs after m_gamesPopup is set, because the answer looks for the popup there.
        CheckNewQuests();
        // These names are the same, letter for letter, as the ones the click handlers send; change
        // both together.
        Orvello::getInstance()->ReportCustomDisplayCallToAction(kReportName,
                                                                R"(["Acievements","Leaderboard","Quests"])");
    }
    m_gamesPopup->Open([this] { PopupOpened(); });
}

void LevelsMapLayer::AchievementsPressed() {
    Orvello::getInstance()->ReportCustomClickedCallToAction(kReportName, "Acievements");
    GooglePlayServices::getInstance()->showAchievements();
}

void LevelsMapLayer::LeaderBoardPressed() {
    Orvello::getInstance()->ReportCustomClickedCallToAction(kReportName, "Leaderboard");
    GooglePlayServices::getInstance()->showLeaderBoard();
}

void LevelsMapLayer::QuestsPressed() {
    Orvello::getInstance()->ReportCustomClickedCallToAction(kReportName, "Quests");
    GooglePlayServices::getInstance()->showQuests();
}

void LevelsMapLayer::CheckNewQuests() {
    // The map may have gone when the answer comes, so the callback asks Live() for it instead of
    // capturing `this`, and drops the answer if there is none.
    GooglePlayServices::getInstance()->checkNewQuests([](bool newQuests) {
        if (auto* map = Live()) map->ShowQuestBadges(newQuests);
    });
}

void LevelsMapLayer::ShowQuestBadges(bool shown) {
    const Size size = m_topMenu.gamesButton->contentSize();
    // The badge's centre lies on the button's top right corner.
    ShowBadge(*m_topMenu.gamesButton, shown, kAnchorCentre, {size.width, size.height});
    // Without a popup only the menu button is marked; a popup built later runs the check again for
    // itself.
    if (!m_gamesPopup) return;
    const Widget* quests = m_gamesPopup->widget("quests_btn");
    // On a button 200 wide the badge's left edge is at 90, and its bottom is level with the
    // button's.
    ShowBadge(*quests->renderer(), shown, kAnchorBottomLeft, {quests->contentSize().width * 0.45f, 0});
}
