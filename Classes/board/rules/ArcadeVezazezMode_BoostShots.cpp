// How each boost is aimed and fired, what it hits, and how that pops.

#include "Classes/board/rules/ArcadeVezazezMode.h"
#include "Classes/board/rules/RulesCommon.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;
using namespace rules;

namespace {

// In points: a finger that has moved further than this is dragging the sniper's aim.
constexpr float kSniperDragDistance = 10;
// In ball widths: a dragged aim sits above the finger, where it can be seen.
constexpr double kSniperLift = 1.5;

constexpr int kFireballTrailTag = 61616161;
constexpr Rgb kOrange{255, 127, 0};

bool IsCottonBomb(BoostTypes boost) {
    return boost == BoostTypes::Bomb || boost == BoostTypes::SuperBomb;
}

void PutAway(const Ball& boostBall) {
    boostBall.GetSprite()->setVisible(false);
    boostBall.GetSprite()->stopAllActions();
}

}  // namespace

void ArcadeVezazezMode::OnFingerDown() {
    if (m_currentBoost == BoostTypes::Sniper) {
        m_sniperDragging = false;
        m_touchDownPoint = TouchPoint();
    }
    BaseVezazezMode::OnFingerDown();
}

void ArcadeVezazezMode::OnFingerMove() {
    if (m_currentBoost == BoostTypes::Sniper) {
        m_sniperDragging |=
            (TouchPoint() - m_touchDownPoint).lengthSquared() > kSniperDragDistance * kSniperDragDistance;
        LiftSniperAim();
    }
    BaseVezazezMode::OnFingerMove();
}

void ArcadeVezazezMode::LiftSniperAim() {
    if (m_sniperDragging) Shared().SetTouchY(static_cast<float>(Shared().GetTouchY() + kSniperLift * BallWidth()));
}

void ArcadeVezazezMode::OnFingerUp(Ball* ball) {
    switch (m_currentBoost) {
        case BoostTypes::None: BaseVezazezMode::OnFingerUp(ball); break;
        case BoostTypes::Fireball: FireBallFingerUp(); break;
        case BoostTypes::Sniper: SniperFingerUp(); break;
        default: return CottonFingerUp();
    }
    if (!m_ifClose) RunCannonParticlesAnimation(Files().GetRegCannonParticle());
}

// The boost ball flies like a plain shot, from the pot.
void ArcadeVezazezMode::CottonFingerUp() {
    const Point pot = m_delegate->GetCottonPosition();
    const auto landed = [](Ball* landing) { ShowCottonBlast(*landing); };
    if (!OnFingerUpInner(m_delegate->GetBoostBall(), static_cast<int>(pot.x), static_cast<int>(pot.y), landed, false)) {
        return;
    }
    m_delegate->HideCottonFromCannon();
    m_scene->HideCancelBoost();
}

void ArcadeVezazezMode::FireBallFingerUp() {
    if (!MayFire()) return m_delegate->SetTargetVisibility(false);
    const Ball* boostBall = m_delegate->GetBoostBall();
    BeginShot(boostBall->GetPosition());
    ForgetLastShot();
    m_popIndex = 0;
    std::vector<Point> path{ToBoard(boostBall->GetPosition())};
    const Ball* blackHole = TraceFireball(path);
    PutAway(*boostBall);

    // The fireball's own ball is the group's last member, so its pop carries the turn on.
    m_fireballBall = BorrowBalls(1).front();
    m_fireballBall->setNone(true, true);
    m_fireballBall->SetColor(kColorBoost);
    m_fireballBall->GetSprite()->setFrame(boostBall->GetSprite()->frame());
    m_fireballBall->GetSprite()->setPosition(path.front());
    m_matchGroup.push_back(m_fireballBall);

    PlaySound(Files().GetDragonRoarSound());
    FlyFireball(path, blackHole);
    m_scene->HideCancelBoost();
}

// It does not bounce, and passes through whatever it cannot burn.
Ball* ArcadeVezazezMode::TraceFireball(std::vector<Point>& path) {
    const double width = BallWidth();
    const double top = ToBoard({0, Shared().GetTopHeight()}).y - width / 2;
    const double left = Shared().GetStartX() - width / 3;
    const double right = Shared().GetEndX() + width / 3;

    Algorithm().CreateDeltas(m_delegate->GetCannonRotation(), path.front());
    Ball* blackHole = nullptr;
    Point place;
    do {
        place = Algorithm().Step();
        Ball* ball = m_delegate->GetBubbleAt(CellUnderBall(place));
        if (!ball) continue;
        if (ball->GetColor() == kColorBlackHole) blackHole = ball;
        if (IsBreakableColor(ball->GetColor()) && !IsInGroup(ball)) {
            m_matchGroup.push_back(ball);
            path.push_back(place);
        }
    } while (place.y < top && place.x >= left && place.x <= right && !blackHole);
    path.push_back(place);
    return blackHole;
}

