#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLayer.h"

class BasePopUp;

enum class PopupDirection {
    // Comes in from the left and steps aside to the right.
    Horizontal = 0,
    // Drops in from above and steps aside below the screen.
    Vertical = 1,
    // Grows from nothing at the centre.
    Central = 2,
};

// Null, or the address of the pointer or Ref in which a popup's owner keeps it. A popup that has an owner slot is
// destroyed when it has closed, and empties the slot.
class PopupOwnerSlot {
public:
    PopupOwnerSlot(std::nullptr_t = nullptr) {}
    template <class Pointer>
    PopupOwnerSlot(Pointer* slot) {
        if (!slot) return;
        m_release = [slot](const BasePopUp* popup) {
            if (*slot == popup) *slot = nullptr;
        };
    }

    bool IsSet() const { return m_release != nullptr; }
    // Leaves alone a slot that holds a newer popup by now.
    void Release(const BasePopUp* popup) const {
        if (m_release) m_release(popup);
    }

private:
    std::function<void(const BasePopUp*)> m_release;
};

// A layout file, fitted to the screen, that opens over a darkening backdrop. Its position is that of its centre.
//
// With `attach` the popup is on its parent only while it is open, so its owner must hold a Ref; without, the owner adds
// it. With `destroy` it leaves for good, backdrop and all, when it has closed. While it is open the parent layer gets
// no keys, and the back key closes the popup that was opened last.
class BasePopUp : public engine::WidgetLayer {
public:
    using Callback = std::function<void()>;

    // Of a popup and of its backdrop, on the parent.
    static constexpr int kZOrder = 100;

    // `closeButton` names a widget, or is empty. `onClose` runs as a closing by that button or the back key starts.
    static engine::Ref<BasePopUp> CreateHorizontal(engine::Node* parent, std::string_view layoutFile,
                                                   std::string_view closeButton, const Callback& onClose,
                                                   PopupOwnerSlot owner, bool attach, bool animateCloseButton);
    static engine::Ref<BasePopUp> CreateVertical(engine::Node* parent, std::string_view layoutFile,
                                                 std::string_view closeButton, const Callback& onClose,
                                                 PopupOwnerSlot owner, bool attach, bool destroy,
                                                 bool animateCloseButton);
    static engine::Ref<BasePopUp> CreateCentral(engine::Node* parent, std::string_view layoutFile,
                                                std::string_view closeButton, const Callback& onClose,
                                                PopupOwnerSlot owner, bool attach, bool destroy,
                                                bool animateCloseButton);

    BasePopUp();
    ~BasePopUp() override;
    // For the factories of subclasses. It always succeeds: a missing layout is reported and leaves the popup empty.
    virtual bool Create(engine::Node* parent, std::string_view layoutFile, PopupDirection direction,
                        std::string_view closeButton, const Callback& onClose, PopupOwnerSlot owner, bool attach,
                        bool destroy, bool animateCloseButton);

    // Of the popups in the running scene: the open one that was opened last, if any, and whether any is moving.
    static BasePopUp* GetTopOpen();
    static bool IsAnyMoving();

    // All three do nothing while the popup is open. `onOpening` runs on the next tick, as the popup starts to move.
    virtual void Open(const Callback& onOpening = {});
    // Leaves the backdrop clear, for a popup over another one that already darkens the screen.
    virtual void OpenSecondary(const Callback& onOpening = {});
    void OpenNoAnimate();

    // A request to close a popup that is moving, or is not open, is dropped and answers false. `onClosing` runs on
    // the next tick, as the popup starts to leave, and `onLeft` when it has left. A closing popup takes no touches.
    virtual bool Close(const Callback& onClosing = {});
    virtual bool CloseWithEndCallback(const Callback& onClosing, const Callback& onLeft);
    bool CloseWithPresetCallback() { return Close(m_onClose); }
    void SetCloseCallback(Callback onClose) { m_onClose = std::move(onClose); }
    // The end of every closing.
    void Closed();

    // True from the start of the opening to the end of the closing.
    bool IsOpen() const { return m_state != State::Closed; }
    bool IsClosing() const { return m_state == State::Closing; }
    bool IsMoving() const { return actionCount() > 0; }

    void CancelLevelClicked(engine::Widget* sender, engine::TouchEvent event);
    void onKeyReleased(engine::Key key) override;
    // These switch the close button's touch, and with it the back key.
    void DisableCancel();
    void EnableCancel();

    void MoveForSecondaryPopupOpen();
    void MoveBackAfterSecondaryPopupClose();
    // Steps aside for an error popup, whose OK brings this one back or closes it. The first call's arguments stay.
    void ShowError(std::string_view title, std::string_view message, bool closeAfter);

    // Swaps a button for a spinner while a purchase is pending, during which the player cannot close the popup; and
    // undoes that. The two are looked up under `within`, or else under the root widget.
    void PurchasingAction(std::string_view button, std::string_view spinner, engine::Widget* within = nullptr);
    void BeforePurchasingAction(std::string_view button, std::string_view spinner, engine::Widget* within = nullptr);
    // Answers a purchase that the coins fall short of: the purse that shows them shakes its head. A second answer
    // during the shake is not shown again.
    void ShakePurse(std::string_view purse = "purse");

    // Scales the root widget, up or down, until it touches the screen less the margins.
    void ResizeThePopupDueToLackOfSpace(float marginWidth, float marginHeight);
    engine::Size GetPopupSize() const;

    const std::string& GetLayoutFile() const { return m_layoutFile; }
    // Neither is ever null.
    engine::Widget* GetRootWidget() const { return m_root; }
    engine::ColorLayer* GetBackdrop() const { return m_backdrop; }
    // Null when there is no such widget.
    engine::Widget* getChildByName(std::string_view name) const { return m_root->findWidget(name); }
    engine::Widget* getChildByTag(int tag) const { return m_root->findWidgetByTag(tag); }
    // Never null: see `Widget::widget`.
    template <class T = engine::Widget>
    T* widget(std::string_view name) const {
        return m_root->widget<T>(name);
    }

    // Where the popup rests while open, waits while closed, and waits while a second popup is open over it.
    engine::Point GetCenter() const { return m_centre; }
    void SetCenter(engine::Point centre) { m_centre = centre; }
    engine::Point GetStart() const { return m_start; }
    void SetStart(engine::Point start) { m_start = start; }
    void SetSecondary(engine::Point secondary) { m_secondary = secondary; }

private:
    enum class State { Closed, Open, Closing };

    void LoadRoot();
    void PlaceAtStart();
    void BindCloseButton(std::string_view name, bool animated);
    void MarkOpen();
    void Travel(engine::Action movement);
    void ReturnKeysToParent();
    void Destroy();
    void RemoveCompanions();

    std::string m_layoutFile;
    PopupDirection m_direction = PopupDirection::Horizontal;
    State m_state = State::Closed;
    bool m_attach = false;
    bool m_destroy = false;
    Callback m_onClose;

    engine::Weak<engine::Node> m_home;
    PopupOwnerSlot m_owner;
    engine::Ref<engine::Widget> m_root;
    engine::Ref<engine::Widget> m_closeButton;
    engine::Ref<engine::ColorLayer> m_backdrop;
    engine::Ref<BasePopUp> m_errorPopup;

    engine::Point m_centre;
    engine::Point m_start;
    engine::Point m_secondary;
    // The scale to which a central popup grows.
    float m_restingScale = 1;
};
