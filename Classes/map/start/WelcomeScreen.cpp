/*
 * Answers the start screen's keys and runs its exit popup. The back key closes the settings if
 * they are open and otherwise brings up the popup, which is built on first use and kept for later
 * openings. From there the player can quit, return, or go to a promotion if one is available.
 */
#include "Classes/map/WelcomeScreen.h"

#include "Classes/foundation/bridges/Notifications.h"
#include "Classes/foundation/promotion/CrossPromotionScene.h"
#include "Classes/foundation/shared/SharedConstants.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/widgets/BasePopUp.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr const char* kMoreGamesUnit = "moregames";

}  // namespace

void WelcomeScreen::PreloadCache() {
    frames().addSheet(SharedFiles::getInstance()->GetVezazezPlist());
    audio().preloadMusic(SharedFiles::getInstance()->GetMainBackgroundMusic());
}

WelcomeScreen::WelcomeScreen() = default;

WelcomeScreen::~WelcomeScreen() {
    log::info("destructing WelcomeScreen");
}

bool WelcomeScreen::init() {
    setKeysEnabled(true);
    setTouchesEnabled(true);
    return true;
}

void WelcomeScreen::onKeyReleased(Key key) {
    if (key == Key::Menu) {
        openSettingsMenuButtonClicked();
    } else if (key == Key::Back && m_settingsOpen) {
        // This case must stay ahead of the plain back key below, or the exit popup would open over
        // the settings.
        CloseSettings();
    } else if (key == Key::Back) {
        OpenExitPopup();
    }
}

void WelcomeScreen::OpenExitPopup() {
    // The button handlers are attached here once and serve every later opening, since the popup is
    // kept.
    if (!m_exitPopup) {
        m_exitPopup = BasePopUp::CreateVertical(
            this, "popup_exitgame.json", "close_button", [this] { ExitPopupClosed(); }, nullptr, true, false, false);
        m_exitPopup->widget("yes_button")->onClick([this] { ExitYesButtonClicked(); });
        m_exitPopup->widget("no_button")->onClick([this] { ExitNoButtonClicked(); });
        m_exitPopup->widget("moregames_button")->onClick([this] { ExitMoreGamesButtonClicked(); });
    }
    m_exitPopup->Open([this] { ExitPopupOpened(); });
    // Set at each opening and not at creation, because whether there is an ad can change in
    // between.
    m_exitPopup->widget("moregames_button")->setVisible(CrossPromotion::getInstance()->hasAdForUnit(kMoreGamesUnit));
}

void WelcomeScreen::ExitPopupOpened() {
    PopupOpened();
}

void WelcomeScreen::ExitPopupClosed() {
    PopupClosed();
}

void WelcomeScreen::ExitYesButtonClicked() {
    // The reminders are set before the quit is requested, while the game is still running.
    Notifications::getInstance()->SetLifeNotification();
    Notifications::getInstance()->SetSpinNotification();
    director().quit();
}

void WelcomeScreen::ExitNoButtonClicked() {
    m_exitPopup->CloseWithPresetCallback();
}

void WelcomeScreen::ExitMoreGamesButtonClicked() {
    auto* promotion = CrossPromotion::getInstance();
    SPromotionalAd ad;
    // The ad may be gone since the button was shown, so it is asked for again. If none can be had,
    // the tap does nothing and the popup stays.
    if (!promotion->hasAdForUnit(kMoreGamesUnit) || !promotion->adForUnit(kMoreGamesUnit, false, ad)) return;
    CrossPromotionScene::Open(ECPSceneMode::MoreGames, Sprite::create("bg1.png"),
                              Sprite::create("screenBeforeLevel_x.png"), ad, SharedFiles::getInstance()->GetComboFont(),
                              SharedConstants::getInstance()->GetScoreColor(), nullptr);
}
