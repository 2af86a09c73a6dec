/*
 * Runs the settings popup from opening to close, with the reset confirmation that can stand in
 * front of it. Rows are shifted before the popup opens; handlers and pictures are set once it has
 * opened. The sound, music and notification buttons flip a stored value and then redraw from it. A
 * secondary popup moves the settings aside and takes over their input until it closes. The methods
 * that redraw need m_settingsPopup to be set.
 */
#include "Classes/foundation/bridges/Notifications.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/shared/SharedMembers.h"
#include "Classes/foundation/shared/Sound.h"
#include "Classes/foundation/shared/TextureFormat.h"
#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/map/MapConstants.h"
#include "Classes/map/MapWidgets.h"
#include "Classes/map/WelcomeScreen.h"
#include "Classes/online/OnlineSettings.h"
#include "Classes/online/ZivarevEvorir.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"

using namespace engine;
using namespace world_map;

namespace {

// The two legal rows are hidden, and each of the others moves up into the place of the one before it.
void CloseGapOfLegalRows(const BasePopUp& popup) {
    const Widget* privacy = popup.widget("privacyPolicyButton");
    auto* scroll = popup.widget<ScrollPanel>("scrollView");
    scroll->setInnerSize({scroll->innerSize().width - privacy->contentSize().width,
                          scroll->innerSize().height - privacy->contentSize().height});
    for (const char* name : {"privacyPolicyButton", "tosButton"}) {
        // Hidden and disabled but not removed, because SettingsPopupOpened still looks both rows
        // up by name.
        popup.widget(name)->setVisible(false);
        popup.widget(name)->setEnabled(false);
    }
    // The names must stand in the order of the rows. With privacy at height 500 and the four
    // others at 400, 300, 200 and 100, they end at 500, 400, 300 and 200: each takes the place
    // held over from the step before and leaves its own.
    Point place = privacy->position();
    for (const char* name : {"connectToFacebookButton", "howToPlayButton", "notificationsButton", "resetDataButton"}) {
        Widget* row = popup.widget(name);
        const Point vacated = row->position();
        row->setPosition(std::exchange(place, vacated));
    }
}

}  // namespace

void WelcomeScreen::openSettingsMenuButtonClicked() {
    if (m_settingsPopup) return;
    const TextureFormat format(PixelFormat::RGBA4444);
    const auto popup = BasePopUp::CreateHorizontal(
        this, "popup_settings.json", "close_btn", [this] { SettingsPopupClosed(); }, &m_settingsPopup, false, false);
    addChild(popup, BasePopUp::kZOrder);
    m_settingsPopup = popup;
    // Done before Open, so the rows are in place when the popup moves in.
    CloseGapOfLegalRows(*popup);
    popup->Open([this] { SettingsPopupOpened(); });
}

void WelcomeScreen::SettingsPopupOpened() {
    const std::pair<const char*, void (WelcomeScreen::*)()> buttons[] = {
        {"soundOnOffButton", &WelcomeScreen::settingsSoundButtonClicked},
        {"musicOnOffButton", &WelcomeScreen::settingsMusicButtonClicked},
        {"connectToFacebookButton", &WelcomeScreen::settingsFacebookButtonClicked},
        {"notificationsButton", &WelcomeScreen::settingsNotificationsOnOffClicked},
        {"howToPlayButton", &WelcomeScreen::settingsHowToPlayClicked},
        {"privacyPolicyButton", &WelcomeScreen::settingsPrivacyAndPolicyClicked},
        {"tosButton", &WelcomeScreen::settingsToSClicked},
        {"resetDataButton", &WelcomeScreen::settingsResetDataClicked},
    };
    for (const auto& entry : buttons) {
        auto* button = m_settingsPopup->widget<Button>(entry.first);
        button->setBreathes(false);
        // The handler is copied into the closure, since the array is gone by the time of a click.
        button->onClick([this, handler = entry.second] { (this->*handler)(); });
    }
    settingsRefreshSoundButtonImage();
    settingsRefreshMusicButtonImage();
    settingsRefreshFacebookButtonImage();
    SetNotificationsButtonText();
    // True only from the end of the opening to the close, so it is still false while the popup
    // moves in.
    m_settingsOpen = true;
    PopupOpened();
}

void WelcomeScreen::SettingsPopupClosed() {
    m_settingsOpen = false;
    PopupClosed();
}

// False when there are no settings or when the popup refuses to close.
bool WelcomeScreen::CloseSettings() {
    return m_settingsPopup && m_settingsPopup->CloseWithPresetCallback();
}

void WelcomeScreen::settingsSecondaryPopupOpened() {
    SetSettingsAside(true);
}

void WelcomeScreen::settingsSecondaryPopupClosed() {
    SetSettingsAside(false);
}

void WelcomeScreen::SetSettingsAside(bool aside) {
    // Settings that are closing are left alone: moving them back would disturb the close, and
    // their input must stay as it is.
    if (!m_settingsPopup || m_settingsPopup->IsClosing()) return;
    if (aside) {
        m_settingsPopup->MoveForSecondaryPopupOpen();
    } else {
        m_settingsPopup->MoveBackAfterSecondaryPopupClose();
    }
    // Touches and keys go together, so that neither reaches the settings behind the popup in
    // front.
    m_settingsPopup->setTouchesEnabled(!aside);
    m_settingsPopup->setKeysEnabled(!aside);
}

