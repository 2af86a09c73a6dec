// The machine itself: its dressing, its buttons and its lever.
#include "Classes/online/wheel/SpinPopup.h"

#include <algorithm>

#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/shared/Sound.h"
#include "Classes/online/OnlineMapDelegate.h"
#include "Classes/online/ZivarevEvorir.h"
#include "Classes/online/wheel/DailySpin.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/Store.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr const char* kSpinAction = "SpinAnimation";
constexpr const char* kEmptyPullAction = "EmptySpin";
constexpr const char* kSpinButton = "red_spin_btn";
constexpr const char* kConnectButton = "conect_to_spin_btn";
constexpr const char* kBear = "SitingBearSpin";
// Above the layout.
constexpr int kDressingZ = 3;

constexpr int kLightSteps = 19;
// One shake takes 0.05 s out and 0.05 s back, so 60 of them last 6 s. That is as long as
// RollColumns rolls, with 6 cycles of two half-second moves; change them together.
constexpr int kArrowShakes = 60;
constexpr float kShakeDegrees = 20;
constexpr float kShakeSeconds = 0.05f;

// Acts as soon as the finger goes down, and ignores the other touch events.
void onPress(Widget& widget, std::function<void()> action) {
    widget.setTouchHandler([action = std::move(action)](Widget*, TouchEvent event) {
        if (event == TouchEvent::Began) action();
    });
}

// A light that hops from bulb to bulb, and back again.
Action chase(float step) {
    // A sweep is 19 quick hops with a rest of 0.1 s after each, about 2.1 s in all. The second
    // sweep undoes the first, so the light does not drift however long it runs.
    const auto sweep = [](float by) { return repeat(sequence(moveBy(0.01f, {0, by}), delay(0.1f)), kLightSteps); };
    return forever(sequence(sweep(step), delay(0.05f), sweep(-step)));
}

void shake(Widget& arrow) {
    // An arrow stopped in the middle of a shake would stay tilted, and the relative turns below
    // would then swing about the wrong angle. Hence the reset to 0.
    arrow.stopAllActions();
    arrow.setRotation(0);
    const Action once = sequence(rotateBy(kShakeSeconds, kShakeDegrees), rotateBy(kShakeSeconds, -kShakeDegrees));
    arrow.run(ease(repeat(once, kArrowShakes), Ease::SineOut));
}

}  // namespace

Ref<SpinPopup> SpinPopup::Create(Node* parent, const Callback& onClose, ICountChanged* listener) {
    auto wheel = make<SpinPopup>(listener);
    if (!wheel->Create(parent, "popup_spin.json", PopupDirection::Horizontal, "button_x", onClose, nullptr, true, false,
                       false)) {
        return nullptr;
    }
    // Build looks up widgets of the layout, so it may run only after the base Create has
    // succeeded.
    wheel->Build();
    return wheel;
}

void SpinPopup::Build() {
    m_lever = widget("spin_bar_top");
    m_lever->setTouchEnabled(true);
    // It turns about its left end.
    m_lever->setAnchor({0, 0.5f});
    // Moving the anchor from the middle to the left end would push the lever half its width to the
    // right. This takes the shift back.
    m_lever->setX(m_lever->x() - m_lever->contentSize().width / 2);

    AddBear();
    AddColumns();
    AddLightBars();

    onPress(*widget(kSpinButton), [this] { LeverPulled(); });
    widget(kConnectButton)->onClick([this] { FacebookLoginClickedSpin(); });
    widget("gifts_type")->setVisible(false);
    timers().every("countdown", 1, [this](float) { UpdateTimeStampsGrayBoutuuon(); });
    UpdateSpins(daily_spin::Count());
}

void SpinPopup::AddBear() {
    armatures().addFile("SitingBearSpin.ExportJson");
    const auto bear = Armature::create(kBear);
    const Size popup = GetPopupSize();
    const Size size = bear->contentSize();
    // Guards the divisions below against an empty size. The smaller ratio makes the bear fit the
    // popup both ways, and it is then shown at a fifth of that.
    if (size.width > 0 && size.height > 0) {
        bear->setScale(0.2f * std::min(popup.height / size.height, popup.width / size.width));
    }
    bear->setAnchor(kAnchorBottomLeft);
    bear->setPosition({-0.32f * popup.width, -0.48f * popup.width});
    bear->animation().play(kBear);
    addChild(bear, kDressingZ);
}

void SpinPopup::AddLightBars() {
    const Size popup = GetPopupSize();
    const auto addBar = [&](Point start, float step) {
        const auto bar = Sprite::create("bulbs.png");
        bar->setScale(popup.width / 538 / 3.27f, popup.height / 167 / 15.5f);
        bar->setPosition(start);
        bar->run(chase(step));
        addChild(bar, kDressingZ);
    };
    const float step = popup.height / 35.25f;
    addBar({-popup.width / 2.43f, -popup.height / 3.14f}, step);
    addBar({popup.width / 2.37f, popup.height / 3.99f}, -step);
}

