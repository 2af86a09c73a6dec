#pragma once

#include <map>

#include "Classes/board/rules/ArcadeVezazezModeProtocol.h"
#include "Classes/board/rules/BaseVezazezMode.h"
#include "Classes/foundation/BoostTypes.h"

class Boost;

// The rules that every level is played by. They add to the base a limit and a goal, the boosts and the lanterns that
// earn them, mines, and the bonus that follows a win.
class ArcadeVezazezMode : public BaseVezazezMode {
public:
    // What CheckWinLocal answers.
    static constexpr int kGoalReached = 0;
    static constexpr int kGoalOpen = 2;

    // The boost records stay the screen's. A kind without one cannot be used.
    ArcadeVezazezMode(ArcadeVezazezModeProtocol* scene, BaseVezazezModeProtocol* delegate, LevelInitializer* level,
                      std::map<BoostTypes, Boost*> boosts);

    // The seconds used and the shots left. The setters tell the screen.
    int GetCurrentTime() const { return m_currentTime; }
    void SetCurrentTime(int seconds);
    int GetCurrentMoves() const { return m_currentMoves; }
    void SetCurrentMoves(int shots);

    // A boost stays armed until the end of the turn in which it is fired.
    BoostTypes GetCurrentBoost() const { return m_currentBoost; }
    void SetCurrentBoost(BoostTypes boost);

    // Each arms a boost, and answers whether it did. A free one, from a lantern, takes nothing from the stock.
    bool setBomb(bool free) { return SetCommon(BoostTypes::Bomb, free); }
    bool setFireBall(bool free) { return SetCommon(BoostTypes::Fireball, free); }
    bool setSniper(bool free) { return SetCommon(BoostTypes::Sniper, free); }
    bool setMulticolor(bool free) { return SetCommon(BoostTypes::Multicolor, free); }
    bool setSuperBomb(bool free) { return SetCommon(BoostTypes::SuperBomb, free); }
    // Disarms the boost and adds one to its stock, even if it was free.
    bool cancelActiveBoost();
    // Pops a tenth of the board at once, without using a shot.
    bool armaggedon();
    // Exchanges the current ball and the next.
    bool swap();
    // A boost that has no effect.
    void pophalf() {}

    // Each sends a sprite from a place on the board to a random bubble, which changes when it arrives; then `onDone`,
    // which may be empty, is called. When no bubble is suitable they answer false and nothing at all happens.
    bool AddRandomMine(Callback onDone, engine::Point from, bool playSound);
    bool AddRandomColor(int color, Callback onDone, engine::Point from, bool playSound);

    int CheckWinLocal() const;
    bool CheckGameEnd(bool apply) override;

    void OnFingerDown() override;
    void OnFingerMove() override;
    void OnFingerUp(Ball* ball) override;
    int PopScore() const override;
    int FallScore() const override;
    bool HandleAvatarFalling(Ball* falling) override;

    // Drops every bubble, and calls back when they are well on their way.
    void popRows(Callback onDone, bool withFallScore);

private:
    // The stages of the win sequence, in their order. With no shots left, End follows DropBubbles.
    enum class WinStage { Start = -1, AwaitArmature = 5, ExplodeBombs = 0, DropBubbles = 1, MagicTime = 6, End = 2 };

    // Limits, lanterns and the turn: ArcadeVezazezMode.cpp
    bool IsBoostArmed() const { return m_currentBoost != BoostTypes::None; }
    bool IsGoalReached() const;
    bool IsLimitUsedUp() const;
    void OnBallPathAnimationFinished() override;
    void CountBurst();
    void NewTurn() override;
    void SetCurrentBall() override;
    void SetNextBall() override;
    int DrawShooterColor() override;
    void OnCurrentBallEnds() override;
    void OnCurrent1BallEnds() { UnlockUnlessOver(); }

    // Arming and landing boosts: ArcadeVezazezMode_Boosts.cpp
    bool SetCommon(BoostTypes kind, bool free);
    Boost* RecordOf(BoostTypes kind) const;
    // A kind that has no picture leaves the sprite as it is.
    static void SetBoostSprite(engine::Sprite* sprite, BoostTypes kind);
    void SwitchCannon(const std::string& frameName);
    void SwitchEyesight(const std::string& image) { m_delegate->SwitchEyesight(image); }
    void ExchangeBalls();
    void LandBoost();
    void EndBoostTurn();

    // Firing boosts and what they hit: ArcadeVezazezMode_BoostShots.cpp
    void LiftSniperAim();
    void CottonFingerUp();
    void FireBallFingerUp();
    // Gathers the bubbles on the fireball's line and where it meets them. Answers the black hole that ends it, if any.
    Ball* TraceFireball(std::vector<engine::Point>& path);
    void FlyFireball(const std::vector<engine::Point>& path, const Ball* blackHole);
    void SniperFingerUp();
    int RemoveCalc(int row, int col, int color, bool firstBubble) override;
    int MatchEveryColor(int row, int col);
    using BaseVezazezMode::RemoveBalls;
    void RemoveBalls() override;
    void PopRestOfGroup(const Callback& popOne);
    void PopBombGroup();
    engine::Action GetFirstExplodeAnim(engine::Rgb color) override;

    // Mines and random bubbles: ArcadeVezazezMode_Mines.cpp
    using BallTest = std::function<bool(Ball*)>;
    bool AddRandomBubble(BallCallback onHit, const BallTest& accept, engine::Sprite* sprite, Callback onDone,
                         engine::Point from);
    Ball* PickBubble(const BallTest& accept) const;
    void CheckForAdditionalCombos();
    void AdditionalExplodeEffect(Ball* ball) override;

    // The win: ArcadeVezazezMode_Win.cpp
    void OnWin(WinStage stage);
    Callback GoTo(WinStage stage);
    void StartWin();
    void AwaitWinArmature();
    void dealymagictime(Callback callback);
    void ExplodeNextBomb();
    void BlastBomb(Ball* bomb);
    // A mine on a rope has burnt.
    void SecondLastExplodeAnimationFinished() { OnWin(WinStage::ExplodeBombs); }
    void PlayMagicTime();
    bool ShotRandomBall(const Callback& onDone);
    Ball* LaunchMagicBall();
    void ExplodeMagicBall(Ball* ball);
    void OnMoveDownEnded() override;

    // A boost's turn is over when its cannon has changed back *and* the board has scrolled, in either order.
    enum class BoostTurn { None, Resolving, CannonIsBack };

    int m_currentTime = 0;
    int m_currentMoves;
    std::map<BoostTypes, Boost*> m_boosts;
    BoostTypes m_currentBoost = BoostTypes::None;
    BoostTurn m_boostTurn = BoostTurn::None;
    // Tells the report of the latest change of cannon from a repeated or an outdated one.
    int m_cannonChanges = 0;
    bool m_sniperDragging = false;
    engine::Point m_touchDownPoint;
    WinStage m_winStage = WinStage::Start;
    bool m_magicTimeShown = false;
    // The borrowed ball that carries a fireball in flight.
    Ball* m_fireballBall = nullptr;
    ArcadeVezazezModeProtocol* m_scene;
    // Plain shots in a row that popped a group.
    int m_burstCount = 0;
};