void WelcomeScreen::settingsSoundButtonClicked() {
    auto* settings = SharedMembers::getInstance();
    settings->SetIfSound(!settings->GetIfSound());
    settingsRefreshSoundButtonImage();
}

void WelcomeScreen::settingsMusicButtonClicked() {
    auto* settings = SharedMembers::getInstance();
    settings->SetIfMusic(!settings->GetIfMusic());
    // The music is restarted for on and off alike, after the new value is stored; the choice
    // between them is not made here.
    audio().stopMusic();
    PlayMusic(SharedFiles::getInstance()->GetMainBackgroundMusic(), true);
    settingsRefreshMusicButtonImage();
}

void WelcomeScreen::settingsNotificationsOnOffClicked() {
    auto* notifications = Notifications::getInstance();
    notifications->SetNotificationsStatus(!notifications->GetNotificationsStatus());
    SetNotificationsButtonText();
}

void WelcomeScreen::settingsPrivacyAndPolicyClicked() {
    host().openUrl(OnlineSettings::get().privacyPolicyUrl);
}

void WelcomeScreen::settingsToSClicked() {
    host().openUrl(OnlineSettings::get().termsUrl);
}

void WelcomeScreen::settingsRefreshSoundButtonImage() {
    const auto* files = SharedFiles::getInstance();
    ShowPictureIn(*m_settingsPopup->widget("soundOnOffImage"),
                  SharedMembers::getInstance()->GetIfSound() ? files->GetSoundOnImage() : files->GetSoundOffImage());
}

void WelcomeScreen::settingsRefreshMusicButtonImage() {
    const auto* files = SharedFiles::getInstance();
    ShowPictureIn(*m_settingsPopup->widget("musicOnOffImage"),
                  SharedMembers::getInstance()->GetIfMusic() ? files->GetMusicOnImage() : files->GetMusicOffImage());
}

void WelcomeScreen::SetNotificationsButtonText() {
    const auto* files = SharedFiles::getInstance();
    const bool on = Notifications::getInstance()->GetNotificationsStatus();
    ShowPictureIn(*m_settingsPopup->widget("notificationsText"),
                  on ? files->GetSettingsNotificationsOnImage() : files->GetSettingsNotificationsOffImage());
}

void WelcomeScreen::settingsRefreshFacebookButtonImage() {
    const auto* files = SharedFiles::getInstance();
    // The picture offers the opposite of the present state: connect while logged out, disconnect
    // while logged in.
    const bool loggedOut = getFacebookVisibility();
    ShowPictureIn(*m_settingsPopup->widget("connectToFacebookText"),
                  loggedOut ? files->GetFacebookConnectButtonImage() : files->GetFacebookDisconnectButtonImage());
}

void WelcomeScreen::settingsResetDataClicked() {
    if (m_resetPopup) return;
    const auto dismissed = [this] {
        // The close comes first. If it is accepted, the settings are closing and the next call
        // leaves them alone; if it is refused, that call moves them back and gives them their
        // input again.
        CloseSettings();
        settingsSecondaryPopupClosed();
    };
    const auto popup = BasePopUp::CreateVertical(this, "popup_resetconfirm.json", "close_btn", dismissed, &m_resetPopup,
                                                 false, false, false);
    popup->widget("yes_btn")->onClick([this] { YesButtonClicked(); });
    popup->widget("no_btn")->onClick([this] { NoButtonClicked(); });
    addChild(popup, BasePopUp::kZOrder);
    m_resetPopup = popup;
    popup->OpenSecondary();
    // OpenSecondary is given no callback, so the settings move aside at once and not when the
    // popup has opened.
    settingsSecondaryPopupOpened();
}

// Either answer closes the settings too.
void WelcomeScreen::NoButtonClicked() {
    m_resetPopup->CloseWithPresetCallback();
}

// Progress is stored under keys that carry the reset counter, so raising it leaves every level unplayed.
void WelcomeScreen::YesButtonClicked() {
    // The reset runs only if the close is accepted, so one confirmation does not raise the counter
    // again and again.
    if (!m_resetPopup->CloseWithPresetCallback()) return;
    auto* user = FBUserDefault::getInstance();
    // With 2 stored, the counter becomes 3, and results kept under keys with 2 are no longer
    // looked up.
    const int counter = user->getIntegerForKey(FBUserDefault::kResetCounterKey) + 1;
    user->setIntegerForKey(FBUserDefault::kResetCounterKey, counter);
    user->setIntegerForKey(kCoinMarkKey, 0);
    user->flush();
    SharedMembers::getInstance()->SetLastStarsCount(-1);
    log::info("last stars count {}", -1);

    auto* client = ZivarevEvorir::getInstance();
    // Without a user or a connection the reset stays local. The server gets no results, the raised
    // counter and a coin change of 0, to which the client still adds any offline coins. Nobody
    // waits for the answer, so the callback is empty.
    if (!user->getUser().empty() && client->buHasInternetConnection())
        client->buUpdateServerData({}, counter, 0, nullptr);
    // Comes last, so that it runs with the new counter already stored.
    onEnterFinished();
}
