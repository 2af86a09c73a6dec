#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/board/Physics.h"
#include "Classes/board/rules/BaseVezazezModeProtocol.h"
#include "Classes/level_screen/stage/ParticlePool.h"
#include "engine/armature/MovementPlayer.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class Armature;
class CharMapLabel;
class Sprite;
}  // namespace engine
class AimGuide;
class BaseVezazezMode;
class FallingBallPool;

// The stage on which a level is played: the scenery, the board and its physics, the cannons and the effects. It owns
// the rules, hands them the touches, and shows what they ask for. ArcadeLevelLayer adds the level itself, the counters
// and the controls.
//
// It is made in two phases: `create` builds nothing, and `setScene` everything. The source files are in stage/.
class LevelLayer : public engine::Layer, public BaseVezazezModeProtocol {
public:
    using Callback = std::function<void()>;

    static engine::Ref<LevelLayer> create();
    static engine::Ref<engine::Scene> createScene();
    static void PreloadCaching();

    LevelLayer();
    ~LevelLayer() override;
    bool init();

    // Life, touches and the board: LevelLayer.cpp

    void update(float seconds) override;
    void onEnterFinished() override;
    void onExitStarted() override;
    void onTouchesBegan(const engine::Touch& touch) override;
    void onTouchesMoved(const engine::Touch& touch) override;
    void onTouchesEnded(const engine::Touch& touch) override;

    bool IsBuilt() const { return m_mode != nullptr; }
    const SharedWorld& GetWorld() const { return m_world; }
    const BallRows& GetVezazez() const override { return m_vezazez; }
    VezazezNode* GetVezazezNode() const override { return m_boardNode; }
    BallRopeManager* GetRopeManager() override { return m_ropeManager.get(); }
    TurnBubbleManager* GetTurnBubbleManager() override { return m_turnManager.get(); }
    DollsBubbleManager* GetDollsBubbleManager() override { return m_dollsManager.get(); }
    engine::Node* getDollsNode() override { return m_dollsNode; }
    engine::Node* GetExplosionsNode() override { return nullptr; }

    Ball* createBallAt(int row, int col) override;
    virtual void addBallChild(Ball* ball, bool falling);
    void MoveBoard(int rows, const Callback& done) override;
    void AllocBallsToFall(int count, std::vector<Ball*>& out) override;
    void ReleaseBallToFall(Ball* ball) override;

    void ScoreAdded(int points, int total) override;
    void OnGameEnd(bool won, EOnGameEndReason reason) override;
    void OnGameOverAnimEnd() override;
    void BallFired() override {}
    void TurnEnded(Ball*) override {}
    void FoundGift() override {}
    void DrawLife(int, int) override {}

    // LevelLayer_Build.cpp

    void setScene() override;

    // The cannon: LevelLayer_Cannon.cpp

    engine::Sprite* GetCannon() override { return m_cannon; }
    float GetCannonInitialScale() const override { return m_cannonInitialScale; }
    engine::Point GetCannonPosition() const override { return m_cannonPos; }
    const std::string& GetCannonFrameName() const { return m_cannonFrameName; }
    float GetCannonRotation() const override;
    void SetCannonRotation(float degrees) override;
    // Leaving a boost cannon calls `done` twice: when that has gone, and when the new one has come.
    void SwitchCannon(const std::string& frameName, const Callback& done) override;
    void SetCurrentBallCalled() override;

    Ball* GetMyBall() override { return m_myBall; }
    Ball* GetNextBall() override { return m_nextBall; }
    Ball* GetBoostBall() override { return m_boostBall; }
    engine::MotionStreak* GetMotionStreak() override { return m_motionStreak; }
    AimGuide* GetAimGuide() const { return m_aimDotsBatch; }
    engine::Sprite* GetTarget() override { return m_target; }
    engine::Point GetTargetPosition() const override { return {}; }
    void SetTargetVisibility(bool visible) override;
    void SwitchEyesight(const std::string& image) override;

    // LevelLayer_BoostCannons.cpp. Each animation brings its cannon in or sends it away, and then calls `done`.

    virtual void DragonFireballAnimation(bool enter, const Callback& done);
    virtual void SniperAnimation(bool enter, const Callback& done);
    virtual void CottonCandyAnimation(bool enter, const Callback& done);
    engine::Point GetCottonPosition() const override;
    void HideCottonFromCannon() override;

    // LevelLayer_Effects.cpp

    engine::ParticleSystem* RunParticles(const std::string& plist, engine::Point at, bool toWorld, int z) override;
    engine::ParticleSystem* RunExplosionParticles(const std::string& plist, engine::Point at, int count,
                                                  engine::Rgb color) override;
    void DrawGoodJob(int bonus) override;
    void DrawCombo(int bubblesCutLoose) override;
    void DrawMagicTime() override;
    void DrawBurstSequence(int count) override;
    void WinArmature(int kind) override;
    bool IsWinArmatureFinished() override { return m_winArmatureFinished; }

protected:
    // The build calls these two, in this order. When GetMode runs there is a cannon, but no ball yet.
    virtual engine::Ref<BaseVezazezMode> GetMode();
    virtual void LoadBalls() {}

    void ForgetFinger();

