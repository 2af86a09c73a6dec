#pragma once

#include "engine/scene/Layer.h"

class BasePopUp;
enum class fbEErrorCode;

// The start screen's popups (settings, how to play, reset, connect, exit) and the device's keys. It has no content of
// its own: the world map derives from it. Its code is in start/.
class WelcomeScreen : public engine::Layer {
public:
    static void PreloadCache();

    WelcomeScreen();
    ~WelcomeScreen() override;
    virtual bool init();
    void onKeyReleased(engine::Key key) override;

    // Brings the screen up to date with who is logged in.
    virtual void FacebookReload() = 0;
    virtual void PopupOpened() = 0;
    virtual void PopupClosed() = 0;
    // The connect button is shown while the player is not logged in.
    virtual void setFacebookVisibility(bool visible) = 0;
    virtual bool getFacebookVisibility() = 0;

    void openSettingsMenuButtonClicked();
    void connectFcebookButtonClicked();

private:
    // The settings popup
    void SettingsPopupOpened();
    void SettingsPopupClosed();
    bool CloseSettings();
    void settingsSecondaryPopupOpened();
    void settingsSecondaryPopupClosed();
    void SetSettingsAside(bool aside);
    void settingsSoundButtonClicked();
    void settingsMusicButtonClicked();
    void settingsNotificationsOnOffClicked();
    void settingsPrivacyAndPolicyClicked();
    void settingsToSClicked();
    void settingsRefreshSoundButtonImage();
    void settingsRefreshMusicButtonImage();
    void SetNotificationsButtonText();
    void settingsRefreshFacebookButtonImage();

    // How to play
    void settingsHowToPlayClicked();
    void HowToPlayPopupOpened();

    // Resetting the progress
    void settingsResetDataClicked();
    void YesButtonClicked();
    void NoButtonClicked();

    // Logging in and out
    void FacebookPopupOpened();
    void FacebookPopupClosed();
    void ConnectToFacebookClicked(BasePopUp& from);
    void settingsFacebookButtonClicked();
    void LoginAnswered(fbEErrorCode code);
    void LogoutAnswered(fbEErrorCode code);

    // Leaving the game
    void OpenExitPopup();
    void ExitPopupOpened();
    void ExitPopupClosed();
    void ExitYesButtonClicked();
    void ExitNoButtonClicked();
    void ExitMoreGamesButtonClicked();

    // These four empty their own pointer when they have closed.
    BasePopUp* m_resetPopup = nullptr;
    BasePopUp* m_connectPopup = nullptr;
    BasePopUp* m_settingsPopup = nullptr;
    BasePopUp* m_howToPlayPopup = nullptr;
    engine::Ref<BasePopUp> m_exitPopup;
    bool m_settingsOpen = false;
};
