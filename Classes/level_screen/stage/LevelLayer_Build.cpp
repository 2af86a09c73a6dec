// Building the stage, from the back to the front.
#include <algorithm>
#include <cmath>

#include "Classes/board/FallingBallPool.h"
#include "Classes/board/VezazezNode.h"
#include "Classes/board/attachments/BallRopeManager.h"
#include "Classes/board/attachments/DollsBubbleManager.h"
#include "Classes/board/attachments/TurnBubbleManager.h"
#include "Classes/board/rules/BaseVezazezMode.h"
#include "Classes/effects/EffectArmatures.h"
#include "Classes/foundation/shared/IPositioner.h"
#include "Classes/level_screen/LevelLayer.h"
#include "Classes/level_screen/LevelScreenCommon.h"
#include "Classes/level_screen/stage/AimGuide.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureRegistry.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/MotionStreak.h"
#include "engine/text/CharMapLabel.h"

using namespace engine;
using namespace level_screen;

namespace {

constexpr int kColumns = 11;
constexpr int kRows = 17;
constexpr double kBoardWidth = kColumns + 0.5;
constexpr int kPopSounds = 7;
constexpr int kTargetZOrder = 2;
constexpr float kNextBallScale = 0.8f;
constexpr Rgba kWallShade = withAlpha(kBlack, 40);
constexpr const char* kWallShadeImage = "wall_shade.png";
constexpr const char* kStageFrontImage = "stage_front.png";

void LoadFigures() {
    for (const char* sheet :
         {Assets().GetBearArmaturePlist(), Assets().GetLevelsGirrafePlist(), Assets().GetComboPlist(),
          Assets().GetMagicTimePlist(), "DragonFlying0.plist", "DragonLanding0.plist"}) {
        frames().addSheet(sheet);
    }
    Append_CanonLeoAnimation_ExportJson();
    Append_CanonTeddyAnimation_ExportJson();
    Append_Combo_ExportJson();
    Append_magictime2_ExportJson();
    Append_DragonFlying_ExportJson();
    Append_DragonLanding_ExportJson();
    for (const char* file : {"SniperSoapLoad.ExportJson", "CottonCandy.ExportJson", "CottonCandyText.ExportJson",
                             "BearHappy.ExportJson"}) {
        armatures().addFile(file);
    }
}

// The board is centred, and hangs below the bar at the top of the window.
void MeasureBoard() {
    const auto [width, height] = windowSize();
    SharedMembers& settings = Settings();
    settings.SetTotalColumns(kColumns);
    settings.SetTotalRows(kRows);
    settings.SetBallWidth(IPositioner::getInstance()->GetBallWidth(nullptr));

    const double ball = settings.GetBallWidth();
    const float margin = (width - Balls(kBoardWidth)) / 2;
    settings.SetStartX(static_cast<float>(margin + ball / 2));
    settings.SetEndX(static_cast<float>(width - margin - ball / 2));
    settings.SetTopHeight(height - 1.3f * ball - ball / 30);
}

// The scenery's horizon lies just below the cannon, so that it stands on the floor in a window of any shape.
float Horizon() {
    return CannonSeat().y - Balls(1.0 / 3);
}

// A picture that spans the window, is at least so high, and has the horizon at a share of its height.
Ref<Sprite> Scenery(std::string_view image, float horizonShare, float height) {
    auto picture = Sprite::create(image);
    picture->setScale(std::max(ScaleForWidth(picture, windowSize().width), ScaleForHeight(picture, height)));
    picture->setAnchor({0.5f, horizonShare});
    picture->setPosition({windowSize().width / 2, Horizon()});
    return picture;
}

Ref<Sprite> Sky() {
    constexpr float kHiddenShare = 0.2f;
    UsePixelFormat(PixelFormat::RGB565);
    return Scenery(Assets().GetLevelsTopImage(), kHiddenShare, (windowSize().height - Horizon()) / (1 - kHiddenShare));
}

// Bubbles fall out of sight behind it. Above the horizon it is clear.
Ref<Sprite> Ground() {
    constexpr float kSolidShare = 0.6f;
    UsePixelFormat(PixelFormat::RGBA8888);
    return Scenery("bg2.png", kSolidShare, Horizon() / kSolidShare);
}

}  // namespace

