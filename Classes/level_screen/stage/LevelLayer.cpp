// The stage's life, its touches, and its side of the board.
#include "Classes/level_screen/LevelLayer.h"

#include <algorithm>
#include <cmath>

#include "Classes/board/BoardGeometry.h"
#include "Classes/board/FallingBallPool.h"
#include "Classes/board/VezazezNode.h"
#include "Classes/board/attachments/BallRopeManager.h"
#include "Classes/board/attachments/DollsBubbleManager.h"
#include "Classes/board/attachments/TurnBubbleManager.h"
#include "Classes/board/rules/BaseVezazezMode.h"
#include "Classes/foundation/bridges/Achievements.h"
#include "Classes/foundation/bridges/AdmobHelper.h"
#include "Classes/level_screen/LevelScreenCommon.h"
#include "Classes/map/LevelsMapLayer.h"
#include "engine/core/Log.h"
#include "engine/text/CharMapLabel.h"

using namespace engine;
using namespace level_screen;

namespace {

constexpr int kTicksBeforeWaving = 600;

// The board scrolls so that no more than this many rows are in view.
constexpr int kRowsInView = 8;
// A scroll of more ball widths than this runs at double speed.
constexpr float kLongScroll = 5;
constexpr float kSecondsPerBall = 0.2f;

}  // namespace

Ref<LevelLayer> LevelLayer::create() {
    return makeInitialised<LevelLayer>();
}

Ref<Scene> LevelLayer::createScene() {
    return Scene::create(create());
}

LevelLayer::LevelLayer() = default;

LevelLayer::~LevelLayer() {
    log::info("destructing LevelLayer");
    // Actions hold on to balls, which must not outlive their board.
    cleanUp();
}

bool LevelLayer::init() {
    m_world = CreateLevelWorld();
    startUpdates(kTickSeconds);
    return true;
}

void LevelLayer::update(float seconds) {
    StepLevelWorld(*m_world, seconds);
    if (m_boardNode) FadeRowsOutOfView();
    if (m_idleTicks++ < kTicksBeforeWaving) return;
    m_idleTicks = 0;
    if (m_bear) PlayOnBear("Waving");
}

namespace {

constexpr double kRiseToShow = 1.5;

void SetOpacity(Node& node, float shown) {
    node.setCascadesOpacity(true);
    node.setOpacity(static_cast<int>(std::lround(shown * 255)));
}

}  // namespace

// How much of what stands at this height shows as the board rises into place: it fades in as it comes up from behind
// the stage.
float LevelLayer::ShownWhileRising(float y) const {
    if (!m_stageCover->isVisible()) return 1;
    const float stageTop = m_stageCover->contentSize().height;
    return std::clamp(static_cast<float>((y - Balls(0.5) - stageTop) / Balls(kRiseToShow)), 0.0f, 1.0f);
}

// Rows interlock, so the bottoms of the row above the top one would peek out under the bar between its bubbles. A row
// is therefore drawn only once it has slid half way into view, and fades in on its way there; as the board rises, it
// also fades in as it comes up from behind the stage.
float LevelLayer::ShownAt(float y) const {
    constexpr float kShownUpTo = 0.45f;
    constexpr float kGoneFrom = 0.95f;
    const float rowsUp = (y - Settings().GetTopHeight()) / Balls(kRowPitch);
    const float belowBar = std::clamp((kGoneFrom - rowsUp) / (kGoneFrom - kShownUpTo), 0.0f, 1.0f);
    return std::min(belowBar, ShownWhileRising(y));
}

