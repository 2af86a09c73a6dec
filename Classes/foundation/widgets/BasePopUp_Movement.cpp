// A popup's life on the screen: opening, stepping aside, closing, and its place among the other popups.
#include <algorithm>

#include "Classes/foundation/widgets/BasePopUp.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr float kMoveSeconds = 0.3f;
constexpr float kSwingSeconds = 0.8f;
constexpr int kTravelTag = 1;

constexpr int kBackdropOpacity = 100;
constexpr float kSlowFadeSeconds = 0.4f;
constexpr float kQuickFadeSeconds = 0.2f;

// Every popup there is. Opening one moves it to the end.
std::vector<BasePopUp*>& allPopups() {
    // Never deleted, so that a popup destroyed as late as static teardown can still take itself
    // off the list.
    static auto* popups = new std::vector<BasePopUp*>;
    return *popups;
}

Action callIfSet(const BasePopUp::Callback& callback) {
    // Calling an empty std::function throws, so a delay of zero fills its place in the sequence.
    return callback ? call(callback) : delay(0);
}

void setKeysOf(Node* node, bool enabled) {
    // The cast gives null both for a parent that is gone and for one that is no Layer, and either
    // is passed over.
    if (auto* layer = dynamic_cast<Layer*>(node)) layer->setKeysEnabled(enabled);
}

}  // namespace

BasePopUp::BasePopUp() : m_root(makeInitialised<Widget>()), m_backdrop(ColorLayer::create(withAlpha(kBlack, 0))) {
    allPopups().push_back(this);
}

BasePopUp::~BasePopUp() {
    std::erase(allPopups(), this);
    if (m_home.lock()) RemoveCompanions();
}

BasePopUp* BasePopUp::GetTopOpen() {
    const auto top = std::find_if(allPopups().rbegin(), allPopups().rend(),
                                  [](const BasePopUp* popup) { return popup->IsOpen() && popup->isRunning(); });
    return top == allPopups().rend() ? nullptr : *top;
}

bool BasePopUp::IsAnyMoving() {
    return std::any_of(allPopups().begin(), allPopups().end(),
                       [](const BasePopUp* popup) { return popup->isRunning() && popup->IsMoving(); });
}

void BasePopUp::Open(const Callback& onOpening) {
    // Tested before OpenSecondary, which marks the popup open: a second Open must not start the
    // fade again.
    if (!IsOpen()) m_backdrop->run(fadeTo(kSlowFadeSeconds, kBackdropOpacity));
    OpenSecondary(onOpening);
}

void BasePopUp::OpenSecondary(const Callback& onOpening) {
    if (IsOpen()) return;
    MarkOpen();
    if (onOpening) run(call(onOpening));
    if (m_direction != PopupDirection::Central) return MoveBackAfterSecondaryPopupClose();

    // Closing leaves the scale at 0, which is not the one to grow back to.
    if (scale() > 0) m_restingScale = scale();
    setScale(0);
    setVisible(true);
    run(ease(scaleTo(kMoveSeconds, m_restingScale), Ease::BackInOut));
}

void BasePopUp::OpenNoAnimate() {
    if (IsOpen()) return;
    MarkOpen();
    m_backdrop->run(fadeTo(kQuickFadeSeconds, kBackdropOpacity));
    setPosition(m_centre);
}

void BasePopUp::MarkOpen() {
    const auto home = m_home.lock();
    if (m_attach && home) home->addChild(this, kZOrder);
    setKeysOf(home, false);
    m_state = State::Open;
    setTouchesEnabled(true);
    // The list runs in order of opening, and GetTopOpen searches it from the back. With A, B, C in
    // the list, opening A gives B, C, A, so the back key finds A first.
    std::erase(allPopups(), this);
    allPopups().push_back(this);
}

void BasePopUp::MoveForSecondaryPopupOpen() {
    Travel(moveTo(kMoveSeconds, m_secondary));
}

void BasePopUp::MoveBackAfterSecondaryPopupClose() {
    // Only a popup that rests exactly at the screen's centre overshoots and settles, over 0.8 s;
    // one with another centre goes straight there in 0.3 s.
    const bool swings = m_centre == windowSize().centre();
    Travel(swings ? ease(moveTo(kSwingSeconds, m_centre), Ease::BackOut) : moveTo(kMoveSeconds, m_centre));
}

// Moves that overlap add up, and would leave the popup at neither goal.
void BasePopUp::Travel(Action movement) {
    stopAction(kTravelTag);
    run(std::move(movement), kTravelTag);
}

bool BasePopUp::Close(const Callback& onClosing) {
    return CloseWithEndCallback(onClosing, {});
}

bool BasePopUp::CloseWithEndCallback(const Callback& onClosing, const Callback& onLeft) {
    if (m_state != State::Open || IsMoving()) return false;
    // Set before ReturnKeysToParent, which looks for popups in the Open state: this one would
    // otherwise count as covering the parent and keep its keys off.
    m_state = State::Closing;
    setTouchesEnabled(false);
    m_backdrop->run(fadeTo(kQuickFadeSeconds, 0));
    ReturnKeysToParent();

    Action exit = m_direction == PopupDirection::Central ? ease(scaleTo(kMoveSeconds, 0), Ease::BackIn)
                                                         : moveTo(kMoveSeconds, m_start);
    // `onLeft` runs while the popup is still on its parent and IsOpen is still true. Closed comes
    // last because it may destroy the popup.
    run(sequence(callIfSet(onClosing), std::move(exit), callIfSet(onLeft), call([this] { Closed(); })));
    return true;
}

void BasePopUp::ReturnKeysToParent() {
    const auto home = m_home.lock();
    // With two popups open on one parent, closing either leaves the other Open here, so the
    // parent's keys stay off until that one closes too.
    const bool covered = std::any_of(allPopups().begin(), allPopups().end(), [&](const BasePopUp* popup) {
        return popup->m_state == State::Open && popup->parent() && popup->m_home.lock() == home;
    });
    if (!covered) setKeysOf(home, true);
}

void BasePopUp::Closed() {
    m_state = State::Closed;
    if (m_attach) removeFromParent(Cleanup::No);
    if (m_owner.IsSet() || m_destroy) Destroy();
}

void BasePopUp::Destroy() {
    // True only when an open popup is destroyed without a closing; a closing has already given the
    // keys back as it started.
    const bool heldKeys = m_state == State::Open;
    m_state = State::Closed;
    if (heldKeys) ReturnKeysToParent();

    cleanUp();
    removeAllChildren();
    removeFromParent();
    RemoveCompanions();
    m_home = {};
    // Emptying a slot that is a Ref can drop the last reference and delete the popup, so no member
    // may be touched after this.
    m_owner.Release(this);
}

void BasePopUp::RemoveCompanions() {
    m_backdrop->removeFromParent();
    if (const auto error = std::exchange(m_errorPopup, nullptr)) error->Destroy();
}
