// Aiming, firing and the landing of a shot.

#include "Classes/board/rules/BaseVezazezMode.h"

#include <cmath>

#include "Classes/board/rules/RulesCommon.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/MotionStreak.h"

using namespace engine;
using namespace rules;

namespace {

// Takes the sprite along the path. A black hole beside its end swallows the ball and leaves the cell empty again.
Action Flight(Ball* landing, const std::vector<Point>& path, const Ball* blackHole) {
    // The path must not be empty. `previous` starts at the first point, so a path A, B, C gives
    // the legs A to A, A to B and B to C.
    std::vector<Action> steps;
    Point previous = path.front();
    for (const Point point : path) steps.push_back(FlightLeg(std::exchange(previous, point), point));
    if (blackHole) {
        steps.push_back(SwallowedBy(*blackHole));
        // Position and scale are taken now, before the swallowing can change them. The cell keeps
        // its sprite for the next bubble, which would otherwise appear shrunken or out of place.
        steps.push_back(call([landing, centre = path.back(), scale = landing->GetSprite()->scale()] {
            landing->setNone(true, true);
            landing->GetSprite()->setPosition(centre);
            landing->GetSprite()->setScale(scale);
        }));
    }
    return sequence(std::move(steps));
}

}  // namespace

Point BaseVezazezMode::ToBoard(Point onScreen) const {
    // Touches and the balls at the cannon are in screen coordinates, while cells, shot paths and
    // the streak are in the board's, which moves when it scrolls.
    return m_delegate->GetVezazezNode()->windowToLocal(onScreen);
}

Point BaseVezazezMode::ToScreen(Point onBoard) const {
    return m_delegate->GetVezazezNode()->localToWindow(onBoard);
}

void BaseVezazezMode::AddScore(int points) {
    m_score += points;
    m_delegate->ScoreAdded(points, m_score);
}

void BaseVezazezMode::OnFingerDown() {
    Aim();
}

void BaseVezazezMode::OnFingerMove() {
    Aim();
}

void BaseVezazezMode::Aim() {
    const Point touch = TouchPoint();
    if (Sprite* target = m_delegate->GetTarget()) target->setPosition(touch);
    // The cannon follows the finger even while the input is locked, but the target is only brought
    // up when a shot could be taken.
    if (!m_ifTouched) m_delegate->SetTargetVisibility(true);
    SetCannonRotationPrivate(touch.x, touch.y);
}

// A touch below the cannon turns it fully to that side. One straight below gives 180 degrees, which cannot be fired.
void BaseVezazezMode::SetCannonRotationPrivate(double x, double y) {
    const Point cannon = m_delegate->GetCannonPosition();
    // Zero is straight up and left is positive. A touch 100 right and 100 up gives 45 - 90 = -45,
    // which the sign change below turns into a rotation of 45 to the right. Below the cannon,
    // down-left gives -225 and down-right -135, so the two clamps can tell the sides apart.
    double leftward = std::atan2(y - cannon.y, x - cannon.x) * 180 * std::numbers::inv_pi + 90 - 180;
    if (leftward < -180 || leftward > kWidestAim) leftward = kWidestAim;
    if (leftward > -180 && leftward < -kWidestAim) leftward = -kWidestAim;
    m_delegate->SetCannonRotation(static_cast<float>(-leftward));
}

void BaseVezazezMode::OnFingerUp(Ball* ball) {
    const BallCallback nothingAfter = [](Ball*) {};
    OnFingerUpInner(ball, -1, -1, nothingAfter, true);
}

bool BaseVezazezMode::MayFire() const {
    return !m_ifTouched && !m_ifClose && std::abs(m_delegate->GetCannonRotation()) < kRefusedAim;
}

void BaseVezazezMode::BeginShot(Point from) {
    m_delegate->BallFired();
    // From here on each way out has to leave the lock to the turn that follows or release it
    // itself.
    m_ifTouched = true;
    const Point aim = TouchPoint() - from;
    Shared().SetMovementCoefficient(aim.y / aim.x);
}

