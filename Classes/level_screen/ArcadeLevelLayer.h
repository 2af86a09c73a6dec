#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Classes/board/rules/ArcadeVezazezModeProtocol.h"
#include "Classes/foundation/bridges/VideoAds.h"
#include "Classes/foundation/economy/Boost.h"
#include "Classes/foundation/economy/Wallet.h"
#include "Classes/level_screen/LevelLayer.h"
#include "Classes/level_screen/arcade/GiftsManager.h"

namespace engine {
class Menu;
class ProgressBar;
}  // namespace engine
class ArcadeLayerDelegate;
class ArcadeVezazezMode;
class BasePopUp;
class DefaultBubbleMenuItem;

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
// Popups, the pause menu, the goal's announcement, a purchase of shots that waits for its answer and the level's end
// each *hold* the screen. Nothing switches the clock or the controls by itself: they follow from `IsScreenHeld`, so
// they come back only when the last hold is gone.
class ArcadeLevelLayer : public LevelLayer,
                         public ArcadeVezazezModeProtocol,
                         public ICountChanged,
                         public ICoinsCountChanged,
                         public IVideoAdsObserver {
public:
    static engine::Ref<ArcadeLevelLayer> create(const SExtraArcadePowerups& powerups);
    static engine::Ref<engine::Scene> createScene(const SExtraArcadePowerups& powerups);
    static void PreloadCaching();

    ArcadeLevelLayer();
    ~ArcadeLevelLayer() override;
    virtual bool init(const SExtraArcadePowerups& powerups);

    // Past the last level there is nothing to build, and the screen goes straight back to the map.
    void setScene() override;
    void onEnterFinished() override;
    void update(float seconds) override;

    // What can be seen of a built screen. The screen is its own board.

    ArcadeVezazezMode* GetRules() const { return m_arcadeMode; }
    const RandomLevelInitializer* GetLevel() const { return m_level.get(); }
    int GetLevelNumber() const { return m_levelNumber; }
    int GetScore() const { return m_score; }
    int GetStars() const { return m_stars; }
    int GetShotsLeft() const;
    int GetSecondsLeft() const;
    int GetDollsLeft() const;
    // A touch on the board would aim and fire now.
    bool IsAtRest() const;
    // The goal is being announced. A tap cuts that short.
    bool IsShowingGoal() const { return m_goalAnnouncing; }
    bool IsMenuOpen() const { return m_menuOpen; }
    bool IsOfferUp() const { return IsUp(m_offerPopup); }
    bool IsClockPaused() const { return IsScreenHeld() || m_giftsShowing > 0; }
    int GetGiftsFound() const { return m_giftsFound; }
    // The level is won, given up or quit. While the offer to play on is up, it has not ended.
    bool HasEnded() const { return !m_featuresOn || m_failing || m_leaving; }
    bool IsWon() const;
    // Null for a kind that has no button.
    DefaultBubbleMenuItem* GetBoostButton(BoostTypes kind) const;
    bool IsLanternLit(BoostTypes kind) const;
    DefaultBubbleMenuItem* GetSwapButton() const { return m_swapButton; }
    engine::Node* GetCancelButton() const;
    DefaultBubbleMenuItem* GetPauseButton() const { return m_pauseButton; }
    enum class PauseItem { Quit, Sound, Music, Goal };
    DefaultBubbleMenuItem* GetPauseItem(PauseItem item) const { return m_menuItems[static_cast<int>(item)]; }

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
    // One button of the boost row.
    struct SInnerBoostStruct {
        Boost* boost = nullptr;
        engine::CharMapLabel* countLabel = nullptr;
        // On the screen only while the lantern is lit.
        engine::Ref<engine::Sprite> glow;
        engine::Sprite* redDot = nullptr;
        // Its tag is the boost's kind.
        DefaultBubbleMenuItem* button = nullptr;
        bool lanternLit = false;
    };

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
    void hideArmatureCallbackListenerForInfo(engine::MovementEvent event);
    void EndAnnouncement();
    void SkipAnnouncement();

    // The boosts
    void AddBoostRow();
    void AddBoostButton(BoostTypes kind, float width);
    void PlaceBoostRow();
    float BoostRowCentre() const;
    void ShowCancelInsteadOfRow(bool cancel);
    // Whether the regular cannon is back on its stand, with no boost cannon still leaving it.
    bool IsStandFree() const;
    void ReturnSwapArrowsLater();
    void ShowCounterBesideDragon(bool shown);
    void LightLantern(BoostTypes kind);
    void LanternUpCommon(BoostTypes kind, bool up);
    // With `again` it repeats the last tap, whose boost may have been bought since.
    void OnBoostClicked(engine::Node* sender, bool again);
    void UseBoost(BoostTypes kind);
    bool ArmBoost(BoostTypes kind, bool free);
    bool IsBoostArmed(BoostTypes kind) const;
    // Puts back a boost from the stock that is armed and not yet fired.
    void CancelBoost();
    void OpenBoostShop(BoostTypes kind);
    void BuyBoost(int product);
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
    void ClosePopUpOpened();
    void YesButtonClicked();
    void NoButtonClicked();
    void ClosePopUpClosed() { RefreshControls(); }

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
    void CountWhatIsLeft();
    void KeepWin();
    void KeepWinAsItGrows();
    // A level won by reaching a score has met its goal only with that score; any other goal is met by the win.
    bool IsGoalMet(bool won) const;
    void ReportResult(const char* action);
    void ShowLevelFailed(EOnGameEndReason reason);
    void ChangeToLevelsMap(bool won, EOnGameEndReason reason);
    void GameEnded(ArcadeLayerDelegate& map);
    void LeaveWithoutResult();

    // The same object as `m_mode`.
    ArcadeVezazezMode* m_arcadeMode = nullptr;
    int m_levelNumber = 0;
    SExtraArcadePowerups m_powerups;
    GiftsManager m_gifts;
    int m_giftsShowing = 0;
    int m_giftsFound = 0;
    // A touch that is kept from the cannon at its start stays so to its end, and so does one whose start went unseen.
    bool m_touchSwallowed = true;
    engine::EffectId m_soapSoundId = 0;

    // The shots or the seconds that are left. A level without a limit has neither circle nor label.
    engine::Sprite* m_shotsCircle = nullptr;
    engine::CharMapLabel* m_counterLabel = nullptr;
    int m_shotsShown = 0;
    // A level sounds one warning, and shows one.
    engine::EffectId m_fiveSecondSoundId = 0;
    bool m_messageShown = false;

    // The score. The full stars are hidden until they are earned.
    engine::ProgressBar* m_scoreBar = nullptr;
    std::array<engine::Sprite*, 3> m_fullStars{};
    int m_score = 0;
    int m_stars = 0;

    // "freed / total" in the top bar.
    engine::Sprite* m_goalIcon = nullptr;
    engine::Sprite* m_goalTick = nullptr;
    engine::CharMapLabel* m_freedLabel = nullptr;
    engine::Sprite* m_slash = nullptr;
    engine::CharMapLabel* m_totalLabel = nullptr;
    // The count has had its last update, after the level closed.
    bool m_closedOnce = false;

    // The announcement, with which the level starts. Its popup is never seen, but swallows touches while it moves.
    engine::Armature* m_goalArmature = nullptr;
    bool m_goalAnnouncing = true;
    BasePopUp* m_goalPopup = nullptr;
    bool m_goalPopupShowing = false;

    // The boosts. The stock also has kinds without a button.
    std::map<BoostTypes, std::unique_ptr<Boost>> m_boostStock;
    std::map<BoostTypes, SInnerBoostStruct> m_boostHud;
    // The buttons and the swap button.
    engine::Menu* m_boostMenu = nullptr;
    DefaultBubbleMenuItem* m_swapButton = nullptr;
    // Enabled while a boost from the stock is armed and not yet fired.
    engine::Menu* m_cancelBoostMenu = nullptr;
    float m_boostRowY = 0;
    float m_boostItemScale = 1;
    engine::Node* m_lastBoostItem = nullptr;
    engine::Ref<BasePopUp> m_boostPopup;

    // The pause menu. Its items are in the order of PauseItem, from the bottom up.
    DefaultBubbleMenuItem* m_pauseButton = nullptr;
    engine::Sprite* m_menuBackground = nullptr;
    engine::Node* m_dimLayer = nullptr;
    std::array<DefaultBubbleMenuItem*, 4> m_menuItems{};
    bool m_menuOpen = false;
    engine::Ref<BasePopUp> m_exitPopup;

    // The offer to play on.
    engine::Ref<BasePopUp> m_offerPopup;
    bool m_offerPurchasing = false;
    int m_videosWatched = 0;

    // The end. The features go off at the moment of the win; once `m_leaving` is set, no other way out may be taken.
    engine::Armature* m_failArmature = nullptr;
    bool m_featuresOn = true;
    bool m_failing = false;
    bool m_leaving = false;

    // The result, for the map.
    bool m_won = false;
    // Whether the win is the level's first, known once the win has been stored.
    std::optional<bool> m_firstWin;
    // The score has risen since the win was last kept, so many ticks ago (counted up to the least wait between keeps);
    // it has risen in this tick; and a save that was due has been put off so many times since.
    bool m_winGrown = false;
    int m_ticksSinceKept = 0;
    bool m_winGrewThisTick = false;
    int m_ticksPutOff = 0;
    EOnGameEndReason m_endReason = EOnGameEndReason::Won;
    int m_iceLeft = 0;
    int m_dollVezazezLeft = 0;
};
