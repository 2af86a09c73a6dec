// The top menu's spin button: granting the day's spin, the countdown to it, and opening the wheel.
#include <fmt/core.h>

#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/online/ZivarevEvorir.h"
#include "Classes/online/wheel/DailySpin.h"
#include "Classes/online/wheel/SpinPopup.h"
#include "engine/core/Clock.h"
#include "engine/text/Label.h"

using namespace engine;
using daily_spin::kCountdownMinutes;

namespace {

constexpr const char* kSpinReady = "Spin!";
constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr std::int64_t kMillisecondsPerMinute = 60'000;
constexpr std::int64_t kMillisecondsPerDay = kSecondsPerDay * 1000;

std::string countdownText(std::int64_t minutes) {
    return fmt::format("{:2}:{:02}", minutes / 60, minutes % 60);
}

}  // namespace

void LevelsMapLayer::SetSpinText(const std::string& text) {
    m_topMenu.spinLabel->setText(text);
    m_topMenu.spinShadowLabel->setText(text);
}

void LevelsMapLayer::CreateSpinButton() {
    const std::int64_t now = clock::nowSeconds();
    const auto start = daily_spin::CountdownStart();
    if (!start) {
        daily_spin::SetCountdownStart(now - kSecondsPerDay);
        return UpdateSpinButtonByServer();
    }
    if (daily_spin::Count() == 1) return SetSpinText(kSpinReady);

    // The device's clock is not trusted with a grant: when the time is up, or has run backwards, the server decides.
    const std::int64_t elapsed = (now - *start) / 60;
    if (elapsed >= kCountdownMinutes || elapsed < 0) return UpdateSpinButtonByServer();
    SetSpinText(countdownText(kCountdownMinutes - elapsed));
}

void LevelsMapLayer::ReloadFb() {
    UpdateSpinButtonByServer();
}

void LevelsMapLayer::UpdateSpinButtonByServer() {
    IncreasePendingRequests();
    ZivarevEvorir::getInstance()->buGetServerTime([askedAt = clock::nowSeconds()](unsigned long long serverTime) {
        RequestAnswered();
        if (LevelsMapLayer* map = Live()) map->TakeServerTime(serverTime, askedAt);
    });
}

void LevelsMapLayer::TakeServerTime(unsigned long long serverTime, std::int64_t askedAt) {
    if (daily_spin::Count() == 1) return SetSpinText(kSpinReady);
    if (serverTime == 0) return;
    const auto last = daily_spin::LastServerTime();
    // The first contact grants nothing.
    if (!last) return daily_spin::Stamp(serverTime, askedAt);

    if (static_cast<std::int64_t>(serverTime / kMillisecondsPerDay) > *last / kMillisecondsPerDay) {
        daily_spin::Stamp(serverTime, askedAt);
        daily_spin::SetCount(1);
        SetSpinText(kSpinReady);
        // A wheel that is open, as after a login from it, offers the spin at once.
        if (m_spinPopup && m_spinPopup->IsOpen()) m_spinPopup->UpdateSpins(1);
        return;
    }
    // The device's countdown is set to end when the server's does.
    const auto elapsed =
        static_cast<std::int64_t>(serverTime / kMillisecondsPerMinute) - *last / kMillisecondsPerMinute;
    daily_spin::SetCountdownStart(askedAt - elapsed * 60);
    FBUserDefault::getInstance()->flush();
    SetSpinText(countdownText(kCountdownMinutes - elapsed));
}

void LevelsMapLayer::openSpinPopup() {
    if (m_result.popup && m_result.popup->IsOpen()) return;
    if (!m_spinPopup) {
        m_spinPopup = SpinPopup::Create(
            this, [this] { PopupClosed(); }, this);
        m_spinPopup->GetBackdrop()->setZOrder(BasePopUp::kZOrder - 1);
    }
    m_spinPopup->UpdateSpins(daily_spin::Count());
    m_spinPopup->Open([this] { PopupOpened(); });
}
