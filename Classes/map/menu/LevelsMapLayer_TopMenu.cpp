/*
 * Builds the buttons around the edge of the map and slides them out of sight and back. Each group
 * is a menu stored with the direction it leaves in, and SlideMenu moves them all by one shared
 * distance. CreateCounters sets that distance and CreateCornerButtons may raise it, so they must
 * run in that order. The coin labels are kept so that a change in the wallet can rewrite them.
 */
#include <algorithm>

#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/widgets/DefaultBubbleMenuItem.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/online/ZivarevEvorir.h"
#include "engine/actions/Actions.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"

using namespace engine;

namespace {

constexpr const char* kBarPicture = "mapui_wood_bg.png";
constexpr float kBarShareOfWidth = 0.16f;
constexpr float kCornerButtonScale = 1.3f;
constexpr Rgb kShadowColor{69, 42, 29};
constexpr int kMenuZ = 10;
constexpr int kLabelZ = 2;

constexpr float kSlideTime = 0.1f;
constexpr Point kToTheLeft{-1, 0};
constexpr Point kDownwards{0, -1};
constexpr std::int64_t kReturnMilliseconds = 1000;

Ref<DefaultBubbleMenuItem> PulsingButton(std::string_view picture, float scale, std::function<void()> action) {
    const auto sprite = Sprite::fromFrame(picture);
    const auto tapped = [action = std::move(action)](MenuItem*) {
        // The coin bar and its icon pass no action, so a tap on them does nothing.
        if (action) action();
    };
    return DefaultBubbleMenuItem::menuWithSprites(sprite, sprite, scale, scale, tapped, true);
}

Ref<DefaultBubbleMenuItem> StillButton(std::string_view picture, float scale, std::function<void()> action) {
    auto button = PulsingButton(picture, scale, std::move(action));
    // Every button is built pulsing, and this stops the pulse for those that should rest.
    button->StopAnimation();
    return button;
}

// An icon sits on the left end of its bar.
Point LeftEnd(const Node& bar) {
    return {bar.boundingBox().x, bar.y()};
}

Label* AddCounter(Node& bar, int count, float fontSize, Point position, int z) {
    const auto label = Label::create(std::to_string(count), SharedFiles::getInstance()->GetVezazeZcoreFont(), fontSize);
    label->setPosition(position);
    // A label below kLabelZ is the shadow of another one, so its depth also decides its colour.
    if (z < kLabelZ) label->setColor(kShadowColor);
    bar.addChild(label, z);
    return label;
}

// How far a button must slide to be well off the screen.
float Clearance(const Node& button) {
    // A button centred at 100 and 150 wide gives 280. Slid left by that, its centre is at -180 and
    // its right edge at -105.
    return button.x() + button.boundingBox().width * 1.2f;
}

}  // namespace

void LevelsMapLayer::CreateTopMenu() {
    // Fits the bar to 0.16 of the window: a bar picture 320 wide in a window of 1000 gives 0.5.
    // The other pictures share this scale, so they keep their proportions to the bar.
    const float scale = windowSize().width * kBarShareOfWidth / Sprite::fromFrame(kBarPicture)->contentSize().width;
    CreateCounters(scale);
    CreateCornerButtons(scale * kCornerButtonScale);
    // Before any level is won the menu starts out of sight. HideMenu can reach ShowRateUsButton,
    // so CreateRateUsButton has to run before this.
    if (LevelsFactory::getInstance()->GetGreatestLevel() == 0) HideMenu();
}

void LevelsMapLayer::CreateCounters(float scale) {
    const auto coinBar = StillButton(kBarPicture, scale, nullptr);
    const auto coinIcon = PulsingButton("mapui_coin.png", scale, nullptr);
    const Rect barBox = coinBar->boundingBox();
    // A bar 100 wide has its centre at 80 and its left edge at 30, which leaves room for the icon
    // centred on that edge.
    coinBar->setPosition({barBox.width * 0.8f, windowSize().height - barBox.height / 2 - 26 * scale});
    // LeftEnd reads the bar's place, so the bar has to be positioned first.
    coinIcon->setPosition(LeftEnd(*coinBar));
    m_topMenu.coinBar = coinBar;
    m_topMenu.slideDistance = Clearance(*coinBar);

    const Size bar = coinBar->contentSize();
    const float fontSize = bar.height * 0.55f;
    const Point coinPlace(bar.width / 2, bar.height / 2 + fontSize * 0.06f);
    const int coins = Wallet::getInstance()->GetCoinsCount();
    m_topMenu.coinLabel = AddCounter(*coinBar, coins, fontSize, coinPlace, kLabelZ);
    // The shadow lies under the label, shifted right and down by 0.08 of the font size, or 4 for a
    // size of 50.
    m_topMenu.coinShadowLabel = AddCounter(*coinBar, coins, fontSize, coinPlace + Point(0.08f, -0.08f) * fontSize, 0);
    AddTopMenu(Menu::create({coinBar, coinIcon}), kToTheLeft);

    const auto spinBar = StillButton(kBarPicture, scale, [this] { openSpinPopup(); });
    const auto spinIcon = PulsingButton("mapui_spin.png", scale, [this] { openSpinPopup(); });
    // The step down follows the coin icon's height, not the bar's: an icon 100 high puts the spin
    // bar 115 lower.
    spinBar->setPosition(coinBar->position() - Point(0, coinIcon->boundingBox().height * 1.15f));
    spinIcon->setPosition(LeftEnd(*spinBar));

    const Point spinPlace(bar.width / 1.7f, coinPlace.y);
    const int spins = FBUserDefault::getInstance()->getIntegerForKey(FBUserDefault::kSpinsCountKey);
    m_topMenu.spinLabel = AddCounter(*spinBar->normalPicture(), spins, fontSize, spinPlace, kLabelZ);
    m_topMenu.spinShadowLabel = AddCounter(*spinBar->normalPicture(), spins, fontSize - 4, spinPlace, 0);
    AddTopMenu(Menu::create({spinBar, spinIcon}), kToTheLeft);
}

