// Making a popup, and what it offers to its owner. BasePopUp_Movement.cpp opens and closes it.
#include "Classes/foundation/widgets/BasePopUp.h"

#include <algorithm>

#include "Classes/foundation/shared/SharedMembers.h"
#include "Classes/foundation/widgets/ErrorPopup.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

using namespace engine;

namespace {

constexpr int kRootZOrder = 2;

// Each action has its own tag so that it can be stopped or looked for alone. The fades of button
// and spinner share one, as they run on different widgets.
constexpr int kSwapTag = 1111;
constexpr int kSpinTag = 1112;
constexpr int kShakeTag = 1113;
constexpr float kSwapSeconds = 0.5f;
constexpr float kSpinSeconds = 0.2f;
// A shake is so many swings of this width, out and back, each in this time.
constexpr int kShakeSwings = 3;
constexpr float kShakeWidth = 12;
constexpr float kShakeSeconds = 0.06f;

// Forwarding keeps the owner slot a moved value on its way into Create. A false answer from Create
// gives the caller null, and the unfinished popup is released.
Ref<BasePopUp> createPopup(auto&&... arguments) {
    auto popup = make<BasePopUp>();
    return popup->Create(std::forward<decltype(arguments)>(arguments)...) ? popup : nullptr;
}

}  // namespace

Ref<BasePopUp> BasePopUp::CreateHorizontal(Node* parent, std::string_view layoutFile, std::string_view closeButton,
                                           const Callback& onClose, PopupOwnerSlot owner, bool attach,
                                           bool animateCloseButton) {
    // The false is the destroy flag, which a horizontal popup does not let its caller choose.
    return createPopup(parent, layoutFile, PopupDirection::Horizontal, closeButton, onClose, std::move(owner), attach,
                       false, animateCloseButton);
}

Ref<BasePopUp> BasePopUp::CreateVertical(Node* parent, std::string_view layoutFile, std::string_view closeButton,
                                         const Callback& onClose, PopupOwnerSlot owner, bool attach, bool destroy,
                                         bool animateCloseButton) {
    return createPopup(parent, layoutFile, PopupDirection::Vertical, closeButton, onClose, std::move(owner), attach,
                       destroy, animateCloseButton);
}

Ref<BasePopUp> BasePopUp::CreateCentral(Node* parent, std::string_view layoutFile, std::string_view closeButton,
                                        const Callback& onClose, PopupOwnerSlot owner, bool attach, bool destroy,
                                        bool animateCloseButton) {
    return createPopup(parent, layoutFile, PopupDirection::Central, closeButton, onClose, std::move(owner), attach,
                       destroy, animateCloseButton);
}

// The fields are stored first because LoadRoot reads the layout's name and PlaceAtStart the
// direction. Only the backdrop joins the parent here, not the popup itself. The parent must not be
// null, and an empty button name means a popup without a close button.
bool BasePopUp::Create(Node* parent, std::string_view layoutFile, PopupDirection direction,
                       std::string_view closeButton, const Callback& onClose, PopupOwnerSlot owner, bool attach,
                       bool destroy, bool animateCloseButton) {
    m_home = parent;
    m_layoutFile = layoutFile;
    m_direction = direction;
    m_onClose = onClose;
    m_owner = std::move(owner);
    m_attach = attach;
    m_destroy = destroy;
    setKeysEnabled(true);

    LoadRoot();
    PlaceAtStart();
    parent->addChild(m_backdrop, kZOrder);
    if (!closeButton.empty()) BindCloseButton(closeButton, animateCloseButton);
    return true;
}

void BasePopUp::LoadRoot() {
    // When the layout does not load, m_root stays as it was. The scaling below needs the root, so
    // it comes after this.
    if (const auto root = loadLayout(m_layoutFile)) m_root = root;
    const Point margin = SharedMembers::getInstance()->GetPopupResizeLuckOfSpace();
    ResizeThePopupDueToLackOfSpace(margin.x, margin.y);
    m_root->setAnchor(kAnchorCentre);
    addChild(m_root, kRootZOrder);
}

// Sets where the popup waits before opening and where it goes for a secondary popup. In a window
// of 320 by 480, a horizontal one waits at x -320 and steps aside to x 480; a vertical one waits
// at y 960 and steps aside to y -240.
void BasePopUp::PlaceAtStart() {
    const auto [width, height] = windowSize();
    m_centre = windowSize().centre();
    switch (m_direction) {
        case PopupDirection::Horizontal:
            m_start = {-width, m_centre.y};
            m_secondary = {width * 1.5f, m_centre.y};
            break;
        case PopupDirection::Vertical:
            m_start = {m_centre.x, height * 2};
            m_secondary = {m_centre.x, -height / 2};
            break;
        case PopupDirection::Central:
            m_start = m_secondary = m_centre;
            // The root widget is centred on the layer's corner, so that is the point to grow about.
            setAnchor(kAnchorBottomLeft);
            // A central popup starts where it will be shown, so it is hidden instead of kept off
            // the screen.
            setVisible(false);
            break;
    }
    setPosition(m_start);
}

// The name must belong to a widget of the loaded layout. Any widget can close the popup, but only
// a real Button gets the settings in the branch below.
void BasePopUp::BindCloseButton(std::string_view name, bool animated) {
    m_closeButton = widget(name);
    m_closeButton->setTouchHandler([this](Widget* sender, TouchEvent event) { CancelLevelClicked(sender, event); });
    m_closeButton->setTouchEnabled(true);
    if (auto* button = dynamic_cast<Button*>(m_closeButton.get())) {
        button->setBreathes(animated);
        button->setGrowsWhenPressed(false);
        button->setCloseButton(true);
    }
}

