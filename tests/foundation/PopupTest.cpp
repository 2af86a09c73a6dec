/*
 * Drives popups through opening, closing, the back key, purchases and errors on one layer that
 * listens to keys. Callbacks made by note append their label to m_heard, so a test reads what
 * happened, and in which order, from that one list. makePopup leaves a popup closed, for tests
 * that need the moments in between, while openPopup also opens it and waits. Movements take time,
 * so a final state is read only after settle or wait.
 */
#include "Classes/foundation/bridges/HostMethods.h"
#include "Classes/foundation/widgets/ErrorPopup.h"
#include "Classes/foundation/widgets/WidgetUtils.h"
#include "engine/ui/Text.h"
#include "tests/support/GameTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

constexpr const char* kLayout = "popup_outofmoves.json";
constexpr const char* kCloseButton = "endgame_button";

class PopupTest : public GameTest {
protected:
    // Counts the keys that get through to the screen, which tells whether a popup kept a key to
    // itself.
    struct Screen : Layer {
        int keys = 0;
        void onKeyReleased(Key) override { ++keys; }
    };

    PopupTest() {
        m_screen->setKeysEnabled(true);
        show(m_screen);
    }

    // Keeps only the pointer, so the text must outlive the callback; the callers pass string
    // literals.
    BasePopUp::Callback note(const char* what) {
        return [this, what] { m_heard.push_back(what); };
    }

    // The owner, if given, is the address of the variable that holds the popup. It is set to null
    // when the popup has closed, and the popup is then destroyed unless something else still
    // refers to it.
    Ref<BasePopUp> makePopup(PopupDirection direction, PopupOwnerSlot owner = nullptr, const char* name = "closing") {
        auto popup = make<BasePopUp>();
        popup->Create(m_screen, kLayout, direction, kCloseButton, note(name), std::move(owner), false, false, false);
        m_screen->addChild(popup, BasePopUp::kZOrder);
        return popup;
    }

    Ref<BasePopUp> openPopup(PopupOwnerSlot owner = nullptr, const char* name = "closing") {
        auto popup = makePopup(PopupDirection::Vertical, std::move(owner), name);
        popup->Open();
        settle();
        return popup;
    }

    // Waits for every popup at once, as IsAnyMoving belongs to the class; an error that slides in
    // while its popup slides out is covered too.
    void settle() {
        EXPECT_TRUE(waitUntil([] { return !BasePopUp::IsAnyMoving(); }, 2));
        tick();
    }

    // Maps the root's own box to the window and cuts it to the window's edges. More than one unit
    // must remain each way, so a popup parked right at the edge does not count through rounding.
    static bool inView(const BasePopUp& popup) {
        const Widget* root = popup.GetRootWidget();
        const Rect box = root->toWindow().apply(Rect({}, root->contentSize()));
        return popup.isShown() && box.clippedTo({{}, windowSize()}).width > 1 &&
               box.clippedTo({{}, windowSize()}).height > 1;
    }

    Ref<Screen> m_screen = make<Screen>();
    std::vector<std::string> m_heard;
};

TEST_F(PopupTest, EveryKindOpensToTheCentreClosesByItsButtonAndOpensAgain) {
    for (const auto direction : {PopupDirection::Horizontal, PopupDirection::Vertical, PopupDirection::Central}) {
        const auto popup = makePopup(direction);
        const Size size = popup->GetPopupSize();
        // The popup is scaled until its tighter side fills the 720 by 1280 window, so the larger
        // of the two ratios is 1.
        EXPECT_NEAR(std::max(size.width / 720, size.height / 1280), 1, 0.001);
        for (int round = 0; round < 2; ++round) {
            EXPECT_FALSE(inView(*popup));
            popup->Open(note("opening"));
            // The opening callback waits for the end of the movement.
            EXPECT_THAT(m_heard, IsEmpty());
            wait(1);
            EXPECT_TRUE(inView(*popup));
            EXPECT_EQ(popup->position(), windowSize().centre());
            EXPECT_EQ(popup->scale(), 1);
            EXPECT_EQ(popup->GetBackdrop()->opacity(), 100);

            tap(popup->widget(kCloseButton));
            settle();
            EXPECT_FALSE(popup->IsOpen());
            EXPECT_EQ(popup->GetBackdrop()->opacity(), 0);
            // Empties the list as well, so the second round starts afresh.
            EXPECT_THAT(std::exchange(m_heard, {}), ElementsAre("opening", "closing"));
            EXPECT_THAT(takeSounds(), ElementsAre("sounds_ogg/button_x.ogg"));
        }
    }
}

