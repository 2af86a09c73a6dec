/*
 * Lets tests play the rules against real balls, ropes and physics, and then see what the rules
 * asked for and when. Lasting parts such as the cells, the cannon and the balls at it are handed
 * out by getters, while notices to the player become short texts in one shared list, in the order
 * in which they come. Tests compare that list and look into the public members. Calls that matter
 * to neither have empty bodies or fixed answers.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/board/Ball.h"
#include "Classes/board/FallingBallPool.h"
#include "Classes/board/VezazezNode.h"
#include "Classes/board/attachments/BallRopeManager.h"
#include "Classes/board/attachments/DollsBubbleManager.h"
#include "Classes/board/attachments/TurnBubbleManager.h"
#include "Classes/board/rules/ArcadeVezazezMode.h"
#include "engine/scene/MotionStreak.h"

// The least level screen that the rules can be played on: a real board, world and cannon with the game's measures and
// timings, and a list of what the rules have asked of it.
class RecordingScreen : public engine::Node, public BaseVezazezModeProtocol, public ArcadeVezazezModeProtocol {
public:
    // One particle effect that was asked for, with its place as RunParticles worked it out.
    struct Burst {
        std::string plist;
        engine::Point onScreen;
    };

    RecordingScreen(LevelInitializer* level, std::map<BoostTypes, Boost*> boosts);
    // Moves the physics on with the scene's own time, so bodies and actions advance together when
    // a test ticks.
    void update(float seconds) override { StepLevelWorld(*world, seconds); }

    VezazezNode* GetVezazezNode() const override { return m_boardNode; }
    Ball* createBallAt(int row, int col) override;
    const BallRows& GetVezazez() const override { return m_cells; }
    // Null while the rules are being constructed, as the constructor makes the rope manager last.
    BallRopeManager* GetRopeManager() override { return m_ropes.get(); }
    TurnBubbleManager* GetTurnBubbleManager() override { return &m_countdowns; }
    DollsBubbleManager* GetDollsBubbleManager() override { return &m_dolls; }
    engine::Point GetCannonPosition() const override { return m_cannon->position(); }
    int GravityPercent() const override { return gravityPercent; }

    void BallFired() override { Note("fired"); }
    // A ball given here means that the turn popped something, and null that the shot merely stuck.
    void TurnEnded(Ball* current) override { Note(current ? "turn popped" : "turn stuck"); }
    // Each award is its own entry, so a test can see single pops and not just the total.
    void ScoreAdded(int points, int) override { Note("score", points); }
    void FoundGift() override { Note("gift"); }
    void MoveBoard(int rows, const std::function<void()>& done) override;
    // The reason is written as its number: a win gives "end won 0", running out of moves "end lost
    // 2" and running out of time "end lost 3".
    void OnGameEnd(bool won, EOnGameEndReason reason) override { Note(won ? "end won" : "end lost", int(reason)); }
    void OnGameOverAnimEnd() override { Note("tumbled"); }

    void DrawGoodJob(int bonus) override { Note("bonus", bonus); }
    void WinArmature(int kind) override;
    // Turns true one second after WinArmature, so the rules have to wait for the cheer as they
    // would in play.
    bool IsWinArmatureFinished() override { return m_armatureFinished; }
    void DrawCombo(int count) override { Note("combo", count); }
    void DrawMagicTime() override { Note("magic time"); }
    void DrawBurstSequence(int count) override { Note("burst", count); }
    void DrawLife(int, int) override {}

    engine::ParticleSystem* RunParticles(const std::string& plist, engine::Point at, bool toWorld, int) override;
    // Explosions come in board coordinates and are recorded like other bursts; their colour and
    // the extra number are dropped.
    engine::ParticleSystem* RunExplosionParticles(const std::string& plist, engine::Point at, int,
                                                  engine::Rgb) override {
        return RunParticles(plist, at, true, 0);
    }
    // Borrowed balls must come back through ReleaseBallToFall, and the tests watch the pool's lent
    // count to see that they do.
    void AllocBallsToFall(int count, std::vector<Ball*>& out) override { pool->Lend(count, out); }
    void ReleaseBallToFall(Ball* ball) override { pool->TakeBack(ball); }

    engine::Sprite* GetCannon() override { return m_cannon; }
    // A plain 1, so scales worked out from the cannon stay unchanged.
    float GetCannonInitialScale() const override { return 1; }
    float GetCannonRotation() const override { return m_cannon->rotation(); }
    void SetCannonRotation(float degrees) override { m_cannon->setRotation(degrees); }
    void SwitchCannon(const std::string& frameName, const std::function<void()>& done) override;
    engine::Point GetCottonPosition() const override { return m_cannon->position(); }
    void HideCottonFromCannon() override {}

    Ball* GetMyBall() override { return m_current; }
    Ball* GetNextBall() override { return m_next; }
    Ball* GetBoostBall() override { return m_boost; }
    // There is no aiming target here, so the rules have to manage with null.
    engine::Sprite* GetTarget() override { return nullptr; }
    void SetTargetVisibility(bool) override {}
    // Keeps the last image alone, outside the list of events.
    void SwitchEyesight(const std::string& image) override { eyesight = image; }
    engine::MotionStreak* GetMotionStreak() override { return m_streak; }
    // A fixed point, so flights towards the goal have the same length in each run.
    engine::Point GetTargetPosition() const override { return {50, 1250}; }
    engine::Node* getDollsNode() override { return this; }
    engine::Node* GetExplosionsNode() override { return nullptr; }

    void MovesChanged(int shots) override { Note("shots", shots); }
    void TimeChanged(int) override {}
    void Runbearjump() override {}
    void RunWinAnimations() override {}
    // The flag is written as a number, so switching the features off reads "features 0".
    void EnableAllGameFeatures(bool enable) override { Note("features", enable); }
    // The lantern stays lit, since HasFireballLantern answers from the same flag and nothing here
    // puts it out.
    void FireballLantern() override { fireballLantern = true; }
    void BombLantern() override { bombLantern = true; }
    bool HasFireballLantern() override { return fireballLantern; }
    bool HasBombLantern() override { return bombLantern; }
    void HideCancelBoost() override {}
    engine::Point GetVezazeZoapSniperPosition() const override { return m_cannon->position(); }
    // No gifts at random, so the gifts in a test are the ones laid on its board.
    bool IsRandomGift(int) override { return false; }
    engine::Point GetMovesPosition() const override { return {}; }

    // Puts the board at once where MoveBoard would take it.
    void ScrollTo(int rows);

    // Declared before the rules, the pool and the ropes. Members are destroyed in reverse order,
    // so this hold on the world is let go after theirs.
    SharedWorld world = CreateLevelWorld();
    engine::Ref<ArcadeVezazezMode> rules;
    std::unique_ptr<FallingBallPool> pool;
    // Public so that tests can count the rope pieces; the layer is empty when no rope is left.
    engine::Ref<engine::Node> ropeLayer = Node::create();
    // Holds the ties, the dolls' faces and the countdowns.
    engine::Ref<engine::Node> attachmentLayer = Node::create();

    // Grows in call order and is not cleared here, so a comparison covers all that has happened
    // since the screen was made.
    std::vector<std::string> events;
    std::vector<Burst> bursts;
    std::string eyesight;
    // Read by the rules through GravityPercent. At 0 loose bubbles fall, and the gravity test sets
    // 100 to lift them.
    int gravityPercent = 0;
    bool fireballLantern = false;
    bool bombLantern = false;

private:
    void Note(std::string event) { events.push_back(std::move(event)); }
    // Joins the two with one space, so "score" and 10 become "score 10". Tests match these texts
    // exactly.
    void Note(const std::string& event, int number) { Note(event + " " + std::to_string(number)); }
    engine::Ref<Ball> AddShooterBall(VezazezNode& view, engine::Point place, int color);

    engine::Ref<VezazezNode> m_boardNode;
    // The nodes that ScrollTo and MoveBoard shift as one. A layer left out would stay behind the
    // cells on a tall board.
    std::vector<engine::Ref<engine::Node>> m_scrolling;
    BallRows m_cells;
    // Its initialiser uses attachmentLayer, so that member has to stay declared above this one and
    // the next.
    DollsBubbleManager m_dolls{attachmentLayer, this};
    TurnBubbleManager m_countdowns{attachmentLayer, this};
    // A pointer, unlike the two managers above, because it is made in the constructor's body once
    // the rules exist.
    std::unique_ptr<BallRopeManager> m_ropes;
    engine::Ref<engine::Sprite> m_cannon;
    engine::Ref<engine::MotionStreak> m_streak;
    engine::Ref<Ball> m_current;
    engine::Ref<Ball> m_next;
    engine::Ref<Ball> m_boost;
    bool m_armatureFinished = false;
};
