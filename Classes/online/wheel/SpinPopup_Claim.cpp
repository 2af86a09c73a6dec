// From the moment the band stops: showing the prize, granting it, and logging in from the wheel.
#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/shared/Sound.h"
#include "Classes/foundation/shared/TextureFormat.h"
#include "Classes/foundation/widgets/ErrorPopup.h"
#include "Classes/online/OnlineMapDelegate.h"
#include "Classes/online/ZivarevEvorir.h"
#include "Classes/online/wheel/DailySpin.h"
#include "Classes/online/wheel/SpinPopup.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr const char* kCollectButton = "play_btn";
constexpr float kShineDegreesPerSecond = 20;
constexpr float kLoginOfferDelay = 0.15f;

// One full turn of the shine takes 18 s, at 20 degrees a second.
void showPrize(BasePopUp& popup, ESpinPrizes prize) {
    popup.widget("boost_shine")->run(forever(rotateBy(1, kShineDegreesPerSecond)));
    SpinPopup::setPopupImage(prize, popup, "boost_img");
}

// The layout is the one of the map's reward popup.
void dressAsPrizeWon(BasePopUp& popup, ESpinPrizes prize) {
    auto* button = popup.widget<Button>(kCollectButton);
    button->setPicture("collect_btn.png");
    button->setGrowsWhenPressed(true);
    button->setCloseButton(false);
    for (const char* label : {"text_front", "text_back"}) popup.widget<Text>(label)->setText(DescribePrize(prize).text);
    showPrize(popup, prize);

    Node* title = popup.widget("Image_8")->renderer();
    // The layout's own title is drawn by the renderer's children, so they go before the new
    // picture is added.
    title->removeAllChildren();
    title->addChild(Sprite::create("popop_prizewon_title.png"));
}

}  // namespace

// Runs when the first column has come to rest. The wheel stays locked from the pull until
// ComeBack, which the prize popup reaches directly or by way of the login offer.
void SpinPopup::claimPrize(ESpinPrizes prize) {
    PlaySound(SharedFiles::getInstance()->GetSurpriseSound());
    const TextureFormat fullColor;
    const auto claimOnce = [this, prize] {
        // claimPrizeClicked turns the button's touch off first thing, so a second call finds it
        // off and the prize is not granted twice.
        if (m_prizePopup->widget(kCollectButton)->isTouchEnabled()) claimPrizeClicked(prize);
    };
    m_prizePopup = CreateCentral(this, "boosts.json", kCollectButton, claimOnce, &m_prizePopup, false, false, false);
    dressAsPrizeWon(*m_prizePopup, prize);
    parent()->addChild(m_prizePopup, kZOrder);
    MoveForSecondaryPopupOpen();
    m_prizePopup->OpenSecondary();
}

void SpinPopup::claimPrizeClicked(ESpinPrizes prize) {
    m_prizePopup->widget(kCollectButton)->setTouchEnabled(false);
    // A pull needs a login, but that login may have ended during the roll. The prize then stays
    // owed in storage while the offer is up.
    if (!ZivarevEvorir::getInstance()->IsLoggedIn()) return OfferLoginForPrize(prize);
    providePrize(prize);
    m_waitingPrize = ESpinPrizes::Nothing;
    ComeBack();
}

// The prize is lost if the player declines.
void SpinPopup::OfferLoginForPrize(ESpinPrizes prize) {
    // An offer that is already open is left alone, so the two popups cannot stack.
    if (m_collectPopup && m_collectPopup->IsOpen()) return;
    const TextureFormat fullColor;
    m_collectPopup = CreateCentral(
        this, "popup_collect_prize.json", "close_btn",
        [this] {
            // From here only a login that succeeds collects it.
            daily_spin::SetOwedPrize(ESpinPrizes::Nothing);
            ComeBack();
        },
        &m_collectPopup, false, false, false);
    showPrize(*m_collectPopup, prize);
    parent()->addChild(m_collectPopup, kZOrder);
    m_collectPopup->widget("connect_btn")->onClick([this] { FacebookLoginClicked(); });
    // Kept for FacebookLoginClicked, whose login answer comes after the offer has closed.
    m_waitingPrize = prize;
    run(sequence(delay(kLoginOfferDelay), call([this] { m_collectPopup->OpenSecondary(); })));
}

// Ends the spin: unlocks the lever and the popup's cancelling, and moves the wheel back from where
// claimPrize sent it.
void SpinPopup::ComeBack() {
    SetSpinStatus(true);
    MoveBackAfterSecondaryPopupClose();
}

void SpinPopup::FacebookLoginClickedSpin() {
    if (RefuseWhileOffline()) return;
    LogIn([this](OnlineMapDelegate& map) {
        map.FacebookReload();
        UpdateSpins(daily_spin::Count());
    });
}

void SpinPopup::FacebookLoginClicked() {
    // The connection is checked before the offer is closed, so a player who is offline keeps both
    // the offer and the debt and can try again. If Close refuses, no login is started either.
    if (RefuseWhileOffline() || !m_collectPopup->Close([this] { ComeBack(); })) return;
    // The prize now hangs on m_waitingPrize alone. Were the debt left in storage,
    // HandOverOwedPrize could pay the same prize again.
    daily_spin::SetOwedPrize(ESpinPrizes::Nothing);
    LogIn([this](OnlineMapDelegate& map) {
        // The exchange empties the field as it is read, so a repeated answer would hand out
        // Nothing, which grants nothing.
        providePrize(std::exchange(m_waitingPrize, ESpinPrizes::Nothing));
        map.FacebookReload();
    });
}

// Returns true when the caller must stop; the player has then already been given an error popup.
bool SpinPopup::RefuseWhileOffline() {
    if (ZivarevEvorir::getInstance()->buHasInternetConnection()) return false;
    ErrorPopup::Create(parent(), "Failed to login", "No internet connection", {}, false, true)->Open();
    return true;
}

// Input is on again while the score server answers, so the player may have left by then.
void SpinPopup::LogIn(std::function<void(OnlineMapDelegate&)> then) {
    // The actions passed in capture a bare `this`, so they may run only while the wheel still
    // exists, which the weak reference tests. A failed login, a closed wheel or a missing map ends
    // here without a word to the player.
    auto answer = [wheel = Weak(this), then = std::move(then)](fbEErrorCode code) {
        OnlineMapDelegate* map = OnlineMapDelegate::Live();
        if (code == fbEErrorCode::Success && map && wheel.lock()) then(*map);
    };
    ZivarevEvorir::getInstance()->fbLoginWrapper(kLoginPermissions, std::move(answer));
}