TEST_F(PopupTest, IgnoresRequestsThatComeAtTheWrongTime) {
    const auto popup = makePopup(PopupDirection::Horizontal);
    EXPECT_FALSE(popup->CloseWithPresetCallback()) << "closed";
    popup->Open();
    // Catches the popup in the middle of opening, when the back key must not close it.
    wait(0.4f);
    press(Key::Back);
    settle();
    EXPECT_TRUE(popup->IsOpen());

    popup->widget("purchase_button")->onClick(note("bought while closing"));
    // The first callback runs at once, the second when the popup is gone. The tap and the Open in
    // between fall into the movement and leave nothing in m_heard.
    EXPECT_TRUE(popup->CloseWithEndCallback(note("closing"), note("left")));
    tap(popup->widget("purchase_button"));
    popup->Open(note("opening while closing"));
    EXPECT_THAT(m_heard, ElementsAre("closing"));
    settle();
    EXPECT_THAT(m_heard, ElementsAre("closing", "left"));
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(PopupTest, AnOwnedPopupIsDestroyedAndAnAttachedOneIsOnlyTakenOff) {
    BasePopUp* slot = nullptr;
    // The slot is a plain pointer and keeps nothing alive. Once the returned reference is gone,
    // the screen holds the popup, and taking it off destroys it.
    slot = openPopup(&slot);
    const Weak owned(slot);
    press(Key::Back);
    settle();
    EXPECT_EQ(slot, nullptr);
    EXPECT_FALSE(owned.lock());
    EXPECT_THAT(m_screen->children(), IsEmpty());

    auto attached = BasePopUp::CreateHorizontal(m_screen, kLayout, "", {}, nullptr, true, false);
    // An attached popup has no parent until it opens and loses it again on closing, yet the same
    // object can be opened again.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(attached->parent(), nullptr);
        attached->OpenNoAnimate();
        EXPECT_TRUE(inView(*attached));
        press(Key::Back);
        settle();
    }
    attached = nullptr;
    tick();
    EXPECT_THAT(m_screen->children(), IsEmpty()) << "the backdrop goes with its popup";
}

TEST_F(PopupTest, TheBackKeyClosesOnePopupAtATimeAndThenReturnsToTheScreen) {
    // Made before the other but opened after it: the order of opening decides which popup is on
    // top.
    const auto madeFirst = makePopup(PopupDirection::Horizontal, nullptr, "upper");
    const auto lower = openPopup(nullptr, "lower");
    madeFirst->OpenSecondary();
    settle();
    EXPECT_EQ(BasePopUp::GetTopOpen(), madeFirst);

    press(Key::Back);
    // Arrives while the upper popup is still closing. It must neither close the lower one nor
    // reach the screen.
    press(Key::Back);
    settle();
    EXPECT_THAT(m_heard, ElementsAre("upper"));
    press(Key::Back);
    settle();
    EXPECT_THAT(m_heard, ElementsAre("upper", "lower"));
    EXPECT_EQ(m_screen->keys, 0);
    press(Key::Back);
    EXPECT_EQ(m_screen->keys, 1);
    EXPECT_EQ(BasePopUp::GetTopOpen(), nullptr);
}

