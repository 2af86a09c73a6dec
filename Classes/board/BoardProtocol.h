#pragma once

#include <map>
#include <vector>

#include "Classes/board/Cell.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
}

class Ball;
class BallRopeManager;
class DollsBubbleManager;
class RandomLevelInitializer;
class TurnBubbleManager;
class VezazezNode;

// The cells, by row and then by column. A cell exists once a ball has been made for it, and stays when it is emptied.
using BallRows = std::map<int, std::map<int, engine::Ref<Ball>>>;

// The board, as everything but the level screen sees it. The screen owns the cells, the view and the managers; this
// base keeps track of what the balls hold.
class BoardProtocol {
public:
    // What the level screen provides.
    virtual VezazezNode* GetVezazezNode() const = 0;
    // Makes an empty ball at the cell's centre: attached to this board, stored in the cells and added to the view.
    virtual Ball* createBallAt(int row, int col) = 0;
    virtual const BallRows& GetVezazez() const = 0;
    virtual BallRopeManager* GetRopeManager() = 0;
    virtual TurnBubbleManager* GetTurnBubbleManager() = 0;
    virtual DollsBubbleManager* GetDollsBubbleManager() = 0;
    // On the screen.
    virtual engine::Point GetCannonPosition() const = 0;
    // The chance that a bubble cut loose sticks to those above it instead of falling.
    virtual int GravityPercent() const { return 0; }

    // A shot has been taken: the countdown bubbles tick.
    virtual void SetCurrentBallCalled();

    // Cells. A missing one is null unless it is created.
    Ball* GetBubbleAtIndex(int row, int col, bool create);
    Ball* GetBubbleAt(Cell cell) const;
    engine::Point GetBallPosAt(int row, int col) const;
    // Every cell, empty ones too, row by row.
    std::vector<Ball*> GetAllBubbles() const;
    // Draws a row and then one of its cells, which may be empty. Null on a board without cells.
    Ball* GetRandomBubble() const;

    // The registries, which the balls keep up to date. Adding and deleting answer whether anything changed. The lists
    // are copies, in the order of registration, because they change while they are walked.
    bool AddIce(Ball* ball);
    bool DeleteIce(Ball* ball);
    bool AddBomb(Ball* ball);
    bool DeleteBomb(Ball* ball);
    bool AddSpreading(Ball* ball);
    bool DeleteSpreading(Ball* ball);
    std::vector<Ball*> GetAllIce() const { return m_ice; }
    std::vector<Ball*> GetAllBomb() const { return m_bombs; }
    std::vector<Ball*> GetAllSpreading() const { return m_spreading; }

    // How often each code occurs as the colour or the second colour of an attached ball.
    void AddColor(int code);
    void DeleteColor(int code);
    int GetTotalVezazez(int code) const;
    // The plain colours that are present, with their counts.
    std::map<int, int> GetColorsCount() const { return m_plainColors; }
    // One of the plain colours that are present, each as likely as another; 0 when there is none.
    virtual int GetNewColor();
    // One of the level's pool; 0 when that is empty.
    virtual int GetNewColorFromLvl(const RandomLevelInitializer* level);

    void updateUIDForBall(Ball* ball);
    Ball* getBallFromUID(int uid) const;

    // A follower is a node that rides on a bubble: a doll's face, a countdown, a rope's tie. It belongs to the UID.
    void addFollower(Ball* ball, engine::Node* node, bool removeOnExplode, bool removeOnFall);
    // The ball has taken over a UID: its followers change over.
    void movedVezazez(Ball* ball);
    // The bubble is gone. Its followers stop following, and those marked for this kind of end leave the scene.
    void explodeBubble(Ball* ball);
    void fallBubble(Ball* ball);
    // The node stays where it is.
    void stopFollower(int uid, engine::Node* node);

protected:
    ~BoardProtocol() = default;

private:
    struct SFollower {
        engine::Ref<engine::Node> node;
        Ball* ball = nullptr;
        bool removeOnExplode = false;
        bool removeOnFall = false;
    };

    void DropFollowers(int uid, bool SFollower::*shouldRemove);

    std::vector<Ball*> m_ice;
    std::vector<Ball*> m_bombs;
    std::vector<Ball*> m_spreading;
    std::map<int, Ball*> m_ballsByUid;
    // Neither has an entry for a count of 0.
    std::map<int, int> m_plainColors;
    std::map<int, int> m_otherCodes;
    std::map<int, std::vector<SFollower>> m_followers;
};
