#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Classes/board/rules/BaseVezazezModeProtocol.h"
#include "Classes/board/rules/VezazezAlgorithm.h"
#include "engine/actions/Action.h"

class BallRope;
class LevelInitializer;

// What a hit did to a bubble. Only a bubble without any layer is removed; the others lose their outermost one.
enum class Reaction {
    Removed = 0,
    LostWater = 1,
    LostRibbon = 2,  // The second layer of ice.
    LostIce = 3,
    LostSnow = 4,
    LostOuterShield = 5,
    LostShield = 6,
};

// The rules of play. A turn runs in a line, each step started by the end of the animation before it:
//
//     aim -> fire -> flight -> landing -> pop -> fall -> scroll -> next ball -> aim
//                                 `------- no group -------^
//
// The shot's cell and its group are settled when it is fired; the flight only moves a sprite. The input lock is on
// from the shot until the next ball has reached the cannon. Each step has a source file of its own.
//
// The rules own neither the screen nor the level, and their callbacks run on the screen's nodes: both must outlive
// them, or go in the same frame.
class BaseVezazezMode : public engine::Object {
public:
    using Callback = std::function<void()>;
    using BallCallback = std::function<void(Ball*)>;

    // Of the unbroken run of occupied rows from the top.
    struct RowCounts {
        // Down to the last row that holds a plain colour.
        int plain = 0;
        int occupied = 0;
    };

    // The level may be null.
    BaseVezazezMode(BaseVezazezModeProtocol* delegate, LevelInitializer* level)
        : m_level(level), m_delegate(delegate) {}

    BaseVezazezModeProtocol* GetDelegate() const { return m_delegate; }
    const VezazezAlgorithm& Algorithm() const { return m_algorithm; }

    int GetScore() const { return m_score; }
    // Does not tell the screen.
    void SetScore(int score) { m_score = score; }
    // The input lock.
    bool GetIfTouched() const { return m_ifTouched; }
    void SetIfTouched(bool locked) { m_ifTouched = locked; }
    // The level has been found over, so the turn's end leaves the lock on.
    bool GetIfBeforeClose() const { return m_ifBeforeClose; }
    void SetIfBeforeClose(bool over) { m_ifBeforeClose = over; }
    // The level is closing, won or lost.
    bool GetIfClose() const { return m_ifClose; }
    void SetIfClose(bool closing) { m_ifClose = closing; }
    // The win sequence has started.
    bool GetCannonShotsWin() const { return m_cannonShotsWin; }
    void SetCannonShotsWin(bool won) { m_cannonShotsWin = won; }

    // Call it once, when the level has been laid out.
    virtual void AfterVezazezLoaded();

    // The screen stores the touch in SharedMembers before it calls one of these.
    virtual void OnFingerDown();
    virtual void OnFingerMove();
    virtual void OnFingerUp(Ball* ball);

    // Answers whether the level is over. Only with `apply` does it also end it.
    virtual bool CheckGameEnd(bool apply);
    // Shakes the board of a lost level and drops it.
    virtual void GameIsOver();
    // Drops whatever is loose and changes the turn, as if a shot had been taken.
    void MoveRowDown(int) { OnMoveDownEnded(); }

    virtual RowCounts CheckIfLowInitRows() const;
    // How many of the plain colours are on the board.
    int RemainingColors() const;
    virtual int PopScore() const { return 10; }
    virtual int FallScore() const { return 100; }

    // The six neighbours for mode 1, the only one with any. A ball that is in no cell has none.
    static std::vector<Cell> GetCloseVezazezIndices(int row, int col, int mode);

    // For the ropes, whose bubbles fall later than the fall step.
    // Answers whether the bubble floats down slowly.
    virtual bool HandleAvatarFalling(Ball* falling);
    // Does nothing unless the bubble holds a doll.
    void FreeDoll(Ball* ball);
    // Gives a fallen ball back to the screen.
    void EndFall(Ball* fallen);

protected:
    // Each half of a pop's animation.
    static constexpr float kPopBeat = 0.105f;

    // Aiming, firing and landing: BaseVezazezMode.cpp
    void SetCannonRotationPrivate(double x, double y);
    bool MayFire() const;
    // Locks the input for a shot that leaves from a place on the screen.
    void BeginShot(engine::Point from);
    // Fires from the ball's place, unless neither start coordinate is negative. `after` is given the landing cell.
    bool OnFingerUpInner(Ball* ball, int startX, int startY, const BallCallback& after, bool streak);
    virtual void OnBallPathAnimationFinished();
    void RecoilCannon();
    void ResetMotionStreak();
    void RunCannonParticlesAnimation(const std::string& plist);
    engine::Point ToBoard(engine::Point onScreen) const;
    engine::Point ToScreen(engine::Point onBoard) const;
    void AddScore(int points);

    // The group: BaseVezazezMode_Match.cpp
    virtual int RemoveCalc(int row, int col, int color, bool firstBubble);
    // The cell itself, whatever it holds, and its neighbours that a blast can break.
    std::vector<Ball*> InnerRemoveCalc(int row, int col, int mode) const;
    std::vector<Ball*> Neighbours(const Ball* ball, int mode = 1) const;
    bool IsInGroup(const Ball* ball) const;
    void ForgetLastShot();
    int GroupSize() const { return static_cast<int>(m_matchGroup.size()); }

