/*
 * Carries the map's login and logout from the click to the answer. A login, from the connect popup
 * or from the settings, closes the popup it came from, shows a waiting popup and covers the scene;
 * the answer then reloads the map or shows an error. The visibility flag means that nobody is
 * logged in. Both ways switch it before asking, and a failure switches it back.
 */
#include "Classes/foundation/shared/TextureFormat.h"
#include "Classes/foundation/widgets/ErrorPopup.h"
#include "Classes/map/MapConstants.h"
#include "Classes/map/WelcomeScreen.h"
#include "Classes/online/ZivarevEvorir.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace world_map;

namespace {

constexpr int kConnectingPopupTag = 9880;

// The connect popup's texts with these tags are set large and shown small.
constexpr int kFirstTextTag = 6000;
constexpr int kLastTextTag = 6004;

WelcomeScreen* LiveScreen() {
    return director().runningContent<WelcomeScreen>();
}

// An answer may come while the popup is still moving in, when it would drop a request to close.
void CloseWhenAtRest(BasePopUp* popup) {
    if (!popup) return;
    // A dropped request is followed by another on the next tick. The timer is the popup's own, not
    // the screen's.
    popup->timers().eachTick("close", [popup](float) { popup->CloseWithPresetCallback(); });
}

}  // namespace

void WelcomeScreen::connectFcebookButtonClicked() {
    if (m_connectPopup) return;
    const TextureFormat format(PixelFormat::RGB5A1);
    const auto popup = BasePopUp::CreateHorizontal(
        this, "fb_connect_popup.json", "close_button", [this] { FacebookPopupClosed(); }, &m_connectPopup, false,
        false);
    addChild(popup, BasePopUp::kZOrder);
    m_connectPopup = popup;
    for (int tag = kFirstTextTag; tag <= kLastTextTag; ++tag) {
        if (auto* text = dynamic_cast<Text*>(popup->getChildByTag(tag))) {
            // Size 215 at scale 0.2 shows as 43.
            text->setFontSize(215);
            text->setScale(0.2f);
        }
    }
    popup->widget<Button>("connect_button")->setBreathes(false);
    popup->Open([this] { FacebookPopupOpened(); });
}

void WelcomeScreen::FacebookPopupOpened() {
    PopupOpened();
    // Set only now, so a click while the popup moves in does not reach the login.
    m_connectPopup->widget("connect_button")->onClick([this] { ConnectToFacebookClicked(*m_connectPopup); });
}

void WelcomeScreen::FacebookPopupClosed() {
    PopupClosed();
}

void WelcomeScreen::ConnectToFacebookClicked(BasePopUp& from) {
    // A popup that refuses to close starts no login.
    if (!from.CloseWithPresetCallback()) return;
    // Paired with the PopupClosed at the head of LoginAnswered; the waiting popup below has a pair
    // of its own.
    PopupOpened();
    const TextureFormat format(PixelFormat::RGB5A1);
    const auto connecting = BasePopUp::CreateVertical(
        this, "fb_connecting_popup.json", "close_button", [this] { PopupClosed(); }, nullptr, false, true, false);
    addChild(connecting, BasePopUp::kZOrder, kConnectingPopupTag);
    connecting->Open([this] { PopupOpened(); });

    // Switched before the request, because the answer may come inside the call and a failure must
    // have the last word.
    setFacebookVisibility(false);
    ZivarevEvorir::getInstance()->SetRunningSceneEnabled(false);
    ZivarevEvorir::getInstance()->fbLoginWrapper(kLoginPermissions, [](fbEErrorCode code) {
        if (auto* screen = LiveScreen()) screen->LoginAnswered(code);
    });
}

void WelcomeScreen::LoginAnswered(fbEErrorCode code) {
    PopupClosed();
    // No member holds the waiting popup, so it is found by its tag; a null result is passed over.
    CloseWhenAtRest(childByTag<BasePopUp>(kConnectingPopupTag));
    if (code != fbEErrorCode::Failure) return FacebookReload();

    ErrorPopup::Create(
        this, "Failed to login", "Please try again later", [this] { PopupClosed(); }, false, true)
        ->Open([this] { ExitPopupOpened(); });
    setFacebookVisibility(true);
}

void WelcomeScreen::settingsFacebookButtonClicked() {
    // Both ways end by closing the settings, which cannot be done while they move.
    if (m_settingsPopup->IsMoving()) return;
    // The flag is set while logged out, so the button then logs in, with the settings as the popup
    // to close.
    if (getFacebookVisibility()) return ConnectToFacebookClicked(*m_settingsPopup);

    ZivarevEvorir::getInstance()->SetRunningSceneEnabled(false);
    setFacebookVisibility(true);
    ZivarevEvorir::getInstance()->fbLogout([](fbEErrorCode code) {
        // LogoutAnswered uses the settings popup unchecked on failure, so it is tested here.
        if (auto* screen = LiveScreen(); screen && screen->m_settingsPopup) screen->LogoutAnswered(code);
    });
}

void WelcomeScreen::LogoutAnswered(fbEErrorCode code) {
    if (code != fbEErrorCode::Failure) {
        FacebookReload();
        CloseSettings();
        return;
    }
    ErrorPopup::Create(
        this, "Facebook Error", "Error while logging out. Please try again", [this] { settingsSecondaryPopupClosed(); },
        false, true)
        ->Open([this] { settingsSecondaryPopupOpened(); });
    setFacebookVisibility(false);
    Widget* button = m_settingsPopup->widget("connectToFacebookButton");
    button->setEnabled(true);
    button->run(fadeIn(0.5f));
}