void LevelLayer::PreloadCaching() {
    const SharedFiles& files = Assets();
    // As cached frames these are never released, so no level has to wait for them.
    for (const char* image : {files.GetLevelsTopImage(), "bg2.png", kStageFrontImage, kWallShadeImage, "curtain.png",
                              "curtain_rope.png", "curtain_top_2.png", "loading.png", files.GetBubbleAuraImage(),
                              files.GetVezazezHintImage(), "tie_texture.png", "rope_texture.png"}) {
        frames().add(image, frames().fromFile(image));
    }
    for (const char* sheet : {files.GetLevelsBaloonPlist(), files.GetVezazezPlist(), files.GeSnowVezazezPlist(),
                              files.GetCannonsPlist(), files.GetAvatarsPlist(), "cannon_props.plist"}) {
        frames().addSheet(sheet);
    }
    for (const char* sound :
         {files.GetComboSound(), files.GetCottonCannonSound(), files.GetShootingSound(), files.GetBallApearSound(),
          files.GetMagicExplodeSound(), files.GetCottonExplodeSound(), files.GetPowerupBombSound(),
          files.GetPowerupFireBallSound(), files.GetMineApearSound(), files.GetGoodJobSound(), files.GetAmazingSound(),
          files.GetSuperSound(), files.GetGreatSound(), files.GetStarSound(), files.Get5SecLeftSound(),
          files.GetPaperSound(), files.GetRopeStrechSound()}) {
        audio().preloadEffect(sound);
    }
    for (int i = 0; i < kPopSounds; ++i) audio().preloadEffect(files.GetExplodeSound(i));
}

void LevelLayer::setScene() {
    LoadFigures();
    MeasureBoard();
    setTouchesEnabled(true);

    addChild(Sky());
    UsePixelFormat(PixelFormat::RGBA4444);
    m_particlePool.AddTo(*this);
    AddBoard();
    m_stageCover = AddTo(this, Node::create());
    AddStageFront(*AddTo(this, Ground()));
    m_aimDotsBatch = AddTo(this, make<AimGuide>());
    AddWalls();
    AddCannon();

    // No shot is taken until the board has slid in.
    m_mode = GetMode();
    m_mode->SetIfTouched(true);
    m_ropeManager->SetMode(m_mode);

    AddShooterBalls();
    LoadBalls();
    for (Ball* ball : {m_myBall.get(), m_nextBall.get()}) {
        ball->SetColor(GetNewColor());
        ball->updateSprite();
    }
    m_mode->AfterVezazezLoaded();
    m_fallingPool = std::make_unique<FallingBallPool>(m_world, m_fallingNode);

    AddScoreLabel();
    m_target = AddTo(this, SpriteOfWidth(Assets().GetTargetImage(), Balls(2.3)), kTargetZOrder);
    m_target->setVisible(false);
    m_aimDotsBatch->Paint(Ball::GetColor(m_myBall));
    AddGunner();
    AddBanners();
    CoverStage();

    // The board waits one screen below its place.
    m_boardNode->setY(-windowSize().height);
    for (Node* follower : m_boardFollowers) follower->setY(m_boardNode->y());
}

Ref<BaseVezazezMode> LevelLayer::GetMode() {
    return make<BaseVezazezMode>(this, nullptr);
}