// The faces, ties and counts that ride on the bubbles fade with them, or the lowest of them would show under the bar.
void LevelLayer::FadeRowsOutOfView() {
    for (const auto& [row, cells] : m_vezazez) {
        for (const auto& [column, ball] : cells) {
            const float shown = ShownAt(m_boardNode->y() + ball->GetPosition().y);
            TrackableSprite* sprite = ball->GetSprite();
            if (sprite->opacity() == std::lround(shown * 255)) continue;
            ball->GetWrapperSprite()->setCascadesOpacity(true);
            for (Node* part :
                 {static_cast<Node*>(sprite), static_cast<Node*>(ball->GetAvatar()),
                  static_cast<Node*>(ball->GetSnowSprite()), static_cast<Node*>(ball->GetIceSwampPlanetSprite())}) {
                SetOpacity(*part, shown);
            }
            ball->GetAura()->setOpacity(static_cast<int>(std::lround(shown * Ball::kAuraOpacity)));
        }
    }
    ForEachRider([this](Node& item) { SetOpacity(item, ShownAt(item.parent()->localToWindow(item.position()).y)); });
}

// The managers keep their faces and counts in layers of their own; the ties lie in their batch.
void LevelLayer::ForEachRider(const std::function<void(engine::Node&)>& apply) const {
    for (Node* rider : m_riders) {
        for (const auto& child : rider->children()) {
            if (child->children().empty()) apply(*child);
            for (const auto& item : child->children()) apply(*item);
        }
    }
}

void LevelLayer::EndRise() {
    m_stageCover->setVisible(false);
}

void LevelLayer::onEnterFinished() {
    Layer::onEnterFinished();
    if (!IsBuilt()) return;
    AdmobHelper::showAds();
    MoveBoard(Settings().GetInitRows(), [this] {
        EndRise();
        m_mode->SetIfTouched(false);
    });
}

void LevelLayer::onExitStarted() {
    Layer::onExitStarted();
    AdmobHelper::removeAds();
}

void LevelLayer::NoteTouch(const Touch& touch) {
    m_idleTicks = 0;
    Settings().SetTouchX(touch.position.x);
    Settings().SetTouchY(touch.position.y);
}

void LevelLayer::onTouchesBegan(const Touch& touch) {
    NoteTouch(touch);
    m_mode->OnFingerDown();
}

void LevelLayer::onTouchesMoved(const Touch& touch) {
    NoteTouch(touch);
    m_mode->OnFingerMove();
}

void LevelLayer::onTouchesEnded(const Touch& touch) {
    NoteTouch(touch);
    m_mode->OnFingerUp(m_myBall);
    ForgetFinger();
}

void LevelLayer::ForgetFinger() {
    m_firstTouch = {};
    m_fingerMoved = false;
}

Ball* LevelLayer::createBallAt(int row, int col) {
    const Point centre = CellCentre({row, col});
    const auto ball = make<Ball>(m_world, centre.x, centre.y, Balls(1), Balls(1), kColorNone, col, row);
    ball->SetBoard(this);
    addBallChild(ball, false);
    m_vezazez[row][col] = ball;
    return ball;
}

void LevelLayer::addBallChild(Ball* ball, bool falling) {
    (falling ? m_fallingNode : m_boardNode)->addBubble(ball);
}

void LevelLayer::MoveBoard(int rows, const Callback& done) {
    const Point target{0, Balls(std::max(rows - kRowsInView, 0) * kRowPitch)};
    if (m_boardNode->position() == target) return done();

    const float distance = std::abs(target.y - m_boardNode->y()) / Balls(1);
    const Action scroll = moveTo(distance * (distance > kLongScroll ? kSecondsPerBall / 2 : kSecondsPerBall), target);
    for (Node* follower : m_boardFollowers) follower->run(scroll);
    m_boardNode->run(sequence(scroll, call(done)));
}

void LevelLayer::AllocBallsToFall(int count, std::vector<Ball*>& out) {
    m_fallingPool->Lend(count, out);
}

void LevelLayer::ReleaseBallToFall(Ball* ball) {
    m_fallingPool->TakeBack(ball);
}

void LevelLayer::ScoreAdded(int, int total) {
    m_scoreLabel->setText(std::to_string(total));
    Achievements::getInstance()->publishScore(total);
}

void LevelLayer::OnGameEnd(bool won, EOnGameEndReason) {
    if (!won) return m_mode->GameIsOver();
    LevelLayer::OnGameOverAnimEnd();
}

void LevelLayer::OnGameOverAnimEnd() {
    const auto map = LevelsMapLayer::createScene({});
    map->build();
    director().replaceScene(map);
}
