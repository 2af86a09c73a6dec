/*
 * Decides when the map accepts input. PopupOpened locks it, and PopupClosed unlocks it only if
 * IsOccupied finds nothing else in the way; otherwise the unlocking is owed and UnlockIfOwed makes
 * up for it. GoOnAfter holds the lock across a wait between two steps. The secondary callbacks
 * move the pre-level or result popup aside and back while another popup lies over it.
 */
#include <algorithm>

#include "Classes/foundation/widgets/ErrorPopup.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/map/MapConstants.h"
#include "Classes/online/ZivarevEvorir.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Menu.h"

using namespace engine;
using namespace world_map;

namespace {

// Accepts null. A popup that is already sliding out does not count, so it neither blocks the map
// nor gets moved aside.
bool Stays(const BasePopUp* popup) {
    return popup && popup->IsOpen() && !popup->IsClosing();
}

void StepAside(BasePopUp* popup) {
    if (!Stays(popup)) return;
    popup->setTouchesEnabled(false);
    popup->setKeysEnabled(false);
    popup->MoveForSecondaryPopupOpen();
}

void ComeBack(BasePopUp* popup) {
    if (!Stays(popup)) return;
    popup->setTouchesEnabled(true);
    popup->setKeysEnabled(true);
    popup->MoveBackAfterSecondaryPopupClose();
}

}  // namespace

void LevelsMapLayer::PopupOpened() {
    m_lock.popupOpen = true;
    // From here the lock hides the menu, not the scrolling.
    m_topMenu.hiddenByScrolling = false;
    HideMenu();
    SetInputEnabled(false);
}

void LevelsMapLayer::PopupClosed() {
    m_avatar.idleFrames = 0;
    ZivarevEvorir::getInstance()->SetRunningSceneEnabled(true);
    // Asked at the moment of closing: if another popup stays or a step is under way, the map is
    // locked again and the debt is remembered.
    m_lock.unlockOwed = IsOccupied();
    if (m_lock.unlockOwed) return PopupOpened();
    m_lock.popupOpen = false;
    ReplayPopupClosed();
    ShowMenu();
}

// The last popup to leave may be one that does not report it, such as a message of the wheel's.
void LevelsMapLayer::UnlockIfOwed() {
    // Also waits for open popups that are not children of the map, which IsOccupied cannot see.
    if (m_lock.unlockOwed && !IsOccupied() && !BasePopUp::GetTopOpen()) PopupClosed();
}

void LevelsMapLayer::LevelPopupOpened() {
    PopupOpened();
}

void LevelsMapLayer::ReplayPopupClosed() {
    SetInputEnabled(!IsOccupied());
}

void LevelsMapLayer::SetInputEnabled(bool enabled) {
    // Without strips there is nothing to switch, and the calls below rely on the ground being
    // there.
    if (m_strips.nodes.empty()) return;
    m_ground.scrollView->setTouchEnabled(enabled);
    for (int tile = 0; tile < kTileCount; ++tile) StripMenu(tile)->setEnabled(enabled);
    EnableTopMenu(enabled);
}

// Whether a popup is open and not leaving, or the map is on its way to one.
bool LevelsMapLayer::IsOccupied() const {
    // The cast gives null for children that are not popups, which Stays answers with false.
    return m_avatar.moving || m_lock.goingOn || std::ranges::any_of(children(), [](const Node* child) {
               return Stays(dynamic_cast<const BasePopUp*>(child));
           });
}

// Stricter than IsOccupied: coins being collected on entry, an owed unlock, a sliding menu or a
// gliding map also count as unrest, though they do not keep the map locked.
bool LevelsMapLayer::IsAtRest() const {
    const bool aboutToOpen = m_avatar.moving || m_lock.goingOn || m_coins.collectingOnEntry;
    const bool aboutToUnlock = m_lock.unlockOwed && !IsOccupied();
    const auto slides = [](const auto& slider) { return slider.menu->actionCount() > 0; };
    const bool menuAway = m_topMenu.hiddenByScrolling || std::ranges::any_of(m_topMenu.menus, slides);
    return m_built && Live() == this && !aboutToOpen && !aboutToUnlock && !menuAway &&
           !m_ground.scrollView->isGliding() && !BasePopUp::IsAnyMoving();
}

void LevelsMapLayer::GoOnAfter(Action wait, Continuation next) {
    // Raised before the wait, so a PopupClosed arriving meanwhile finds the map occupied and keeps
    // it locked.
    m_lock.goingOn = true;
    PopupOpened();
    run(sequence(std::move(wait), call([this, next = std::move(next)] {
                     // Lowered before `next` runs, so that `next` can unlock the map with
                     // PopupClosed. Nothing unlocks it here: `next` has to open something, start a
                     // walk or another wait, or call PopupClosed.
                     m_lock.goingOn = false;
                     next();
                 })));
}

void LevelsMapLayer::SecondaryPopUpOpened() {
    StepAside(m_preLevel.popup);
}

void LevelsMapLayer::SecondaryPopUpClosed() {
    ComeBack(m_preLevel.popup);
}

void LevelsMapLayer::SecondaryAfterLevelPopUpOpened() {
    StepAside(m_result.popup);
}

void LevelsMapLayer::SecondaryAfterLevelPopUpClosed() {
    ComeBack(m_result.popup);
}

void LevelsMapLayer::ShowError(std::string_view title, std::string_view message) {
    const auto closed = [this] {
        // The popups behind come back first; PopupClosed then finds them open and keeps the map
        // locked, or unlocks it if there are none.
        SecondaryPopUpClosed();
        SecondaryAfterLevelPopUpClosed();
        PopupClosed();
    };
    const auto opened = [this] {
        SecondaryPopUpOpened();
        SecondaryAfterLevelPopUpOpened();
        PopupOpened();
    };
    const auto error = ErrorPopup::Create(this, title, message, closed, false, true);
    if (Stays(m_preLevel.popup) || Stays(m_result.popup)) {
        error->OpenSecondary(opened);
    } else {
        error->Open(opened);
    }
}