TEST_F(PopupTest, APendingPurchaseKeepsThePopupOpen) {
    const auto popup = openPopup();
    const Widget* button = popup->widget("purchase_button");
    const Widget* spinner = popup->widget("loading_circ");
    popup->PurchasingAction("purchase_button", "loading_circ");
    press(Key::Back);
    // While the purchase is pending, the close button is as dead as the back key.
    tap(popup->widget(kCloseButton));
    wait(1);
    EXPECT_THAT(m_heard, IsEmpty());
    EXPECT_TRUE(spinner->isVisible() && !button->isVisible());

    // Undoes PurchasingAction: the spinner stops and hides, and the button returns. The wait lets
    // it reach full opacity again.
    popup->BeforePurchasingAction("purchase_button", "loading_circ");
    wait(1);
    EXPECT_TRUE(!spinner->isVisible() && spinner->actionCount() == 0);
    EXPECT_TRUE(button->isVisible() && button->opacity() == 255 && button->isTouchEnabled());
    press(Key::Back);
    // No settle is needed, as this callback runs when the closing begins.
    EXPECT_THAT(m_heard, ElementsAre("closing"));
}

TEST_F(PopupTest, StepsAsideForAnErrorAndComesBack) {
    const auto popup = openPopup();
    for (const char* title : {"first", "second"}) {
        popup->ShowError(title, "message", false);
        settle();
        const BasePopUp* error = BasePopUp::GetTopOpen();
        EXPECT_EQ(error->GetLayoutFile(), "popup_error_0.json");
        // The error keeps the text of the first call, so the second round expects "first" as well.
        EXPECT_EQ(error->widget<Text>("Title")->text(), "first");
        EXPECT_FALSE(inView(*popup));
        press(Key::Back);
        wait(0.2f);
        // The screen's keys stay off while the error leaves and the popup comes back.
        EXPECT_FALSE(m_screen->keysEnabled());
        settle();
        EXPECT_EQ(popup->position(), windowSize().centre());
    }
    EXPECT_THAT(m_heard, IsEmpty());
}

TEST_F(PopupTest, ADestroyedPopupTakesItsErrorAlong) {
    for (const bool byTheErrorsButton : {true, false}) {
        Ref<BasePopUp> slot;
        slot = openPopup(&slot);
        // A second reference keeps the object alive after its slot is cleared, so that the late
        // calls below still have something to be made on.
        const auto popup = slot;
        popup->ShowError("title", "message", true);
        settle();
        // Close returns a value, which is cast away because both branches must be void.
        byTheErrorsButton ? tap(BasePopUp::GetTopOpen()->widget("ok_btn")) : void(popup->Close());
        settle();
        EXPECT_EQ(slot, nullptr);
        EXPECT_TRUE(m_screen->keysEnabled());

        // A late answer finds nothing to do.
        popup->BeforePurchasingAction("purchase_button", "loading_circ");
        popup->ShowError("title", "message", true);
        EXPECT_THAT(m_screen->children(), IsEmpty());
    }
}

TEST_F(PopupTest, AnErrorShowsItsSignOnlyWhileOffline) {
    for (const bool online : {false, true}) {
        m_host.answer(host_activity::kHasInternetConnection, online);
        const auto error = ErrorPopup::Create(m_screen, "title", "message", {}, false, true);
        EXPECT_EQ(error->parent(), m_screen);
        EXPECT_EQ(error->widget("Image_7")->isVisible(), !online);
        EXPECT_EQ(error->widget("Image_9")->isVisible(), !online);
    }
}

TEST_F(PopupTest, AMissingLayoutIsReportedAndThePopupStillCloses) {
    const auto popup =
        BasePopUp::CreateCentral(m_screen, "absent.json", "no_button", note("closing"), nullptr, true, true, true);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("absent.json"), HasSubstr("no_button")));
    EXPECT_EQ(popup->getChildByName("anything"), nullptr);
    EXPECT_EQ(popup->GetPopupSize(), Size());
    popup->Open();
    settle();
    // With neither a layout nor a button, the back key is the way out, and the preset callback
    // still runs.
    press(Key::Back);
    EXPECT_THAT(m_heard, ElementsAre("closing"));
}

TEST_F(PopupTest, TheHelpersReachEverythingBelowANode) {
    const auto popup = openPopup();
    utils::EnableAllWidgets(nullptr, false);
    // Starts at the screen, so the popup's button is reached only by going down through several
    // levels.
    utils::EnableAllWidgets(m_screen, false);
    utils::SetListenerSwallow(m_screen, false);
    EXPECT_FALSE(popup->widget("purchase_button")->isTouchEnabled());
    EXPECT_FALSE(popup->swallowsTouches());
}

}  // namespace
