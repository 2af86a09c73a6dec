/*
 * Builds a popup that offers one product for coins, and carries the purchase through to the
 * wallet's answer. The static Create makes the popup and hands over to the member Create, which
 * looks up the product's poster, lets the base class load the layout, and then fills in pictures,
 * text and price. A click goes to the wallet, whose answer reaches the result callback first and
 * then, if it still exists, the popup. Changes of the balance come by a separate path, as the
 * popup registers itself with the wallet when constructed.
 */
#include "Classes/level_screen/shop/PurchaseBoostPopup.h"

#include "Classes/foundation/bridges/Orvello.h"
#include "Classes/foundation/shared/IPositioner.h"
#include "Classes/foundation/widgets/ErrorPopup.h"
#include "Classes/level_screen/LevelScreenCommon.h"
#include "engine/core/Log.h"
#include "engine/text/Label.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace level_screen;

namespace {

constexpr const char* kBuyButton = "purchase_button";
constexpr const char* kSpinner = "loading_circ";
// Two labels carry the same amount, so whatever changes one has to change both.
constexpr const char* kCoinLabels[] = {"coin_txt_front", "coin_txt_back"};
constexpr const char* kReportedAction = "Purchase_Clicked";

// The pictures are held as pointers to SharedFiles getters, not as names, so the table can be
// constant while the names are asked for only when a popup is built.
struct Poster {
    EPurchaseProduct product;
    const char* (SharedFiles::*title)() const;
    const char* (SharedFiles::*character)() const;
    const char* description;
};

// clang-format off
using enum EPurchaseProduct;
using Names = SharedFiles;
// A product needs a row here to be sold by this popup, as the member Create returns false without
// one. A description that begins with a space is taken by ShowProduct to have a blank first line.
constexpr Poster kPosters[] = {
    {ExtraTime,  &Names::GetPurchaseExtraTimeTitle,      &Names::GetPurchaseExtaTimeTeddyImage,       "Hurry! You are running\nout of time"},
    {ExtraShots, &Names::GetPurchaseExtraShotTitle,      &Names::GetPurchaseExtaShotTeddyImage,       "Increase your chances\nof winning"},
    {Magic,      &Names::GetPurchaseMagicBallTitle,      &Names::GetPurchaseMagicBallTeddyImage,      "Start the level with 5\nrandom magic bubbles"},
    {Sniper,     &Names::GetPurchaseSniperTitle,         &Names::GetPurchaseSniperTeddyImage,         "Shoot any bubble with\nthe super soap bubble\nand pop it."},
    {Fireball,   &Names::GetPurchaseFireballTitle,       &Names::GetPurchaseFireballTeddyImage,       "    \nShoot a dragon's\nfire bubble!"},
    {Multicolor, &Names::GetPurchaseMulticolorBallTitle, &Names::GetPurchaseMulticolorBallTeddyImage, "Start the level with 5\nrandom rainbow bubbles"},
    {Cotton,     &Names::GetPurchaseBombTitle,           &Names::GetPurchaseBombTeddyImage,           "    \nShoot a cotton candy"},
};
// clang-format on

void ShowOnly(Node* renderer, Node* picture) {
    // Only the renderer's children are replaced, so the widget stays in the layout and can still
    // be measured and found.
    renderer->removeAllChildren();
    renderer->addChild(picture, 1);
}

std::string CoinsText() {
    return std::to_string(Wallet::getInstance()->GetCoinsCount());
}

}  // namespace

Ref<PurchaseBoostPopup> PurchaseBoostPopup::Create(Node* parent, PopupDirection direction, EPurchaseProduct product,
                                                   const Callback& onClose, ResultCallback onResult, std::string origin,
                                                   PopupOwnerSlot owner) {
    auto popup = make<PurchaseBoostPopup>();
    if (!popup->Create(parent, "newBoost_purchase.json", direction, product, "close_btn", onClose, std::move(onResult),
                       std::move(origin), std::move(owner))) {
        return nullptr;
    }
    // The popup joins the parent only after it has been built in full; on failure the caller gets
    // null and this step is not reached.
    parent->addChild(popup, kZOrder);
    return popup;
}

PurchaseBoostPopup::PurchaseBoostPopup() {
    Wallet::getInstance()->AddDelegate(this);
}

bool PurchaseBoostPopup::Create(Node* parent, std::string_view layoutFile, PopupDirection direction,
                                EPurchaseProduct product, std::string_view closeButton, const Callback& onClose,
                                ResultCallback onResult, std::string origin, PopupOwnerSlot owner) {
    // The lookup comes before the base class builds anything, so an unknown product fails without
    // loading a layout.
    const Poster* poster = std::ranges::find(kPosters, product, &Poster::product);
    if (poster == std::end(kPosters)) return false;
    if (!Create(parent, layoutFile, direction, closeButton, onClose, std::move(owner), false, true, false))
        return false;
    m_onResult = std::move(onResult);
    // The product has to be stored before the steps below: ReportName puts it in the report,
    // ShowProduct chooses the placing by it, and ShowPrice asks for its price.
    m_product = product;
    m_origin = std::move(origin);

    Orvello::getInstance()->ReportCustomDisplayCallToAction(ReportName().c_str(), kReportedAction);
    // Each expression calls, on Assets(), the getter that the poster's row points to.
    ShowProduct((Assets().*poster->title)(), (Assets().*poster->character)(), poster->description);
    ShowPrice();
    return true;
}

