#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/board/Physics.h"
#include "Classes/board/rules/BaseVezazezModeProtocol.h"
#include "Classes/level_screen/stage/ParticlePool.h"
#include "Classes/level_screen/stage/StageState.h"
#include "engine/armature/MovementPlayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class CharMapLabel;
}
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

    engine::Sprite* GetCannon() override { return m_cannon.barrel; }
    float GetCannonInitialScale() const override { return m_cannon.initialScale; }
    engine::Point GetCannonPosition() const override { return m_cannon.position; }
    const std::string& GetCannonFrameName() const { return m_cannon.frameName; }
    float GetCannonRotation() const override;
    void SetCannonRotation(float degrees) override;
    // Leaving a boost cannon calls `done` twice: when that has gone, and when the new one has come.
    void SwitchCannon(const std::string& frameName, const Callback& done) override;
    void SetCurrentBallCalled() override;

    Ball* GetMyBall() override { return m_myBall; }
    Ball* GetNextBall() override { return m_nextBall; }
    Ball* GetBoostBall() override { return m_boostBall; }
    engine::MotionStreak* GetMotionStreak() override { return m_motionStreak; }
    AimGuide* GetAimGuide() const { return m_aimGuide; }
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
    bool IsWinArmatureFinished() override { return m_banners.winFinished; }

protected:
    // The build calls these two, in this order. When GetMode runs there is a cannon, but no ball yet.
    virtual engine::Ref<BaseVezazezMode> GetMode();
    virtual void LoadBalls() {}

    // A hidden figure on this layer.
    engine::Armature* AddFigure(std::string_view key, engine::Point position, int zOrder = 0);
    virtual void hideArmatureCallbackListener(engine::Armature* armature, engine::MovementEvent event);
    virtual void dragonWingsCallbackListener(engine::MovementEvent event, const std::string& movement);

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

    VezazezNode* m_boardNode = nullptr;
    VezazezNode* m_fallingNode = nullptr;
    engine::Node* m_dollsNode = nullptr;
    // These scroll with the board node.
    std::vector<engine::Node*> m_boardFollowers;
    engine::MotionStreak* m_motionStreak = nullptr;
    engine::CharMapLabel* m_scoreLabel = nullptr;

    AimGuide* m_aimGuide = nullptr;
    engine::Sprite* m_target = nullptr;
    float m_aimAngle = 0;

    ParticlePool m_particlePool;
    level_screen::Cannon m_cannon;
    level_screen::Gunner m_gunner;
    level_screen::Banners m_banners;
    level_screen::BoostCannons m_boostCannons;
    level_screen::Finger m_finger;

private:
    void NoteTouch(const engine::Touch& touch);

    void AddBoard();
    void AddWalls();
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

    void AddPot();
    void FillPot();

    void AddBanners();
    void FlyDragonOver(std::string_view movement, bool rightward);
    void DropDragon();
};
