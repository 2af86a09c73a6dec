// The offer to play on, for coins or for a video, when the shots or the seconds have run out.
#include "Classes/foundation/bridges/AdmobHelper.h"
#include "Classes/foundation/bridges/Orvello.h"
#include "Classes/foundation/widgets/ErrorPopup.h"
#include "Classes/level_screen/arcade/ArcadeCommon.h"
#include "Classes/online/ZivarevEvorir.h"
#include "engine/ui/ImageView.h"

using namespace engine;
using namespace level_screen;

namespace {

// The offer's name in the reports.
constexpr const char* kOfferName = "LevelLayerGetMoreShots";
constexpr const char* kBuyButton = "purchase_button";
constexpr const char* kSpinner = "loading_circ";
constexpr const char* kTelevision = "TVpanel";

constexpr int kVideosPerLevel = 3;
// The amounts for coins are also written out as words in Word below, and the two have to agree.
constexpr int kShotsForCoins = 5;
constexpr int kSecondsForCoins = 10;
constexpr int kShotsForVideo = 3;
constexpr int kSecondsForVideo = 5;

void ReportClick(const char* action) {
    Orvello::getInstance()->ReportCustomClickedCallToAction(kOfferName, action);
}

// The offer rises from below and stands on the banner, so that the board stays in view.
void StandAtFoot(BasePopUp& popup) {
    const auto [width, height] = windowSize();
    // The popup's lower edge rests on the banner: a popup 300 high over a banner of 50 has its
    // centre at 200. The start is a whole window height lower, out of sight.
    const Point centre{width / 2, popup.GetPopupSize().height / 2 + static_cast<float>(AdmobHelper::getBannerHeight())};
    const Point below = centre - Point(0, height);
    popup.GetBackdrop()->setVisible(false);
    popup.SetCenter(centre);
    popup.SetStart(below);
    popup.SetSecondary(below);
    popup.setPosition(below);
}

void Word(const BasePopUp& popup, EOnGameEndReason reason) {
    const char* title = "";
    const char* description = "";
    if (reason == EOnGameEndReason::OutOfShots) {
        title = "Out Of Shots";
        description = "Play on with 5 extra shots";
    } else if (reason == EOnGameEndReason::OutOfTime) {
        // Only the offer of seconds changes the picture. For shots the one in the layout stays.
        title = "Out Of Time";
        description = "Play on with 10 extra seconds";
        popup.widget<ImageView>("movestime_img")->setPicture("popup_out_of_more_time.png");
    }
    // Title and coin count each consist of two labels, front and back, which must carry the same
    // text.
    for (const char* label : {"title_front", "title_back"}) popup.widget<Text>(label)->setText(title);
    popup.widget<Text>("description_text")->setText(description);
}

void ShowCoins(const BasePopUp& popup) {
    const std::string coins = std::to_string(Wallet::getInstance()->GetCoinsCount());
    for (const char* label : {"coin_txt_front", "coin_txt_back"}) popup.widget<Text>(label)->setText(coins);
}

}  // namespace

void ArcadeLevelLayer::ShowPurchaseEndPopup(EOnGameEndReason reason) {
    const auto decline = [this, reason] {
        ReportClick("EndLevel");
        ShowLevelFailed(reason);
    };
    // The member has to be set before FillOffer, which works on m_offerPopup. The reason travels
    // inside the decline callback, so that giving up fails the level for the same cause that
    // raised the offer.
    m_offerPopup = BasePopUp::CreateVertical(this, "popup_outofmoves.json", "endgame_button", decline, &m_offerPopup,
                                             false, false, false);
    addChild(m_offerPopup, BasePopUp::kZOrder);
    StandAtFoot(*m_offerPopup);
    FillOffer(reason);
    Orvello::getInstance()->ReportCustomDisplayCallToAction(kOfferName,
                                                            R"(["RewardedAd", "PurchaseMoves", "EndLevel"])");

    // The second flag keeps the lock on when the next ball reaches the cannon.
    m_mode->SetIfTouched(true);
    // AddMovesOrTime takes back both flags when the player plays on.
    m_mode->SetIfBeforeClose(true);
    m_offerPopup->Open();
    RefreshControls();
}

void ArcadeLevelLayer::FillOffer(EOnGameEndReason reason) {
    BasePopUp& popup = *m_offerPopup;
    Word(popup, reason);
    ShowCoins(popup);
    const int price = Wallet::getInstance()->GetProductPrice(EPurchaseProduct::OutOf);
    popup.widget<CharMapText>("price")->setText(std::to_string(price));
    // Puts the button in its idle state, the same one OnPurchaseAnswered returns it to.
    popup.BeforePurchasingAction(kBuyButton, kSpinner);
    popup.widget(kBuyButton)->onClick([this] { OutOfMovesPurchase(); });

    Widget* panel = popup.widget(kTelevision);
    Armature* television = AddTo(panel->renderer(), Armature::create("FlyingTV"), 1);
    television->setPosition(panel->box().centre());
    television->animation().play("FlyShots");
    panel->onClick([this] { ShowVideoClicked(); });
    // Only videos seen to the end are counted, so the panel appears with 0, 1 or 2 behind the
    // player and stays away after the third.
    OfferVideo(VideoAds::getInstance()->canShow() && m_videosWatched < kVideosPerLevel);
}