void BasePopUp::ResizeThePopupDueToLackOfSpace(float marginWidth, float marginHeight) {
    const Size layout = m_root->contentSize();
    // An empty layout keeps its scale, which also avoids a division by zero.
    if (layout.width <= 0 || layout.height <= 0) return;
    const auto [width, height] = windowSize();
    // The smaller ratio makes both sides fit and keeps the proportions. A layout of 640 by 400 in
    // a window of 480 by 320 without margins gives 0.75 and 0.8, so it is scaled by 0.75 to 480 by
    // 300. A small layout is enlarged in the same way.
    m_root->setScale(std::min((width - marginWidth) / layout.width, (height - marginHeight) / layout.height));
}

Size BasePopUp::GetPopupSize() const {
    return {m_root->contentSize().width * m_root->scaleX(), m_root->contentSize().height * m_root->scaleY()};
}

void BasePopUp::CancelLevelClicked(Widget*, TouchEvent event) {
    if (event == TouchEvent::Ended) CloseWithPresetCallback();
}

void BasePopUp::onKeyReleased(Key key) {
    if (key != Key::Back) return Layer::onKeyReleased(key);
    // The button's touch state also decides for the Back key, so DisableCancel blocks both. A
    // popup without a close button can be left by Back. One that lies under another open popup
    // ignores the key.
    const bool mayCancel = !m_closeButton || m_closeButton->isTouchEnabled();
    if (mayCancel && GetTopOpen() == this) CloseWithPresetCallback();
}

void BasePopUp::DisableCancel() {
    if (m_closeButton) m_closeButton->setTouchEnabled(false);
}

void BasePopUp::EnableCancel() {
    if (m_closeButton) m_closeButton->setTouchEnabled(true);
}

void BasePopUp::ShowError(std::string_view title, std::string_view message, bool closeAfter) {
    // A late answer may find the popup gone from the screen, with nothing left to come back to.
    const auto home = m_home.lock();
    if (!home) return;

    if (!m_errorPopup) {
        // The callback holds the popup weakly: this popup owns the error popup, and a strong
        // reference back would keep both alive. If the popup is gone when OK is pressed, nothing
        // happens.
        const auto onOk = [popup = Weak(this), closeAfter] {
            const auto self = popup.lock();
            if (self && closeAfter) self->CloseWithPresetCallback();
            if (self && !closeAfter) self->MoveBackAfterSecondaryPopupClose();
        };
        m_errorPopup = ErrorPopup::Create(home, title, message, onOk, true, false);
        m_errorPopup->GetBackdrop()->setVisible(false);
    }
    MoveForSecondaryPopupOpen();
    m_errorPopup->Open();
}

// Shows that a purchase is under way: the button fades out, the spinner fades in and cancelling is
// blocked. BeforePurchasingAction brings back the first state. With no widget given, the names are
// looked up in the whole popup.
void BasePopUp::PurchasingAction(std::string_view buttonName, std::string_view spinnerName, Widget* within) {
    if (!within) within = m_root;
    Widget* button = within->widget(buttonName);
    button->run(sequence(fadeOut(kSwapSeconds), hide()), kSwapTag);
    // Touch goes off at once, not after the fade, so a second tap in that half second does not buy
    // again.
    button->setTouchEnabled(false);

    Widget* spinner = within->widget(spinnerName);
    spinner->run(sequence(show(), fadeIn(kSwapSeconds)), kSwapTag);
    // Runs beside the fade and under its own tag, because it has no end and must be stopped by
    // name.
    spinner->run(forever(rotateBy(kSpinSeconds, 360)), kSpinTag);
    DisableCancel();
}

void BasePopUp::ShakePurse(std::string_view purseName) {
    Widget* purse = widget(purseName);
    // A second shake would take a place in mid-swing for home and leave the purse there.
    if (purse->hasAction(kShakeTag)) return;
    const Point home = purse->position();
    const Point swing{kShakeWidth, 0};
    // The moves add up to zero: from x 100 the purse goes to 112, 88 and back to 100 in 0.24
    // seconds, and three rounds take 0.72. The final place removes any rounding left over.
    const Action toAndFro =
        sequence(moveBy(kShakeSeconds, swing), moveBy(2 * kShakeSeconds, swing * -2.0f), moveBy(kShakeSeconds, swing));
    purse->run(sequence(repeat(toAndFro, kShakeSwings), place(home)), kShakeTag);
}

void BasePopUp::BeforePurchasingAction(std::string_view buttonName, std::string_view spinnerName, Widget* within) {
    if (!within) within = m_root;
    Widget* spinner = within->widget(spinnerName);
    // The actions are stopped before the values are set; a fade still running would go on changing
    // the opacity, and the button's pending hide would make it vanish again.
    spinner->stopAction(kSwapTag);
    spinner->stopAction(kSpinTag);
    spinner->setOpacity(0);
    spinner->setVisible(false);

    Widget* button = within->widget(buttonName);
    button->stopAction(kSwapTag);
    button->setOpacity(255);
    button->setVisible(true);
    button->setTouchEnabled(true);
    EnableCancel();
}
