/*
 * Asks the player to rate the game, both with a button in the map's corner and with a popup
 * offered after certain levels. TakeRatingOffer decides whether a level is due and marks it as
 * used, OpenRatePopup asks, and the answer may set a stored flag that ends all later offers. That
 * flag does not affect the button, which depends on open popups and on the connection.
 */
#include <fmt/core.h>

#include "Classes/foundation/bridges/Orvello.h"
#include "Classes/foundation/shared/RefusedNote.h"
#include "Classes/foundation/shared/TextureFormat.h"
#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/foundation/widgets/DefaultBubbleMenuItem.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/map/MapConstants.h"
#include "Classes/online/ZivarevEvorir.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/Store.h"
#include "engine/ui/Menu.h"

using namespace engine;
using namespace world_map;

namespace {

// Set, for the whole device, once the player has rated or has declined for good.
constexpr const char* kRatedKey = "isRated";

// Together these three make offers due at levels 18, 38, 68, 98 and so on.
constexpr int kFirstPromptLevel = 18;
constexpr int kSecondPromptLevel = 38;
constexpr int kLevelsBetweenPrompts = 30;

constexpr int kRateUsZ = 110;

void StopAsking() {
    store().writeBool(kRatedKey, true);
    // Flushed at once, so the answer does not depend on a later save.
    store().flush();
}

}  // namespace

void LevelsMapLayer::CreateRateUsButton() {
    const Size window = windowSize();
    const auto picture = Sprite::create("pop_ups_rate_us.png");
    // Makes the button a fifth of the window wide: a picture 400 wide in a window of 1000 is
    // scaled by 0.5.
    const float scale = window.width * 0.2f / picture->contentSize().width;
    const auto button = DefaultBubbleMenuItem::menuWithSprites(
        picture, picture, scale, scale, [this](MenuItem*) { rateUsNow(); }, false);
    const Rect box = button->boundingBox();
    button->setAnchor({1, 1});
    // The anchor is the top right corner, so this is the gap to the window's edges. A button 200
    // wide in a window of 1000 ends at 960.
    button->setPosition({window.width - box.width / 5, window.height - box.height / 5});
    const auto menu = Menu::create({button});
    menu->setPosition({0, 0});
    addChild(menu, kRateUsZ);
    // Must be set before ShowRateUsButton, which uses the pointer without a check.
    m_topMenu.rateUsButton = button;
    ShowRateUsButton(true);
}

// It lies above the popups, so it stays away while the menu only looks in for some flying coins.
void LevelsMapLayer::ShowRateUsButton(bool shown) {
    // Hiding always goes through; showing also needs a connection and no open popup.
    shown = shown && !m_lock.popupOpen && ZivarevEvorir::getInstance()->buHasInternetConnection();
    m_topMenu.rateUsButton->setEnabled(shown);
    m_topMenu.rateUsButton->setVisible(shown);
}

void LevelsMapLayer::rateUsNow() {
    ZivarevEvorir::getInstance()->rateUsClicked();
}

// Answering true uses up the offer for this level, so call it only when the popup will really
// follow. A second call for the same level answers false.
bool LevelsMapLayer::TakeRatingOffer(int level) {
    const bool due = level == kFirstPromptLevel ||
                     (level >= kSecondPromptLevel && (level - kSecondPromptLevel) % kLevelsBetweenPrompts == 0);
    const std::string offeredKey = fmt::format("isRatedOpened_{}", level);
    if (!due || notes::ReadBool(kRatedKey, false) || notes::ReadBool(offeredKey, false)) return false;
    store().writeBool(offeredKey, true);
    return true;
}

// `next` is called without a test when the popup closes, so it must not be empty. PopupOpened runs
// at the start here, and the end of the opening only sends a report.
void LevelsMapLayer::OpenRatePopup(Continuation next) {
    PopupOpened();
    const TextureFormat format;
    const auto closed = [this, next = std::move(next)] {
        PopupClosed();
        Orvello::getInstance()->ReportRatingDialogNo();
        next();
    };
    const auto popup =
        BasePopUp::CreateVertical(this, "Zantovi_rate_panel_1.json", "", closed, &m_ratePopup, true, true, false);
    m_ratePopup = popup;
    popup->widget("Rate_btn_0")->onClick([this] { RateButtonPressed(); });
    popup->widget("Rate_btn_1")->onClick([this] { RateStarPressed(false); });
    popup->widget("no_thank_you_btn")->onClick([this] { RateStarPressed(true); });
    popup->Open([this] { RatingPopupOpened(); });
}

void LevelsMapLayer::RatingPopupOpened() {
    Orvello::getInstance()->ReportRatingDialogShow();
}

void LevelsMapLayer::RateButtonPressed() {
    // A press that does not close the popup is ignored, so one answer is not handled twice.
    if (!m_ratePopup->CloseWithPresetCallback()) return;
    Orvello::getInstance()->ReportRatingDialogYes();
    rateUsNow();
    StopAsking();
}

void LevelsMapLayer::RateStarPressed(bool forGood) {
    // The close comes first because both buttons need it. Only a refusal for good sets the flag;
    // the other button leaves later levels free to ask.
    if (m_ratePopup->CloseWithPresetCallback() && forGood) StopAsking();
}