bool BaseVezazezMode::OnFingerUpInner(Ball* ball, int startX, int startY, const BallCallback& after, bool streak) {
    // A recoil, a reload or a delayed end of the level shows up as a running action. The lock is
    // not touched here, as it may belong to a shot still in flight.
    if (!MayFire() || m_delegate->GetCannon()->actionCount() > 0 || ball->GetSprite()->actionCount() > 0) {
        m_delegate->SetTargetVisibility(false);
        return false;
    }
    const Point start = startX >= 0 && startY >= 0 ? Point(startX, startY) : ball->GetPosition();
    BeginShot(start);

    m_lastShot = m_algorithm.Trace(m_delegate, m_delegate->GetCannonRotation(), ToBoard(start));
    const auto [row, col] = m_lastShot.cell;
    Ball* landing = m_delegate->GetBubbleAtIndex(row, col, true);
    if (!landing->IsEmpty()) {
        // BeginShot has already locked the input, and no turn will follow to unlock it. Without
        // this line no further shot could be fired.
        m_ifTouched = false;
        m_delegate->SetTargetVisibility(false);
        return false;
    }

    PlaySound(Files().GetShootingSound());
    ball->GetSprite()->setVisible(false);
    // The cell takes over the ball's look now and its own sprite flies. The board therefore counts
    // the cell as filled during the flight, and the sprite has to be put back to the start of the
    // path.
    landing->copyVisualFrom(ball, true);
    m_delegate->movedVezazez(landing);
    landing->GetSprite()->setPosition(m_lastShot.points.front());

    // The old shot is forgotten before the new one is surveyed, since the next two calls add to
    // the lists of what is hit. A ball bound for a black hole gathers no group because it will not
    // stay.
    ForgetLastShot();
    const Ball* blackHole = SurveyNeighbours(landing);
    if (!blackHole) RemoveCalc(row, col, ball->GetColor(), true);

    // The landing is handled after the flight, and `after` is told last, when the pop or the
    // sticking has begun.
    landing->GetSprite()->run(sequence(Flight(landing, m_lastShot.points, blackHole),
                                       call([this] { OnBallPathAnimationFinished(); }),
                                       call([after, landing] { after(landing); })));
    RecoilCannon();
    if (streak) m_delegate->GetMotionStreak()->run(follow(landing->GetSprite()));
    return true;
}

Ball* BaseVezazezMode::SurveyNeighbours(const Ball* landing) {
    Ball* blackHole = nullptr;
    for (Ball* neighbour : Neighbours(landing)) {
        // The shield is tested first, so a shielded black hole loses a layer and swallows nothing.
        // If two open black holes touch the cell, the later one in the neighbour order is used.
        if (neighbour->GetShield() > 0) {
            m_shieldedHit.push_back(neighbour);
        } else if (neighbour->GetColor() == kColorBlackHole) {
            blackHole = neighbour;
        }
    }
    return blackHole;
}

void BaseVezazezMode::OnBallPathAnimationFinished() {
    ResetMotionStreak();
    Ball* landing = m_delegate->GetBubbleAt(m_lastShot.cell);
    if (!landing) return log::error("bug at  {}, {}", m_lastShot.cell.row, m_lastShot.cell.col);

    // Shields beside the cell are hit on landing whether or not the shot makes a group.
    for (Ball* shielded : m_shieldedHit) RemoveBall(shielded, delay(0), delay(0), DoNothing, DoNothing, true);

    // A ball that has come back below the cannon has nothing to hang from, so it pops even alone.
    if (GroupSize() >= (m_lastShot.cameBack ? 1 : kSmallestGroup)) {
        // RemoveBalls pops the member at this index, so a new group has to start from its first.
        m_popIndex = 0;
        RemoveBalls();
    } else {
        Stick(landing);
    }
    m_delegate->SetTargetVisibility(false);
}

void BaseVezazezMode::Stick(Ball* landing) {
    RecoilNeighbours(landing);
    PlaySound(Files().GetBallApearSound());
    landing->updateSprite();
    landing->runScaleAnimation(0.7f, ScaledDuration(0.15));
    landing->GetSprite()->run(call([this] { OnBallPathAnimationFinishedDelayed(); }));
}

void BaseVezazezMode::RecoilNeighbours(const Ball* ball) {
    for (Ball* neighbour : Neighbours(ball)) {
        if (!neighbour->IsEmpty()) neighbour->runRecoilAnimation(ball->GetPosition());
    }
}

void BaseVezazezMode::RecoilCannon() {
    // The resting scale comes from the screen and not from the sprite, so recoils that overlap
    // cannot add up. OnFingerUpInner refuses a shot during these 0.2 seconds.
    const float rest = m_delegate->GetCannonInitialScale();
    m_delegate->GetCannon()->run(sequence(scaleTo(0.1f, rest * 1.3f, rest * 0.8f), scaleTo(0.1f, rest)));
}

void BaseVezazezMode::ResetMotionStreak() {
    MotionStreak* streak = m_delegate->GetMotionStreak();
    // The follow action is stopped first, or it would pull the streak back to the ball that has
    // landed.
    streak->stopAllActions();
    streak->reset();
    streak->setPosition(ToBoard(m_delegate->GetMyBall()->GetPosition()));
}

void BaseVezazezMode::RunCannonParticlesAnimation(const std::string& plist) {
    const float rotation = m_delegate->GetCannonRotation();
    // Rotation is measured from upright, the trigonometry from the horizontal. A rotation of 30
    // becomes 60 degrees, or about (0.5, 0.87); with a cannon 150 high the particles start 100
    // along that line.
    const Point direction{std::cos(toRadians(90 - rotation)), std::sin(toRadians(90 - rotation))};
    const float barrel = m_delegate->GetCannon()->boundingBox().height / 1.5f;
    m_delegate->RunParticles(plist, m_delegate->GetCannonPosition() + direction * barrel, false, 0)
        ->setRotation(rotation);
}
