#pragma once

#include <array>

#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/online/wheel/SpinPrizes.h"

class ICountChanged;
class OnlineMapDelegate;

namespace engine {
class BatchNode;
}

// The daily prize wheel: a slot machine over the world map. The map grants a spin once a server day; a pull of the
// lever uses it up, and the prize is granted when its popup is closed. Only a player who is logged in can spin.
class SpinPopup : public BasePopUp {
public:
    using BasePopUp::Create;
    // The listener hears of boosts that are won. It may be null.
    static engine::Ref<SpinPopup> Create(engine::Node* parent, const Callback& onClose, ICountChanged* listener);

    explicit SpinPopup(ICountChanged* listener) : m_listener(listener) {}

    // Stores the number of spins held, and sets the buttons by it and by the login.
    void UpdateSpins(int count);

    static ESpinPrizes getWinningPrize();
    void providePrize(ESpinPrizes prize);
    // Hands out the prize of a pull that the game ended before handing out, if the player is logged in. The map calls
    // it on entry.
    static void HandOverOwedPrize(ICountChanged* listener);
    // Replaces the picture of an image widget by that of a prize.
    static void setPopupImage(ESpinPrizes prize, BasePopUp& popup, std::string_view widgetName);

private:
    enum class Buttons { Countdown, Spin, Connect };

    // --- SpinPopup.cpp ---
    void Build();
    void AddBear();
    void AddLightBars();
    void UpdateVisiblebuttons(Buttons shown);
    void UpdateTimeStampsGrayBoutuuon();
    void SetSpinStatus(bool enabled);
    bool IsBusy() const;
    void LeverPulled();
    void LeverPulledNotconncted();
    void RecordSpinTime();

    // --- SpinPopup_Columns.cpp ---
    void AddColumns();
    void addSpinChildren(engine::BatchNode& column);
    void addLastSpinChildren(engine::BatchNode& column, ESpinPrizes prize);
    void RollColumns(ESpinPrizes prize);

    // --- SpinPopup_Claim.cpp ---
    static void HandOver(ESpinPrizes prize, ICountChanged* listener);
    void claimPrize(ESpinPrizes prize);
    void claimPrizeClicked(ESpinPrizes prize);
    void OfferLoginForPrize(ESpinPrizes prize);
    void ComeBack();
    void FacebookLoginClickedSpin();
    void FacebookLoginClicked();
    bool RefuseWhileOffline();
    void LogIn(std::function<void(OnlineMapDelegate&)> then);

    // Newest first, and shared by both columns.
    std::array<int, 4> m_recentPictures{-1, -1, -1, -1};
    ICountChanged* m_listener;
    ESpinPrizes m_waitingPrize = ESpinPrizes::Nothing;
    engine::Ref<engine::Widget> m_lever;
    int m_spins = 0;
    engine::Ref<engine::BatchNode> m_firstColumn;
    engine::Ref<engine::BatchNode> m_secondColumn;
    // From the pull until the prize has been dealt with.
    bool m_spinning = false;
    engine::Ref<BasePopUp> m_collectPopup;
    engine::Ref<BasePopUp> m_prizePopup;
};