void LevelsMapLayer::CreateCornerButtons(float scale) {
    const auto settings = StillButton("mapui_settings_btn.png", scale, [this] { openSettingsMenuButtonClicked(); });
    const Size size = settings->boundingBox().size();
    // A button 150 wide is centred at 100, which leaves a gap of 25 to the edge. The two buttons
    // below repeat that gap.
    const Point corner(size.width / 1.5f, size.height / 1.5f);
    settings->setPosition(corner);
    // One distance serves every menu, so it must be enough for whichever button needs the most.
    m_topMenu.slideDistance = std::max(m_topMenu.slideDistance, Clearance(*settings));
    AddTopMenu(Menu::create({settings}), kToTheLeft + kDownwards);

    const auto social = StillButton("mapui_fb_btn.png", scale, [this] { connectFcebookButtonClicked(); });
    // Lines up the left edges, whatever the two widths are. With settings 150 high and centred at
    // 100, its top is at 175 and this centre is at 275, so a button just as high begins at 200.
    social->setPosition({corner.x + (social->boundingBox().width - size.width) / 2, 2 * corner.y + size.height / 2});
    m_topMenu.socialButton = social;
    AddTopMenu(Menu::create({social}), kToTheLeft);
    if (ZivarevEvorir::getInstance()->IsLoggedIn()) {
        setFacebookVisibility(false);
        // setFacebookVisibility starts a fade of half a second; going straight to zero keeps the
        // button from being seen at the start.
        social->setOpacity(0);
    }

    const auto games = StillButton("mapui_google_btn.png", scale, [this] { GooglePlayServicesClicked(); });
    games->setPosition({2 * corner.x + size.width / 2, corner.y});
    m_topMenu.gamesButton = games;
    AddTopMenu(Menu::create({games}), kDownwards);
}

void LevelsMapLayer::AddTopMenu(Menu* menu, Point direction) {
    // The origin is the shown place, to which SlideMenu brings a menu back.
    menu->setPosition({0, 0});
    addChild(menu, kMenuZ);
    m_topMenu.menus.push_back({menu, direction});
}

void LevelsMapLayer::HideMenu() {
    SlideMenu(true);
}

void LevelsMapLayer::ShowMenu() {
    SlideMenu(false);
}

void LevelsMapLayer::SlideMenu(bool hidden) {
    // With no menus yet the flag is left alone, so a later call still takes effect.
    if (m_topMenu.hidden == hidden || m_topMenu.menus.empty()) return;
    m_topMenu.hidden = hidden;
    for (const auto [menu, direction] : m_topMenu.menus) {
        // A slide still under way would work against the new one. The targets are absolute, so a
        // menu stopped halfway still ends in the right place.
        menu->stopAllActions();
        menu->run(moveTo(kSlideTime, direction * (hidden ? m_topMenu.slideDistance : 0)));
    }
    ShowRateUsButton(!hidden);
}

void LevelsMapLayer::ShowMenuAfterScrolling() {
    if (!m_topMenu.hiddenByScrolling || m_lock.popupOpen) return;
    // Brings the menu back once a second has passed since the last scroll. Because of the absolute
    // value, a clock set back by a minute counts as a minute passed and does not keep the menu
    // away.
    if (std::abs(clock::nowMilliseconds() - m_topMenu.lastScrollMilliseconds) < kReturnMilliseconds) return;
    m_topMenu.hiddenByScrolling = false;
    ShowMenu();
}

void LevelsMapLayer::EnableTopMenu(bool enabled) {
    for (const auto& slider : m_topMenu.menus) slider.menu->setEnabled(enabled);
}

void LevelsMapLayer::setFacebookVisibility(bool visible) {
    auto* button = m_topMenu.socialButton;
    button->stopAllActions();
    // A press may have been cut short.
    button->setScale(button->Getm_fOrigscale_x(), button->Getm_fOrigscale_y());
    // Touches follow the new state at once, while the picture takes half a second to fade.
    button->setEnabled(visible);
    button->run(fadeTo(0.5f, visible ? 255 : 0));
}

bool LevelsMapLayer::getFacebookVisibility() {
    // True only at full opacity, so it is still false while the button fades in and already false
    // once it begins to fade out.
    return m_topMenu.socialButton->opacity() == 255;
}

void LevelsMapLayer::OnCoinsCountChanged(Wallet*, const int& count) {
    log::info("Coins count changed: {}", count);
    // The count may change before the counters exist. Both labels are made together, so one test
    // covers them.
    if (!m_topMenu.coinLabel) return;
    m_topMenu.coinLabel->setText(std::to_string(count));
    m_topMenu.coinShadowLabel->setText(m_topMenu.coinLabel->text());
}
