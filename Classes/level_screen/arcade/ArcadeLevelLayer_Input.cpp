// Which touches reach the cannon, and what the keys do.
#include "Classes/foundation/shared/SharedConstants.h"
#include "Classes/level_screen/arcade/ArcadeCommon.h"

using namespace engine;
using namespace level_screen;

bool ArcadeLevelLayer::SwallowsTouches() const {
    // A boost that has landed stays armed until its turn is over, though the regular cannon is back by then.
    const bool boostIsSpent = !IsBoostArmed(BoostTypes::None) && m_cannonFrameName == kRegularCannon;
    const bool popupInView = IsInView(m_exitPopup) || IsInView(m_boostPopup) || IsInView(m_offerPopup);
    return IsScreenHeld() || popupInView || m_goalPopupShowing || IsBoostCannonAnimating() || boostIsSpent ||
           m_mode->GetIfClose();
}

bool ArcadeLevelLayer::IsAtRest() const {
    if (!IsBuilt() || !touchesEnabled() || SwallowsTouches() || m_mode->GetIfTouched()) return false;
    const Ball* loaded = IsBoostArmed(BoostTypes::None) ? m_myBall : m_boostBall;
    return m_cannon->actionCount() == 0 && loaded->GetSprite()->actionCount() == 0;
}

void ArcadeLevelLayer::TrackFinger(Point place) {
    const auto slack = static_cast<float>(SharedConstants::getInstance()->GetMinMovigPixels());
    const Point offset = place - m_firstTouch;
    if (m_firstTouch == Point()) {
        m_firstTouch = place;
    } else if (std::abs(offset.x) > slack || std::abs(offset.y) > slack) {
        m_firstTouch = {};
        m_fingerMoved = true;
    }
}

void ArcadeLevelLayer::onTouchesBegan(const Touch& touch) {
    ForgetFinger();
    TrackFinger(touch.position);
    m_touchSwallowed = SwallowsTouches();
    if (m_touchSwallowed) return;
    StartAimingEffects();
    LevelLayer::onTouchesBegan(touch);
}

void ArcadeLevelLayer::onTouchesMoved(const Touch& touch) {
    if (m_touchSwallowed) return;
    if (!m_fingerMoved) TrackFinger(touch.position);
    if (!m_fingerMoved) return;
    if (IsInView(m_offerPopup) || IsBoostCannonAnimating() || m_mode->GetIfClose()) return SetTargetVisibility(false);
    LevelLayer::onTouchesMoved(touch);
    MoveDragonFlames();
}

void ArcadeLevelLayer::onTouchesEnded(const Touch& touch) {
    StopAimingEffects();
    if (std::exchange(m_touchSwallowed, true)) {
        CloseInGameMenu();
        SkipAnnouncement();
    } else if (!IsScreenHeld()) {
        // A key may have paused the game while the finger was down.
        return LevelLayer::onTouchesEnded(touch);
    }
    SetTargetVisibility(false);
}

// A popup that closes hands the keys back, even to a level that has ended.
void ArcadeLevelLayer::onKeyReleased(Key key) {
    if (!IsBuilt() || HasEnded() || m_offerPurchasing) return;
    if (m_menuOpen) return CloseInGameMenu();
    if (key == Key::Back) ExitGameMenu();
    if (key == Key::Menu && !IsUp(m_exitPopup)) OpenInGameMenu();
}

// The rules switch the features off the moment they find the win. What is open closes then, as on a loss: a quit
// question left up through the celebration would throw the win away.
void ArcadeLevelLayer::EnableAllGameFeatures(bool enable) {
    m_featuresOn = enable;
    if (!enable) ClosedOpenedPopups();
    for (const auto& item : m_boostMenu->children()) {
        item->setVisible(enable);
        static_cast<MenuItem&>(*item).setEnabled(false);
    }
    for (const auto& [kind, hud] : m_boostHud) hud.glow->setVisible(enable);
    m_pauseButton->setVisible(enable);
    setKeysEnabled(enable);
    RefreshControls();
}