    // Popping: BaseVezazezMode_Pop.cpp
    // Called when a group is to pop. Here it pops one member; the arcade rules go through them all.
    virtual void RemoveBalls();
    // Pops the group's member at `m_popIndex`. The last member's animation carries the turn on. A pop sound waits
    // `soundAfter` seconds.
    void RemoveBalls(bool silent, bool noLabel, float soundAfter = 0);
    // How long the pop sound of a group's member waits when the whole group pops at once, so that they run up the
    // scale.
    static float PopSoundLead(int popIndex);
    // Hits one bubble. Its sprite plays `first`, `middle`, `second` and `end`, unless the cell is empty.
    Reaction RemoveBall(Ball* ball, engine::Action first, engine::Action second, Callback middle, Callback end,
                        bool showLabel);
    // A blast. Answers its points.
    int RemoveCombos(const std::vector<Ball*>& balls, bool silent);
    virtual engine::Action GetFirstExplodeAnim(engine::Rgb color);
    virtual engine::Action GetSecondExplodeAnim();
    engine::Action GetBurningExplodeAnimation();
    // Plays a preset where the node that runs the action is on the board.
    engine::Action ParticlesOnBoard(const char* plist);
    // A bubble is about to be cleared by a hit.
    virtual void AdditionalExplodeEffect(Ball*) {}
    // A member of the group other than the last has played its first animation.
    virtual void OnExplode1BallRemoved() {}
    // Refreshes the ball, if there is one.
    void SecondAnimationFinished(Ball* ball);

    // Falling: BaseVezazezMode_Fall.cpp
    // Drops whatever no longer hangs from the top row. Answers whether that has ended the level.
    bool RemoveAdditional();
    // Scores the bubble at `index` of `count` that fall together. Answers whether a label was shown.
    bool ScoreFall(Ball* cell, int index, int count);
    // Moves the cell's content into the borrowed ball, and lets that fall.
    void DropCell(Ball* cell, Ball* falling);
    std::vector<Ball*> BorrowBalls(int count);
    std::vector<Ball*> FilledCells() const;
    virtual void OnMoveDownEnded();

    // The end of the turn: BaseVezazezMode_Turn.cpp
    void OnExplodeLastBallRemovedEnd(Ball* popped);
    void OnBallPathAnimationFinishedDelayed();
    virtual void NewTurn();
    virtual void SetCurrentBall();
    virtual void SetNextBall();
    virtual int DrawShooterColor();
    int DrawColorFromPool();
    void SetCurrentBallMagicShoot();
    void SetNextBallMagicShoots();
    // The cannon is ready again.
    virtual void OnCurrentBallEnds();
    void UnlockUnlessOver();

    // Water: BaseVezazezMode_Water.cpp
    // Every body of water takes one more bubble.
    void SpreadSeeds();

    bool m_cannonShotsWin = false;
    int m_score = 0;
    bool m_ifTouched = false;
    bool m_ifBeforeClose = false;
    bool m_ifClose = false;
    LevelInitializer* m_level;
    BaseVezazezModeProtocol* m_delegate;
    // The bubbles that the last fall step cut loose.
    int m_droppedCount = 0;
    int m_popIndex = 0;
    // What the last shot hits, in the order found.
    std::vector<Ball*> m_matchGroup;
    ShotPath m_lastShot;

private:
    struct SRemoveCalc {
        Cell cell;
        // The cell is the landing cell, or was reached straight from it.
        bool firstBubble = false;
        bool firstTouchBubble = false;
    };

    void Aim();
    // Notes the shields beside the landing cell, and answers the black hole there, if any.
    Ball* SurveyNeighbours(const Ball* landing);
    void RecoilNeighbours(const Ball* ball);
    void Stick(Ball* landing);

    bool RemoveCalcPrivate(const SRemoveCalc& item, int color);

    // These two answer the animation that takes the place of a pop's first one.
    engine::Action PeelLayer(Ball* ball, Reaction reaction);
    engine::Action Detonate(Ball* ball, int color, bool showLabel);
    void ClearBubble(Ball* ball);
    void SpreadSnow(const Ball* from);

    std::vector<Ball*> FindLooseBubbles();
    void RemoveAdditionalCalc(Cell cell);
    bool DrawsToStick(const Ball* loose) const;
    void StickUpward(Ball* loose, std::vector<Ball*>& stillLoose);
    void HangOnRope(BallRope* rope, Ball* cell, Ball* falling);
    void AnimateFallingBall(Ball* cell, Ball* falling, Callback done);
    void AnimateBabyFall(engine::Point onBoard, const Ball* ball, const char* teddy);
    bool CheckEndAfterFall(bool anythingFell);

    void LoadCannon();
    void ShowNextBall(int color);

    bool CanSpread(int type, Cell cell) const;
    Ball* FindBubbleToFlood(Ball* source, const std::set<int>& grownGroups) const;

    std::vector<Ball*> m_shieldedHit;
    VezazezAlgorithm m_algorithm;
    // From the UID of a bubble that is or was water to its group, which is named by the UID of its first bubble.
    std::map<int, int> m_spreadGroups;
};