std::string PurchaseBoostPopup::ReportName() const {
    // The display and the click are reported under this same name, so the two can be matched.
    return std::string("Buy_Boost_") + Wallet::getInstance()->GetProductName(m_product);
}

void PurchaseBoostPopup::ShowProduct(const char* title, const char* character, const char* description) {
    ShowOnly(widget("titleImage")->renderer(), Sprite::create(title));

    const Widget* holder = widget("imageTeddy_boost");
    const auto figure = Sprite::create(character);
    const Size size = figure->contentSize();
    // This puts the picture's upper left corner on the origin of its holder: a picture of 200 by
    // 300 gets its centre at 100, -150.
    figure->setPosition({size.width / 2, -size.height / 2});
    if (m_product == EPurchaseProduct::Fireball) {
        // The dragon is wider than the teddies, and takes the middle of the panel around their holder.
        Node* panelRenderer = holder->parent();
        // Only x changes; the height worked out above stays.
        figure->setX(panelRenderer->parent()->contentSize().width / 2);
        ShowOnly(panelRenderer, figure);
    } else {
        figure->setScale(1.03f);
        ShowOnly(holder->renderer(), figure);
    }

    const Widget* well = widget("boost_description");
    const float fontSize = IPositioner::getInstance()->GetMenuButtonFontSize();
    Label* text = AddTo(well->renderer(), Label::create(description, Assets().GetBoostsFont(), fontSize), 1);
    const float wellWidth = well->contentSize().width;
    // The smaller scale wins. The first keeps the text no taller than the teddy's holder; the
    // second shrinks it as the well is to the window, so a well of 320 in a window of 640 allows
    // at most 0.5.
    text->setScale(std::min(ScaleForHeight(text, holder->contentSize().height), wellWidth / windowSize().width));
    // A blank first line does not count towards the middle of the text.
    const float blank = *description == ' ' ? fontSize * TextStyle::kLineHeight * text->scale() : 0;
    // The blank line takes up room at the top and pushes the visible lines down by half its
    // height. Raising the whole text by that half, 20 for a blank line of 40, centres what can be
    // seen.
    text->setPosition(well->contentSize().centre() + Point(0, blank / 2));
}

void PurchaseBoostPopup::ShowPrice() {
    widget<CharMapText>("price")->setText(std::to_string(Wallet::getInstance()->GetProductPrice(m_product)));
    for (const char* label : kCoinLabels) widget<Text>(label)->setText(CoinsText());
    widget(kBuyButton)->onClick([this] { PurchaseButtonClicked(); });
    // Sets the button and the spinner to their state before a purchase; OnPurchaseAnswered does
    // the same once an answer is in, so that the player can try again.
    BeforePurchasingAction(kBuyButton, kSpinner);
}

void PurchaseBoostPopup::PurchaseButtonClicked() {
    // Clicks are ignored while the popup slides in or out.
    if (!IsOpen() || IsMoving()) return;
    // This has to precede BuyProduct: if the answer came at once, a later call would leave the
    // button in its purchasing state.
    PurchasingAction(kBuyButton, kSpinner);
    Orvello::getInstance()->ReportCustomClickedCallToAction(ReportName().c_str(), kReportedAction);

    // The popup may be gone by the time the server answers.
    const auto answered = [popup = Weak(this), onResult = m_onResult,
                           product = m_product](ECoinsPurchaseStatus status) {
        // The sound and the result need nothing from the popup, as the callback and the product
        // were copied into the lambda. A purchase that has been paid for is therefore delivered
        // even after the popup has gone.
        if (status == ECoinsPurchaseStatus::Bought) {
            PlaySound(Assets().GetCoinUseSound());
            if (onResult) onResult(static_cast<int>(product));
        }
        // The weak reference is locked for the length of the call, so the popup cannot vanish
        // while it handles the answer.
        if (const auto self = popup.lock()) self->OnPurchaseAnswered(status);
    };
    Wallet::getInstance()->BuyProduct(m_product, answered, m_origin);
}

void PurchaseBoostPopup::OnPurchaseAnswered(ECoinsPurchaseStatus status) {
    // A popup that is shut or closing has no use for the answer, and must not be closed a second
    // time.
    if (!IsOpen() || IsClosing()) return;
    BeforePurchasingAction(kBuyButton, kSpinner);
    // Only a purchase closes the popup. After the other answers it stays open with its button
    // restored.
    if (status == ECoinsPurchaseStatus::Bought) CloseWithPresetCallback();
    if (status == ECoinsPurchaseStatus::NoInternetConnection) {
        ShowError(ErrorPopup::kNoInternetTitle, ErrorPopup::kNoInternetMessage, false);
    }
    if (status == ECoinsPurchaseStatus::NotEnoughCoins) ShakePurse();
}

void PurchaseBoostPopup::OnCoinsCountChanged(Wallet*, const int& count) {
    log::info("Coins count changed: {}", count);
    for (const char* name : kCoinLabels) {
        Text* label = widget<Text>(name);
        // The text is swapped while the label is dimmed, 0.1 seconds in. It is read from the
        // wallet at that moment and not from the count passed in, so after several quick changes
        // the labels end on the latest balance.
        label->run(sequence(fadeTo(0.1f, 100), call([label] { label->setText(CoinsText()); }), fadeIn(0.1f)));
    }
}
