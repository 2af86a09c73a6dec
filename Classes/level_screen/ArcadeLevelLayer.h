#pragma once

#include <memory>
#include <string>

#include "Classes/board/rules/ArcadeVezazezModeProtocol.h"
#include "Classes/foundation/bridges/VideoAds.h"
#include "Classes/foundation/economy/Wallet.h"
#include "Classes/level_screen/LevelLayer.h"
#include "Classes/level_screen/arcade/ArcadeState.h"
#include "Classes/level_screen/arcade/GiftsManager.h"

class ArcadeLayerDelegate;
class ArcadeVezazezMode;

// How many random bubbles change as the level starts.
struct SExtraArcadePowerups {
    int mines = 0;
    int rainbowVezazez = 0;
    // Has no effect.
    int extra = 0;
};

// The screen on which the current level is played. To the stage it adds the counters, the boosts, the pause menu and
// the end of the level. The source files are in arcade/.
//
// Popups, the pause menu, the goal's announcement and the level's end each *hold* the screen. Nothing switches the
// clock or the controls by itself: they follow from `IsScreenHeld`, so they come back only when the last hold is gone.
class ArcadeLevelLayer : public LevelLayer,
                         public ArcadeVezazezModeProtocol,
                         public ICountChanged,
                         public ICoinsCountChanged,
                         public IVideoAdsObserver {
public:
    static engine::Ref<ArcadeLevelLayer> create(const SExtraArcadePowerups& powerups);
    static engine::Ref<engine::Scene> createScene(const SExtraArcadePowerups& powerups);
    static void PreloadCaching();
    // The picture of a boost's button; empty for a kind that has none.
    static std::string GetBoostImage(BoostTypes kind);

    ArcadeLevelLayer();
    ~ArcadeLevelLayer() override;
    virtual bool init(const SExtraArcadePowerups& powerups);

    // Past the last level there is nothing to build, and the screen goes straight back to the map.
    void setScene() override;
    void onEnterFinished() override;

    // What can be seen of a built screen. The screen is its own board.

    ArcadeVezazezMode* GetRules() const { return m_arcadeMode; }
    const RandomLevelInitializer* GetLevel() const { return m_level.get(); }
    int GetLevelNumber() const { return m_levelNumber; }
    int GetScore() const { return m_scoreBar.score; }
    int GetStars() const { return m_scoreBar.stars; }
    int GetShotsLeft() const;
    int GetSecondsLeft() const;
    int GetDollsLeft() const;
    // A touch on the board would aim and fire now.
    bool IsAtRest() const;
    // The goal is being announced. A tap cuts that short.
    bool IsShowingGoal() const { return m_goal.announcing; }
    bool IsMenuOpen() const { return m_pause.open; }
    bool IsOfferUp() const { return IsUp(m_offer.popup); }
    bool IsClockPaused() const { return IsScreenHeld() || m_giftsShowing > 0; }
    // The level is won, given up or quit. While the offer to play on is up, it has not ended.
    bool HasEnded() const { return !m_ending.featuresOn || m_ending.failing || m_ending.leaving; }
    bool IsWon() const;
    // Null for a kind that has no button.
    DefaultBubbleMenuItem* GetBoostButton(BoostTypes kind) const;
    bool IsLanternLit(BoostTypes kind) const;
    DefaultBubbleMenuItem* GetSwapButton() const { return m_boosts.swap; }
    engine::Node* GetCancelButton() const;
    DefaultBubbleMenuItem* GetPauseButton() const { return m_pause.button; }
    enum class PauseItem { Quit, Sound, Music, Goal };
    DefaultBubbleMenuItem* GetPauseItem(PauseItem item) const { return m_pause.items[static_cast<int>(item)]; }

    // The counter and the clock: ArcadeLevelLayer_Counter.cpp

    void MovesChanged(int shotsLeft) override;
    void TimeChanged(int secondsUsed) override;
    void TurnEnded(Ball* current) override;
    engine::Point GetMovesPosition() const override;

    // ArcadeLevelLayer_Score.cpp

    void ScoreAdded(int points, int total) override;

    // ArcadeLevelLayer_Goal.cpp

    engine::Point GetTargetPosition() const override;
    virtual void ShowInfo();

    // ArcadeLevelLayer_BoostRow.cpp and ArcadeLevelLayer_Boosts.cpp

    void HideCancelBoost() override;
    void FireballLantern() override { LightLantern(BoostTypes::Fireball); }
    void BombLantern() override { LightLantern(BoostTypes::Bomb); }
    bool HasFireballLantern() override { return IsLanternLit(BoostTypes::Fireball); }
    bool HasBombLantern() override { return IsLanternLit(BoostTypes::Bomb); }
    void OnCountChanged(Boost* boost, int count) override;
    void DrawCombo(int bubblesCutLoose) override;
    void DrawBurstSequence(int count) override;
    void BallFired() override;
    virtual void DoSwap();
    // Announces a boost that has become available. No level does so at present.
    virtual void OpenBoostUnlockPopupInLevel(BoostTypes kind, const Callback& onPlay);

    // ArcadeLevelLayer_Gifts.cpp

    bool IsRandomGift(int bubbles) override { return m_gifts.IsRandomGift(bubbles); }
    void FoundGift() override;

    // ArcadeLevelLayer_Aim.cpp

    void SetCannonRotation(float degrees) override;
    float GetCannonRotation() const override;
    engine::Point GetCannonPosition() const override;
    engine::Point GetVezazeZoapSniperPosition() const override;
    void SetTargetVisibility(bool visible) override;
    void SwitchCannon(const std::string& frameName, const Callback& done) override;

    // ArcadeLevelLayer_Input.cpp

    void onTouchesBegan(const engine::Touch& touch) override;
    void onTouchesMoved(const engine::Touch& touch) override;
    void onTouchesEnded(const engine::Touch& touch) override;
    void onKeyReleased(engine::Key key) override;
    void EnableAllGameFeatures(bool enable) override;

    // ArcadeLevelLayer_Ending.cpp and ArcadeLevelLayer_Offer.cpp

    void OnGameEnd(bool won, EOnGameEndReason reason) override;
    void OnGameOverAnimEnd() override {}
    void RunWinAnimations() override;
    void Runbearjump() override;
    void OnCoinsCountChanged(Wallet* wallet, const int& count) override;
    void VideoAdCompleted(const char* zone, bool skipped) override;

    int GravityPercent() const override;
    virtual void Wakeup() {}

protected:
    // The definition to play; null when there is none.
    virtual std::unique_ptr<RandomLevelInitializer> CreateLevel();
    engine::Ref<BaseVezazezMode> GetMode() override;
    void LoadBalls() override;

    virtual bool IsScreenHeld() const;
    // Whether a touch that began now would be kept from the cannon.
    virtual bool SwallowsTouches() const;
    // Call it whenever a hold begins or ends.
    void RefreshControls();

    // A popup, which may be null, is *up* from its opening until it starts to leave, and *in view* until it has left.
    static bool IsUp(const BasePopUp* popup);
    static bool IsInView(const BasePopUp* popup);

    std::unique_ptr<RandomLevelInitializer> m_level;
    engine::Sprite* m_topBar = nullptr;

private:
    // ArcadeLevelLayer.cpp
    void HandlePowerups(const SExtraArcadePowerups& powerups);
    void StartMusic();
    // Unlike BasePopUp::Close, this also closes a popup that is still moving.
    void Dismiss(BasePopUp* popup);
    void ClosedOpenedPopups();
    // Flies a popup that is never opened in and out again.
    static engine::Action FlyPast(float arrivalSeconds);

    // The counter and the clock
    void AddCounter();
    void levelTime();
    void CreateMessageNode(const char* image);

    // The score
    void AddScoreBar();
    void CelebrateStar();

    // The goal
    void AddGoalDisplay();
    void AddGoalAnnouncement();
    void SetTarget();
    void UpdateTarget();
    void ShowFreed(int freed);
    void EndAnnouncement();
    void SkipAnnouncement();

    // The boosts
    void AddBoostRow();
    void AddBoostButton(BoostTypes kind, float width);
    void PlaceBoostRow();
    float BoostRowCentre() const;
    void ShowCancelInsteadOfRow(bool cancel);
    void LightLantern(BoostTypes kind);
    void LanternUpCommon(BoostTypes kind, bool up);
    void OnBoostClicked(BoostTypes kind);
    void UseBoost(BoostTypes kind);
    bool ArmBoost(BoostTypes kind, bool free);
    bool IsBoostArmed(BoostTypes kind) const;
    // Puts back a boost from the stock that is armed and not yet fired.
    void CancelBoost();
    void OpenBoostShop(BoostTypes kind);
    void BuyBoost();
    void BuyBoostClosed();

    // Gifts
    void RegisterGifts();
    void HideGift();
    bool MayHoldGift(const Ball* ball) const;
    void GivePoints(BasePopUp& popup, int points);
    void GiveBoost(BasePopUp& popup, BoostTypes kind, int amount);

    // Aiming
    void LayGuide(float degrees);
    void StartAimingEffects();
    void MoveDragonFlames();
    void StopAimingEffects();

    // Input
    void TrackFinger(engine::Point place);

    // The pause menu: ArcadeLevelLayer_PauseMenu.cpp
    void CreateInGameMenu(float itemScale);
    void OpenInGameMenu() { SetInGameMenuOpen(true); }
    void CloseInGameMenu() { SetInGameMenuOpen(false); }
    void SetInGameMenuOpen(bool open);
    void SoundOnOff();
    void MusicOnOff();
    void ExitGameMenu();
    void YesButtonClicked();

    // The offer to play on
    void ShowPurchaseEndPopup(EOnGameEndReason reason);
    void FillOffer(EOnGameEndReason reason);
    void OfferVideo(bool offered);
    bool IsOfferReady() const;
    void OutOfMovesPurchase();
    void OnPurchaseAnswered(ECoinsPurchaseStatus status);
    void ShowVideoClicked();
    void AddMovesOrTime(int shots, int seconds);

    // The end
    void AddFailFigure();
    void ReportResult(const char* action);
    void ShowLevelFailed(EOnGameEndReason reason);
    void ChangeToLevelsMap(bool won, EOnGameEndReason reason);
    void StoreWin();
    void GameEnded(ArcadeLayerDelegate& map);
    void LeaveWithoutResult();

    // The same object as `m_mode`.
    ArcadeVezazezMode* m_arcadeMode = nullptr;
    int m_levelNumber = 0;
    SExtraArcadePowerups m_powerups;
    GiftsManager m_gifts;
    int m_giftsShowing = 0;
    // A touch that is kept from the cannon at its start stays so to its end, and so does one whose start went unseen.
    bool m_touchSwallowed = true;
    engine::EffectId m_soapSoundId = 0;

    level_screen::Counter m_counter;
    level_screen::ScoreBar m_scoreBar;
    level_screen::GoalDisplay m_goal;
    level_screen::BoostRow m_boosts;
    level_screen::PauseMenu m_pause;
    level_screen::Offer m_offer;
    level_screen::Ending m_ending;
};
