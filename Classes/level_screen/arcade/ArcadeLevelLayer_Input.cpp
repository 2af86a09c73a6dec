// Which touches reach the cannon, and what the keys do.
#include "Classes/foundation/shared/SharedConstants.h"
#include "Classes/level_screen/arcade/ArcadeCommon.h"

using namespace engine;
using namespace level_screen;

bool ArcadeLevelLayer::SwallowsTouches() const {
    // A boost that has landed stays armed until its turn is over, though the regular cannon is back by then.
    const bool boostIsSpent = !IsBoostArmed(BoostTypes::None) && m_cannon.frameName == kRegularCannon;
    const bool popupInView = IsInView(m_pause.quitPopup) || IsInView(m_boosts.shop) || IsInView(m_offer.popup);
    return IsScreenHeld() || popupInView || m_goal.popupShowing || m_boostCannons.IsMoving() || boostIsSpent ||
           m_mode->GetIfClose();
}

bool ArcadeLevelLayer::IsAtRest() const {
    if (!IsBuilt() || !touchesEnabled() || SwallowsTouches() || m_mode->GetIfTouched()) return false;
    const Ball* loaded = IsBoostArmed(BoostTypes::None) ? m_myBall : m_boostBall;
    return m_cannon.barrel->actionCount() == 0 && loaded->GetSprite()->actionCount() == 0;
}

void ArcadeLevelLayer::TrackFinger(Point place) {
    const auto slack = static_cast<float>(SharedConstants::getInstance()->GetMinMovigPixels());
    const Point offset = place - m_finger.firstTouch;
    if (m_finger.firstTouch == Point()) {
        m_finger.firstTouch = place;
    } else if (std::abs(offset.x) > slack || std::abs(offset.y) > slack) {
        m_finger = {.firstTouch = {}, .moved = true};
    }
}

void ArcadeLevelLayer::onTouchesBegan(const Touch& touch) {
    m_finger = {};
    TrackFinger(touch.position);
    m_touchSwallowed = SwallowsTouches();
    if (m_touchSwallowed) return;
    StartAimingEffects();
    LevelLayer::onTouchesBegan(touch);
}

void ArcadeLevelLayer::onTouchesMoved(const Touch& touch) {
    if (m_touchSwallowed) return;
    if (!m_finger.moved) TrackFinger(touch.position);
    if (!m_finger.moved) return;
    if (IsInView(m_offer.popup) || m_boostCannons.IsMoving() || m_mode->GetIfClose()) return SetTargetVisibility(false);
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
    if (!IsBuilt() || HasEnded()) return;
    if (m_pause.open) return CloseInGameMenu();
    if (key == Key::Back) ExitGameMenu();
    if (key == Key::Menu && !IsUp(m_pause.quitPopup)) OpenInGameMenu();
}

void ArcadeLevelLayer::EnableAllGameFeatures(bool enable) {
    m_ending.featuresOn = enable;
    for (const auto& item : m_boosts.menu->children()) {
        item->setVisible(enable);
        static_cast<MenuItem&>(*item).setEnabled(false);
    }
    for (const auto& [kind, hud] : m_boosts.hud) hud.glow->setVisible(enable);
    m_pause.button->setVisible(enable);
    setKeysEnabled(enable);
    RefreshControls();
}
