/*
 * Builds a board, a cannon and the physics around them, so that the rules can run without the
 * game's level screen. The constructor sets the shared measures first, because the positions and
 * sizes of balls are worked out from them, then makes the nodes, the pool, the rules and the
 * ropes, and starts the updates last. After that the rules call in: requests are written down as
 * text, and those with a callback answer it through timed actions.
 */
#include "tests/board/RecordingScreen.h"

#include <algorithm>

#include "Classes/board/BoardGeometry.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/shared/SharedMembers.h"
#include "engine/actions/Actions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

// The width holds 11 balls and half a ball more, since odd rows are shifted by half. In a window
// 1150 wide a ball is 100 wide, and the centres may lie from 50 to 1100.
void SetUpGeometry() {
    const double width = windowSize().width / 11.5;
    SharedMembers& shared = *SharedMembers::getInstance();
    shared.SetBallWidth(width);
    shared.SetStartX(width / 2);
    shared.SetEndX(windowSize().width - width / 2);
    shared.SetTopHeight(windowSize().height - 1.3f * width - width / 30);
}

// Up to eight rows need no scrolling. Twelve rows move the board up by four row pitches.
Point ScrollFor(int rows) {
    return {0, std::max(0, rows - 8) * kRowPitch * BallWidth()};
}

}  // namespace

RecordingScreen::RecordingScreen(LevelInitializer* level, std::map<BoostTypes, Boost*> boosts) {
    SetUpGeometry();
    const SharedFiles& files = *SharedFiles::getInstance();
    for (auto sheet : {files.GetVezazezPlist(), files.GeSnowVezazezPlist(), files.GetAvatarsPlist()}) {
        frames().addSheet(sheet);
    }

    const auto fallingNode = VezazezNode::create();
    m_boardNode = VezazezNode::create();
    // These four move together, so that falling balls, ropes and attachments stay in line with the
    // cells.
    m_scrolling = {fallingNode, m_boardNode, attachmentLayer, ropeLayer};
    for (Node* node : m_scrolling) addChild(node);
    m_streak = MotionStreak::create(0.2f, 3, 30, kWhite, "star_particle.png");
    m_boardNode->addChild(m_streak);

    // Centred, and 16.5 row pitches below the centres of the top row.
    const Point cannon{windowSize().width / 2, CellCentre({0, 0}).y - BallWidth() * 16.5 * kRowPitch};
    m_cannon = Sprite::create();
    m_cannon->setPosition(cannon);
    addChild(m_cannon);
    const auto shooters = VezazezNode::create();
    addChild(shooters);
    m_next = AddShooterBall(*shooters, cannon - Point(0, 70), kColorRed);
    m_current = AddShooterBall(*shooters, cannon, kColorRed);
    // Shares the cannon's place with the current ball, while the next ball waits 70 below.
    m_boost = AddShooterBall(*shooters, cannon, kColorBoost);

    pool = std::make_unique<FallingBallPool>(world, fallingNode);
    // The rules get this screen in two roles. The ropes do not exist yet, so GetRopeManager
    // answers null until the next line has run.
    rules = make<ArcadeVezazezMode>(this, this, level, std::move(boosts));
    m_ropes = std::make_unique<BallRopeManager>(world, ropeLayer, attachmentLayer);
    // Needs the finished rules, which is why the rope manager is made after them.
    m_ropes->SetMode(rules);
    startUpdates();
}

Ref<Ball> RecordingScreen::AddShooterBall(VezazezNode& view, Point place, int color) {
    auto ball = make<Ball>(world, place.x, place.y, BallWidth(), BallWidth(), color);
    ball->updateSprite();
    view.addBubble(ball);
    return ball;
}

Ball* RecordingScreen::createBallAt(int row, int col) {
    const Point centre = CellCentre({row, col});
    // Colour 0 is an empty cell, so the caller gives the ball its colour afterwards. The cell is
    // overwritten whatever it held.
    Ball* ball = m_cells[row][col] = make<Ball>(world, centre.x, centre.y, BallWidth(), BallWidth(), 0, col, row);
    ball->SetBoard(this);
    m_boardNode->addBubble(ball);
    return ball;
}

void RecordingScreen::ScrollTo(int rows) {
    for (Node* node : m_scrolling) node->setPosition(ScrollFor(rows));
}

void RecordingScreen::MoveBoard(int rows, const std::function<void()>& done) {
    Note("scroll", rows);
    const float ballWidths = ScrollFor(rows).distanceTo(m_boardNode->position()) / BallWidth();
    // Nothing to move, so the callback runs before this call returns. Callers must be ready for
    // both ways.
    if (ballWidths == 0) return done();
    // Short ways take 0.2 seconds a ball width and longer ones 0.1, so five widths take 1 second
    // but six take 0.6.
    const Action move = moveTo(ballWidths * (ballWidths <= 5 ? 0.2f : 0.1f), ScrollFor(rows));
    // All four nodes move, but the board's alone carries the callback, so it is called once.
    for (Node* node : m_scrolling) node->run(node == m_boardNode.get() ? sequence(move, call(done)) : move);
}

void RecordingScreen::WinArmature(int kind) {
    Note("cheer", kind);
    // The rules ask IsWinArmatureFinished for this flag. It is not cleared again, so a screen is
    // good for one win.
    run(sequence(delay(1), call([this] { m_armatureFinished = true; })));
}

// As in the game, a change back to the regular cannon stops the cannon's actions and is reported twice.
void RecordingScreen::SwitchCannon(const std::string& frameName, const std::function<void()>& done) {
    Note("cannon " + frameName);
    m_cannon->stopAllActions();
    if (frameName == "cannon_reg.png") m_cannon->run(sequence(delay(0.4f), call(done)));
    // Runs on the screen and not on the cannon, so stopping the cannon's actions does not cancel
    // it.
    run(sequence(delay(0.7f), call(done)));
}

ParticleSystem* RecordingScreen::RunParticles(const std::string& plist, Point at, bool toWorld, int) {
    // Positions given in the board's own coordinates are turned into window ones, which lets a
    // test compare them on a scrolled board.
    bursts.push_back({plist, toWorld ? m_boardNode->localToWindow(at) : at});
    return make<ParticleSystem>();
}