void LevelLayer::AddBoard() {
    m_fallingNode = AddTo(this, VezazezNode::create());
    m_dollsNode = AddTo(this, Node::create());
    m_boardNode = AddTo(this, VezazezNode::create());
    Node* countdowns = AddTo(this, Node::create());
    Node* dollFaces = AddTo(this, Node::create());
    Node* ties = AddTo(this, BatchNode::create("tie_texture.png"));
    Node* ropes = AddTo(this, BatchNode::create("rope_texture.png"));
    m_boardFollowers = {dollFaces, ties, ropes, m_fallingNode, countdowns};
    m_riders = {dollFaces, ties, countdowns};

    m_dollsManager = std::make_unique<DollsBubbleManager>(dollFaces, this);
    m_ropeManager = std::make_unique<BallRopeManager>(m_world, ropes, ties);
    m_turnManager = std::make_unique<TurnBubbleManager>(countdowns, this);
    m_motionStreak = AddTo(m_boardNode, MotionStreak::create(0.2f, 3, Balls(0.5), kWhite, "texture.png"));
}

// In a window that is wider than the board, a shade shows where the shots bounce. It deepens over the first half ball
// outside the board, so that the scenery has no hard seam at the board's edges.
void LevelLayer::AddWalls() {
    const float width = windowSize().width;
    const float height = windowSize().height;
    const float margin = Settings().GetStartX() - Balls(0.5);
    if (margin <= 0) return;
    const float fade = std::min(margin, Balls(0.5));
    // The fade runs outwards from the board's edge, and the solid shade from its end to the window's.
    const auto addWall = [&](bool left) {
        const float edge = left ? margin : width - margin;
        AddTo(this, ColorLayer::create(kWallShade, {margin - fade, height}))->setX(left ? 0 : edge + fade);
        auto shade = Sprite::create(kWallShadeImage);
        shade->setAnchor({0, 0});
        shade->setScale(fade / shade->contentSize().width * (left ? -1 : 1), height / shade->contentSize().height);
        shade->setPosition({edge, 0});
        shade->setOpacity(kWallShade.a);
        addChild(shade);
    };
    addWall(true);
    addWall(false);
}

// A window that is short for its width cuts the front of the stage off under the cannon. A strip of footlights then
// runs along its bottom edge, low enough to leave the floor under the figures.
void LevelLayer::AddStageFront(const Sprite& ground) {
    constexpr float kShareOfFloor = 0.3f;
    if (ground.boundingBox().y > -1) return;
    auto tile = Sprite::create(kStageFrontImage);
    const float scale = std::min(ground.scale(), Horizon() * kShareOfFloor / tile->contentSize().height);
    const float step = std::floor(tile->contentSize().width * scale);
    for (float x = 0; x < windowSize().width; x += step) {
        if (x > 0) tile = Sprite::create(kStageFrontImage);
        tile->setAnchor({0, 0});
        tile->setScale(step / tile->contentSize().width, scale);
        tile->setX(x);
        addChild(tile);
    }
}

void LevelLayer::CoverStage() {
    const float stageTop =
        std::max({m_bear->boundingBox().top(), m_cannon->boundingBox().top(), m_cannonFront->boundingBox().top()});
    m_stageCover->setContentSize({windowSize().width, stageTop});
    m_stageCover->setClipsChildren(true);
    m_stageCover->addChild(Sky());
    UsePixelFormat(PixelFormat::RGBA4444);
}

void LevelLayer::AddShooterBalls() {
    VezazezNode* view = AddTo(this, VezazezNode::create());
    const auto add = [&](Point place, double width, int color) {
        auto ball = make<Ball>(m_world, place.x, place.y, Balls(width), Balls(width), color);
        view->addBubble(ball);
        return ball;
    };
    m_nextBall = add(m_cannonFrontPos, kNextBallScale, kColorNone);
    m_myBall = add(m_cannonPos, 1, kColorNone);
    m_boostBall = add(m_cannonPos, 1, kColorBoost);
}

void LevelLayer::AddScoreLabel() {
    m_scoreLabel = AddTo(this, CharMapLabel::create("0", "bar_font.png", 32, 50));
    m_scoreLabel->setScale(ScaleForHeight(m_scoreLabel, Balls(0.75)));
    m_scoreLabel->setAnchor({1, 0});
    m_scoreLabel->setPosition({windowSize().width - Balls(0.5), Balls(0.75)});
}
