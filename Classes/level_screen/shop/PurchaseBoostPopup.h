#pragma once

#include <functional>
#include <string>

#include "Classes/foundation/economy/Wallet.h"
#include "Classes/foundation/widgets/BasePopUp.h"

// Sells one product for coins, and closes when it is bought.
class PurchaseBoostPopup : public BasePopUp, public ICoinsCountChanged {
public:
    using ResultCallback = std::function<void(int product)>;

    // The popup is added to the parent; the caller opens it. Null for a product that it has no pictures of.
    //
    // `onResult` hears of every purchase that succeeds, even if the popup has gone by then. `onClose` runs with or
    // without a purchase. `origin` names the place in the game, for the reports.
    static engine::Ref<PurchaseBoostPopup> Create(engine::Node* parent, PopupDirection direction,
                                                  EPurchaseProduct product, const Callback& onClose,
                                                  ResultCallback onResult, std::string origin, PopupOwnerSlot owner);

    PurchaseBoostPopup();
    // Builds the content from any layout that has the shop's widgets.
    virtual bool Create(engine::Node* parent, std::string_view layoutFile, PopupDirection direction,
                        EPurchaseProduct product, std::string_view closeButton, const Callback& onClose,
                        ResultCallback onResult, std::string origin, PopupOwnerSlot owner);

    void OnCoinsCountChanged(Wallet* wallet, const int& count) override;

private:
    using BasePopUp::Create;

    void ShowProduct(const char* title, const char* character, const char* description);
    void ShowPrice();
    void PurchaseButtonClicked();
    void OnPurchaseAnswered(ECoinsPurchaseStatus status);
    std::string ReportName() const;

    EPurchaseProduct m_product{};
    ResultCallback m_onResult;
    std::string m_origin;
};