// Every leg of the path ends with a pop: of the bubble that was met there, and at last of the fireball itself.
void ArcadeVezazezMode::FlyFireball(const std::vector<Point>& path, const Ball* blackHole) {
    Node* sprite = m_fireballBall->GetSprite();
    std::vector<Action> steps;
    for (std::size_t i = 1; i < path.size(); ++i) {
        steps.push_back(FlightLeg(path[i - 1], path[i]));
        if (blackHole && i + 1 == path.size()) steps.push_back(SwallowedBy(*blackHole));
        steps.push_back(call([this] { RemoveBalls(); }));
    }

    const Ref<ParticleSystem> trail = &AddFireSwirl(*m_fireballBall, kOrange, kBlack);
    trail->setTag(kFireballTrailTag);
    steps.push_back(call([this, sprite, trail, scale = sprite->scale()] {
        sprite->setScale(scale);
        OnBallPathAnimationFinished();
        trail->removeFromParent();
    }));
    sprite->run(sequence(std::move(steps)));
    trail->run(follow(sprite));
}

// A miss costs nothing, and leaves the sniper armed.
void ArcadeVezazezMode::SniperFingerUp() {
    LiftSniperAim();
    const Point touch = TouchPoint();
    const bool refused = m_ifTouched || m_ifClose || !IsInSniperReach(touch);
    Ball* victim = refused ? nullptr : m_delegate->GetBubbleAt(CellUnderFinger(ToBoard(touch)));
    if (!victim || !IsBreakableColor(victim->GetColor())) return m_delegate->SetTargetVisibility(false);

    m_ifTouched = true;
    const Point mark = ToScreen(victim->GetPosition());
    if (Sprite* target = m_delegate->GetTarget()) target->setPosition(mark);
    const Ball* boostBall = m_delegate->GetBoostBall();
    PutAway(*boostBall);
    ForgetLastShot();
    m_matchGroup.push_back(victim);

    ShowSoapShot(m_scene->GetVezazeZoapSniperPosition(), mark, *VezazezNode::ScreenOf(*boostBall->GetSprite()),
                 [this] { OnBallPathAnimationFinished(); });
    m_scene->HideCancelBoost();
}

int ArcadeVezazezMode::RemoveCalc(int row, int col, int color, bool firstBubble) {
    if (m_currentBoost == BoostTypes::Multicolor) return MatchEveryColor(row, col);
    if (!IsCottonBomb(m_currentBoost)) return BaseVezazezMode::RemoveCalc(row, col, color, firstBubble);
    // The super bomb's mode has no neighbours, so it pops only itself.
    const int mode = m_currentBoost == BoostTypes::Bomb ? 1 : 2;
    for (Ball* ball : InnerRemoveCalc(row, col, mode)) m_matchGroup.push_back(ball);
    return 1;
}

int ArcadeVezazezMode::MatchEveryColor(int row, int col) {
    m_matchGroup.push_back(m_delegate->GetBubbleAt({row, col}));
    for (int color = kColorDarkBlue; IsPlainColor(color); ++color) {
        const int before = GroupSize();
        BaseVezazezMode::RemoveCalc(row, col, color, true);
        // With the ball itself, a single bubble makes only two.
        if (GroupSize() == before + 1) m_matchGroup.pop_back();
    }
    return 1;
}

void ArcadeVezazezMode::RemoveBalls() {
    switch (m_currentBoost) {
        case BoostTypes::Fireball:
            BaseVezazezMode::RemoveBalls();
            ++m_popIndex;
            return;
        case BoostTypes::Bomb:
        case BoostTypes::SuperBomb: return PopBombGroup();
        case BoostTypes::Armageddon: return PopRestOfGroup([this] { RemoveBalls(true, false); });
        default:
            // A black hole has eaten the multicolour ball.
            if (m_matchGroup.empty()) return OnBallPathAnimationFinishedDelayed();
            return PopRestOfGroup([this] {
                CheckForAdditionalCombos();
                BaseVezazezMode::RemoveBalls(false, false, PopSoundLead(m_popIndex));
            });
    }
}

// All the pops start in one frame. When a blast has taken the last member, the turn ends inside this loop, and a win
// then resets `m_popIndex`: so the loop keeps an index of its own.
void ArcadeVezazezMode::PopRestOfGroup(const Callback& popOne) {
    for (int index = m_popIndex; index < GroupSize(); ++index) {
        m_popIndex = index;
        popOne();
    }
}

// One label shows the total.
void ArcadeVezazezMode::PopBombGroup() {
    const int before = m_score;
    if (m_matchGroup.empty()) OnExplodeLastBallRemovedEnd(nullptr);
    PopRestOfGroup([this] { RemoveBalls(true, true); });
    if (m_score > before) m_delegate->GetBubbleAt(m_lastShot.cell)->runScoreAnimation(m_score - before);
}

Action ArcadeVezazezMode::GetFirstExplodeAnim(Rgb color) {
    if (m_currentBoost == BoostTypes::Fireball || m_currentBoost == BoostTypes::Armageddon) {
        return GetBurningExplodeAnimation();
    }
    if (!IsCottonBomb(m_currentBoost)) return BaseVezazezMode::GetFirstExplodeAnim(color);

    const auto pinkSmoke = [this](Node& sprite) {
        constexpr ParticleColor kVariance{0.05f, 0.05f, 0.05f, 0.05f};
        auto& smoke = m_delegate->RunParticles(Files().GetBurningParticle(), sprite.position(), true, 0)->settings();
        smoke.startColor = {{1, 0.6f, 1, 1}, kVariance};
        smoke.endColor = {{1, 1, 1, 1}, kVariance};
    };
    return sequence(callWith(pinkSmoke), delay(kPopBeat));
}