// Everything that depends on the count or the login is set here, so call it after either changes,
// even with the count just read from storage. The lever gets a new handler each time: logged out,
// a pull only plays the empty animation. With a login, a count of 1 or more shows the spin button
// and 0 shows the countdown. A parent that is an OnlineMapDelegate then redoes its own spin
// button.
void SpinPopup::UpdateSpins(int count) {
    m_spins = count;
    daily_spin::SetCount(count);
    if (ZivarevEvorir::getInstance()->IsLoggedIn()) {
        onPress(*m_lever, [this] { LeverPulled(); });
        UpdateVisiblebuttons(count >= 1 ? Buttons::Spin : Buttons::Countdown);
    } else {
        onPress(*m_lever, [this] { LeverPulledNotconncted(); });
        UpdateVisiblebuttons(Buttons::Connect);
    }
    if (auto* map = dynamic_cast<OnlineMapDelegate*>(parent())) map->CreateSpinButton();
}

void SpinPopup::UpdateVisiblebuttons(Buttons shown) {
    constexpr std::pair<Buttons, const char*> kButtons[] = {
        {Buttons::Countdown, "gray_btn"}, {Buttons::Spin, kSpinButton}, {Buttons::Connect, kConnectButton}};
    for (const auto& [kind, name] : kButtons) {
        // Hidden buttons are disabled as well, so just one of the three can react at a time.
        widget(name)->setVisible(kind == shown);
        widget(name)->setEnabled(kind == shown);
    }
    if (shown == Buttons::Countdown) UpdateTimeStampsGrayBoutuuon();
}

void SpinPopup::UpdateTimeStampsGrayBoutuuon() {
    const auto start = daily_spin::CountdownStart();
    // With no start stored, or with a spin in hand, there is nothing to count down and the text
    // stays as it was.
    if (!start || daily_spin::Count() == 1) return;
    // Whole minutes by the device's clock, from 23:59 down to 00:00. If the start is at second 600
    // and it is now second 4200, then 10 - 70 + 1439 = 1379 minutes are left, shown as 22:59. The
    // max stops the text at 00:00 once the time has passed.
    const auto left = std::max<std::int64_t>(*start / 60 - clock::nowSeconds() / 60 + daily_spin::kCountdownMinutes, 0);
    widget<Text>("gray_btn_time_txt")->setText(fmt::format("{:02}:{:02}", left / 60, left % 60));
}

// Passing false locks the lever and the popup's cancelling for the length of a spin. ComeBack
// passes true once the prize has been dealt with; without that call the wheel would stay locked.
void SpinPopup::SetSpinStatus(bool enabled) {
    m_spinning = !enabled;
    m_lever->setTouchEnabled(enabled);
    if (enabled) {
        EnableCancel();
    } else {
        DisableCancel();
    }
}

bool SpinPopup::IsBusy() const {
    const Widget* root = GetRootWidget();
    // An empty pull does not set m_spinning, so the two animations are asked about as well. This
    // keeps a second press from restarting them.
    return m_spinning || root->isActionPlaying(kSpinAction) || root->isActionPlaying(kEmptyPullAction);
}

// The result is settled and stored before the columns move; the roll only shows it. RollColumns
// calls claimPrize when it ends, and that leads on to handing the prize out.
void SpinPopup::LeverPulled() {
    if (IsBusy()) return;
    PlaySound(SharedFiles::getInstance()->GetLeverPulledSound());
    if (m_spins < 1) return GetRootWidget()->playAction(kEmptyPullAction);

    m_waitingPrize = ESpinPrizes::Nothing;
    SetSpinStatus(false);
    GetRootWidget()->playAction(kSpinAction);
    ESpinPrizes prize;
    {
        // The spin is given for the prize: a game ended before the prize is handed out owes it, and nothing more.
        Store::Batch together(store());
        // A pull leaves 0 spins whatever the count was. This also switches the buttons and tells
        // the map.
        UpdateSpins(0);
        shake(*widget("spin_arrow"));
        prize = getWinningPrize();
        daily_spin::SetOwedPrize(prize);
    }
    RollColumns(prize);
    PlaySound(SharedFiles::getInstance()->GetSpinMachineSound());
    RecordSpinTime();
    UpdateVisiblebuttons(Buttons::Countdown);
}

void SpinPopup::LeverPulledNotconncted() {
    if (IsBusy()) return;
    GetRootWidget()->playAction(kEmptyPullAction);
    // The login may have changed since the handlers were set. If the player is logged in by now,
    // this gives the lever its real handler for the next pull.
    UpdateSpins(daily_spin::Count());
}

void SpinPopup::RecordSpinTime() {
    // The moment of the pull is noted now, so a slow answer does not make the countdown start
    // late. The wheel may be gone when the answer comes: the stamp is stored all the same, and
    // only the text is skipped.
    ZivarevEvorir::getInstance()->buGetServerTime(
        [wheel = Weak(this), pulledAt = clock::nowSeconds()](unsigned long long serverTime) {
            // 0 is taken as no time at all, and the earlier stamps are kept.
            if (serverTime == 0) return;
            daily_spin::Stamp(serverTime, pulledAt);
            if (const auto self = wheel.lock()) self->UpdateTimeStampsGrayBoutuuon();
        });
}