    // A hidden figure on this layer.
    engine::Armature* AddFigure(std::string_view key, engine::Point position, int zOrder = 0);
    virtual void hideArmatureCallbackListener(engine::Armature* armature, engine::MovementEvent event);
    virtual void dragonWingsCallbackListener(engine::MovementEvent event, const std::string& movement);

    bool IsBoostCannonAnimating() const { return m_dragonAnimating || m_sniperAnimating || m_cottonAnimating; }

    // The members go in the reverse of this order: the rules first, and the cells after all that points at them.
    SharedWorld m_world;
    BallRows m_vezazez;
    std::unique_ptr<FallingBallPool> m_fallingPool;
    engine::Ref<Ball> m_myBall;
    engine::Ref<Ball> m_nextBall;
    engine::Ref<Ball> m_boostBall;
    std::unique_ptr<DollsBubbleManager> m_dollsManager;
    std::unique_ptr<TurnBubbleManager> m_turnManager;
    std::unique_ptr<BallRopeManager> m_ropeManager;
    engine::Ref<BaseVezazezMode> m_mode;

    // From here on, a plain pointer is to a node that the layer's tree owns.
    VezazezNode* m_boardNode = nullptr;
    VezazezNode* m_fallingNode = nullptr;
    engine::Node* m_dollsNode = nullptr;
    // These scroll with the board node.
    std::vector<engine::Node*> m_boardFollowers;
    // While the board rises into place it comes up from behind the stage: this repeats the sky over everything of the
    // board below the top of the stage's figures, and goes once the board is in place. Its height is that top.
    engine::Node* m_stageCover = nullptr;
    // What rides on the bubbles: the dolls' faces, the ropes' ties and the countdowns.
    std::vector<engine::Node*> m_riders;
    engine::MotionStreak* m_motionStreak = nullptr;
    engine::CharMapLabel* m_scoreLabel = nullptr;

    engine::Sprite* m_cannon = nullptr;
    // The stand, which holds the next ball.
    engine::Sprite* m_cannonFront = nullptr;
    // The kind that is shown, or is on its way in.
    std::string m_cannonFrameName;
    float m_cannonInitialScale = 1;
    // Where the two return to after every change of cannon. The current and the next ball sit at the same places.
    engine::Point m_cannonPos;
    engine::Point m_cannonFrontPos;

    // The teddy who works the cannon. He waves when there has been no touch for long.
    engine::Armature* m_bear = nullptr;
    engine::Sprite* m_bearShadow = nullptr;
    int m_idleTicks = 0;

    // Aiming.
    AimGuide* m_aimDotsBatch = nullptr;
    engine::Sprite* m_target = nullptr;
    float m_aimAngle = 0;
    // Where the finger came down, or (0, 0), and whether it has since been dragged rather than just trembled.
    engine::Point m_firstTouch;
    bool m_fingerMoved = false;

    // The effects. The figures are hidden between their turns.
    ParticlePool m_particlePool;
    engine::Armature* m_winArmature = nullptr;
    engine::Armature* m_magicTime = nullptr;
    engine::Armature* m_cottonCandy = nullptr;
    engine::Armature* m_combo = nullptr;
    engine::Armature* m_dragonFlying = nullptr;
    bool m_winArmatureFinished = false;
    int m_lastBurst = -1;

    // The cannons that take the regular one's place while a boost is armed.
    engine::Armature* m_dragonLanding = nullptr;
    engine::Armature* m_sniperSoap = nullptr;
    float m_sniperSoapScale = 1;
    // These two are null from the moment they start to leave. The pot's parts are valid only with the pot.
    engine::Sprite* m_sniperCannon = nullptr;
    engine::Node* m_cottonCannon = nullptr;
    engine::Sprite* m_cottonBack = nullptr;
    engine::Sprite* m_cottonFront = nullptr;
    engine::Sprite* m_cottonBomb = nullptr;
    engine::EffectId m_cottonLoopSoundId = 0;
    bool m_dragonAnimating = false;
    bool m_sniperAnimating = false;
    bool m_cottonAnimating = false;

private:
    void NoteTouch(const engine::Touch& touch);
    void FadeRowsOutOfView();
    float ShownWhileRising(float y) const;
    float ShownAt(float y) const;
    void EndRise();
    void ForEachRider(const std::function<void(engine::Node&)>& apply) const;

    void AddBoard();
    void AddWalls();
    void AddStageFront(const engine::Sprite& ground);
    void CoverStage();
    void AddShooterBalls();
    void AddScoreLabel();

    void AddCannon();
    void AddGunner();
    void PlayOnBear(std::string_view movement);
    void bearAnimationCallbackHandler(engine::MovementEvent event, const std::string& movement);
    // Answers whether the new cannon is a boost's.
    bool SwitchBoostCannons(const std::string& frameName, const Callback& done);
    void SwitchBarrel(const std::string& frameName, bool toBoost, engine::Point drop, const Callback& done);
    void SwitchShooterBalls(bool toRegular, engine::Point drop);

    engine::Point DragonSeat() const;
    void FitDragonOnStand();
    void FitSniperOnStand();
    void AddPot();
    void FillPot();

    void AddBanners();
    void FlyDragonOver(std::string_view movement, bool rightward);
    void DropDragon();
};