void ArcadeLevelLayer::OfferVideo(bool offered) {
    Widget* panel = m_offerPopup->widget(kTelevision);
    panel->setTouchEnabled(offered);
    panel->setVisible(offered);
}

bool ArcadeLevelLayer::IsOfferReady() const {
    // Guards both buttons. A tap counts only when the offer has stopped moving, no purchase is
    // waiting for its answer and no other popup, such as an error, lies on top.
    return IsOfferUp() && !m_offerPopup->IsMoving() && !m_offerPurchasing && BasePopUp::GetTopOpen() == m_offerPopup;
}

void ArcadeLevelLayer::OnCoinsCountChanged(Wallet*, const int&) {
    if (IsInView(m_offerPopup)) ShowCoins(*m_offerPopup);
}

void ArcadeLevelLayer::OutOfMovesPurchase() {
    if (!IsOfferReady()) return;
    ReportClick("PurchaseMoves");
    // Set before the request goes out, so an answer finds it set however soon it comes. Until then
    // it blocks a second purchase, the video button and the keys.
    m_offerPurchasing = true;
    m_offerPopup->PurchasingAction(kBuyButton, kSpinner);

    // The screen may be gone by the time the server answers.
    const auto answered = [screen = Weak(this)](ECoinsPurchaseStatus status) {
        if (const auto self = screen.lock()) self->OnPurchaseAnswered(status);
    };
    Wallet::getInstance()->BuyProduct(EPurchaseProduct::OutOf, answered, kOfferName);
}

void ArcadeLevelLayer::OnPurchaseAnswered(ECoinsPurchaseStatus status) {
    // Cleared for every status, or a failed purchase would leave the buttons and keys blocked.
    m_offerPurchasing = false;
    RefreshControls();
    // A video that finished in the meantime may have closed the offer already. Then there is no
    // popup to update, but a completed purchase still adds its shots or seconds below.
    if (IsOfferUp()) {
        m_offerPopup->BeforePurchasingAction(kBuyButton, kSpinner);
        if (status == ECoinsPurchaseStatus::NoInternetConnection) {
            m_offerPopup->ShowError(ErrorPopup::kNoInternetTitle, ErrorPopup::kNoInternetMessage, false);
        }
        if (status == ECoinsPurchaseStatus::NotEnoughCoins) m_offerPopup->ShakePurse();
    }
    if (status != ECoinsPurchaseStatus::Bought || HasEnded()) return;

    // Ends the offer and unlocks the cannon first. The boost is cancelled and the fireball given
    // after that, and only for coins: a video brings neither.
    AddMovesOrTime(kShotsForCoins, kSecondsForCoins);
    CancelBoost();
    FireballLantern();
}

void ArcadeLevelLayer::ShowVideoClicked() {
    if (!IsOfferReady()) return;
    ReportClick("RewardedAd");
    if (!ZivarevEvorir::getInstance()->buHasInternetConnection()) {
        return ErrorPopup::Create(this, "Failed to show video", "No internet connection", {}, false, true)->Open();
    }
    // Keeps a second tap from starting another video. If the video is skipped, OfferVideo switches
    // the panel on again.
    m_offerPopup->widget(kTelevision)->setTouchEnabled(false);
    // Registered before the video starts, so that its completion is not missed.
    VideoAds::getInstance()->AddObserver(this);
    VideoAds::getInstance()->Show(VideoAds::kDefaultZone);
}

// A player who has given up meanwhile gets nothing.
void ArcadeLevelLayer::VideoAdCompleted(const char*, bool skipped) {
    // Done for every outcome, since each video registers the screen anew.
    VideoAds::getInstance()->RemoveObserver(this);
    if (skipped) {
        // A skipped video does not use up one of the three, so only availability is asked again.
        if (IsOfferUp()) OfferVideo(VideoAds::getInstance()->canShow());
    } else if (!HasEnded()) {
        ++m_videosWatched;
        AddMovesOrTime(kShotsForVideo, kSecondsForVideo);
    }
}

// When a video and a purchase overlap, the later of the two finds the level under way again, and only adds to it.
void ArcadeLevelLayer::AddMovesOrTime(int shots, int seconds) {
    if (m_level->GetLevelMachanism() == LevelMachnism::Shots) {
        m_arcadeMode->SetCurrentMoves(GetShotsLeft() + shots);
    } else if (m_level->GetLevelMachanism() == LevelMachnism::Seconds) {
        // The clock runs on past the limit while a shot resolves. Those seconds are not charged.
        const int used = std::min(m_arcadeMode->GetCurrentTime(), m_level->GetTime());
        // The limit grows and the time used is kept. With a limit of 60 and 63 used, used becomes
        // 60 and the limit 70, which leaves the full 10 seconds. The capped value has to be taken
        // before this line: against the new limit it would stay 63 and leave 7.
        m_level->SetTime(m_level->GetTime() + seconds);
        m_arcadeMode->SetCurrentTime(used);
    }
    // Without an offer the level is already running, and clearing the flags could unlock the
    // cannon in the middle of a shot.
    if (!IsOfferUp()) return;

    // All three locks are lifted together, so that the level counts as open and the cannon takes
    // touches again.
    m_mode->SetIfClose(false);
    m_mode->SetIfTouched(false);
    m_mode->SetIfBeforeClose(false);
    Dismiss(m_offerPopup);
}
