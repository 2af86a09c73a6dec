// The looks of the boost row: its buttons, the swap and cancel buttons, and the lanterns.
#include "Classes/level_screen/arcade/ArcadeCommon.h"

using namespace engine;
using namespace level_screen;

namespace {

// Builds the boost row and keeps its looks in step with what is armed, counted or lit. AddBoostRow
// loads the stock and makes the buttons; PlaceBoostRow sets them in place later, once the cannon's
// positions are known, and adds the swap and cancel buttons. m_boostHud holds what belongs to each
// button. ShowCancelInsteadOfRow trades the row for the cancel button, whose menu is enabled just
// while a boost can be given back. Lanterns move and swell the same buttons.
constexpr int kRowZOrder = 1;
// In front of the counter at 2 and behind the figures at 4.
constexpr int kCancelZOrder = 3;
constexpr int kRowLength = 3;

// Moving and fading have tags of their own, so that replacing one leaves the other running.
constexpr int kMoveTag = 100;
constexpr int kFadeTag = 101;
constexpr float kFadeSeconds = 0.1f;
// The swap arrows stand on the cannon's stand, so they wait until the slowest boost cannon (the dragon) has left it.
constexpr int kSwapReturnTag = 102;
constexpr float kBoostCannonLeaveSeconds = 0.7f;

constexpr float kLanternScale = 1.3f;
constexpr float kLanternSeconds = 0.3f;

void SpinAndGlimmer(Node* node, float secondsPerTurn) {
    node->run(forever(rotateBy(secondsPerTurn, 360)));
    // One glimmer takes 0.7 + 0.5 + 0.7 + 0.1 = 2 seconds, whatever the speed of the turn.
    node->run(forever(sequence(fadeTo(0.7f, 255), delay(0.5f), fadeTo(0.7f, 0), delay(0.1f))));
}

}  // namespace

// Halfway between the cannon's stand and the edge of the window.
float ArcadeLevelLayer::BoostRowCentre() const {
    // With the stand's right edge at 400 in a window 640 wide, this gives 520.
    return (m_cannonFront->boundingBox().right() + windowSize().width) / 2;
}

void ArcadeLevelLayer::AddBoostRow() {
    using enum BoostTypes;
    const auto activeKinds = LevelInitializer::GetActiveBoosts(m_levelNumber);
    const auto load = [this](BoostTypes kind) {
        // A kind may stand in both lists below; it is made and loaded once.
        if (m_boostStock.contains(kind)) return;
        (m_boostStock[kind] = std::make_unique<Boost>(kind, this))->Load();
    };
    std::ranges::for_each(activeKinds, load);
    // These are loaded even without a button in the row, because GetMode hands the whole stock to
    // the rules.
    std::ranges::for_each(std::array{Fireball, Sniper, Bomb, RainbowBubbles, MagicBubbles}, load);

    // A centre of 520 gives a unit of about 46, so a lock is 46 wide and a boost button about 65.
    const float unit = BoostRowCentre() * 0.8f / 9;
    Menu* menu = m_boostMenu = AddMenu(this, kRowZOrder);
    for (const BoostTypes kind : activeKinds) AddBoostButton(kind, unit * 1.4f);
    // Locks fill the places that are left: one active boost gets two of them. The swap button
    // joins this menu later, or it would be counted as a place.
    while (std::ssize(menu->children()) < kRowLength) {
        const auto picture = Sprite::create("gamescreen_boosts_lock.png");
        MenuItem* lock = AddTo(menu, MenuItem::create(picture, picture, {}));
        lock->setScale(ScaleForWidth(picture, unit));
        lock->setEnabled(false);
    }
}

void ArcadeLevelLayer::AddBoostButton(BoostTypes kind, float width) {
    SInnerBoostStruct& hud = m_boostHud[kind];
    hud.boost = m_boostStock.at(kind).get();

    const auto picture = Sprite::create(Assets().GetBoostImage(kind));
    m_boostItemScale = ScaleForWidth(picture, width);
    // The click handler holds a reference to this entry of m_boostHud, so the entry must stay
    // there as long as the button can be clicked.
    hud.button = AddButton(m_boostMenu, picture, m_boostItemScale, [this, &hud] { OnBoostClicked(hud.button, false); });
    // OnBoostClicked reads the kind back from this tag.
    hud.button->setTag(static_cast<int>(kind));
    // Not yet on the screen: LanternUpCommon adds it when the lantern is lit.
    hud.glow = SpriteOfWidth("boosts_bg.png", 3 * width);

    hud.redDot = AddTo(hud.button, Sprite::create("redot.png"));
    hud.redDot->setPosition({0.15f * picture->contentSize().width, 0.2f * picture->contentSize().height});
    hud.redDot->setCascadesOpacity(true);

    const std::string count = std::to_string(hud.boost->GetCount());
    hud.countLabel = AddTo(hud.redDot, CharMapLabel::create(count, "boost_top_numbers.png", 42, 62));
    hud.countLabel->setAnchor(kAnchorCentre);
    hud.countLabel->setPosition(hud.redDot->contentSize().centre());
    hud.countLabel->setScale(0.6f);
}

void ArcadeLevelLayer::PlaceBoostRow() {
    m_boostRowY = (m_cannonPos.y + m_cannonFrontPos.y) / 2;
    float fromMiddle = -1;
    for (const auto& item : m_boostMenu->children()) {
        // The factor runs -1, 0, 1. Around a centre of 520, items 60 wide stand at 454, 520 and
        // 586.
        item->setPosition({BoostRowCentre() + fromMiddle++ * WidthOf(item) * 1.1f, m_boostRowY});
    }

    const auto arrows = Sprite::create("swap_bomb_quendle.png");
    const float arrowsScale = ScaleForHeight(arrows, 1.1f * HeightOf(m_myBall->GetSprite()));
    // Added after the loop above, which would otherwise place it as a fourth item of the row.
    m_swapButton = AddButton(m_boostMenu, arrows, arrowsScale, [this] { DoSwap(); });
    m_swapButton->setPosition(m_cannonFrontPos);
    SpinAndGlimmer(m_swapButton, 4);

    const auto cross = Sprite::create("cancel_boost_x.png");
    m_cancelBoostMenu = AddMenu(this, kCancelZOrder);
    AddButton(m_cancelBoostMenu, cross, ScaleForWidth(cross, Balls(1.5)), [this] { CancelBoost(); });
    GetCancelButton()->setPosition({BoostRowCentre(), m_boostRowY});
    m_cancelBoostMenu->setEnabled(false);
    m_cancelBoostMenu->setVisible(false);
}

DefaultBubbleMenuItem* ArcadeLevelLayer::GetBoostButton(BoostTypes kind) const {
    // A kind can be in stock and still have no button, so callers must expect null.
    return m_boostHud.contains(kind) ? m_boostHud.at(kind).button : nullptr;
}

Node* ArcadeLevelLayer::GetCancelButton() const {
    // The menu has this one item, and only from PlaceBoostRow on.
    return m_cancelBoostMenu->children().front();
}

void ArcadeLevelLayer::ShowCancelInsteadOfRow(bool cancel) {
    for (const auto& item : m_boostMenu->children()) {
        // Fading alone would leave an unseen button that still takes clicks.
        static_cast<MenuItem&>(*item).setEnabled(!cancel);
        // The swap arrows glimmer endlessly, which sets their opacity over and over, so they are
        // shown and hidden by visibility instead.
        if (item != m_swapButton) RunInstead(item, fadeTo(kFadeSeconds, cancel ? 0 : 255), kFadeTag);
    }
    m_swapButton->setVisible(!cancel && IsStandFree());
    for (const auto& [kind, hud] : m_boostHud) hud.glow->setVisible(!cancel);
    m_cancelBoostMenu->setEnabled(cancel);
    m_cancelBoostMenu->setVisible(cancel);
}

bool ArcadeLevelLayer::IsStandFree() const {
    // The pending return counts as occupied: the frame name is already the regular one while the
    // boost cannon is still leaving.
    return m_cannonFrameName == kRegularCannon && !m_swapButton->hasAction(kSwapReturnTag);
}

void ArcadeLevelLayer::ReturnSwapArrowsLater() {
    RunInstead(
        m_swapButton,
        Later(kBoostCannonLeaveSeconds,
              [this] {
                  // Asked again when the wait ends, since another boost may have been armed within
                  // those 0.7 seconds.
                  m_swapButton->setVisible(!m_cancelBoostMenu->isEnabled() && m_cannonFrameName == kRegularCannon);
              }),
        kSwapReturnTag);
}

// The armed boost has been fired or given back, and so is no longer to be returned at the next launch.
void ArcadeLevelLayer::HideCancelBoost() {
    // A boost from a lantern never showed the cancel button, so there is nothing to put back.
    if (!m_cancelBoostMenu->isEnabled()) return;
    ShowCancelInsteadOfRow(false);
    Boost::NoteArmed(BoostTypes::None);
}

void ArcadeLevelLayer::OnCountChanged(Boost* boost, int count) {
    const auto hud = m_boostHud.find(boost->GetType());
    if (hud == m_boostHud.end()) return;
    hud->second.countLabel->setText(std::to_string(count));
    boost->Save();
}

bool ArcadeLevelLayer::IsLanternLit(BoostTypes kind) const {
    return m_boostHud.contains(kind) && m_boostHud.at(kind).lanternLit;
}

void ArcadeLevelLayer::LightLantern(BoostTypes kind) {
    // Lighting a lit lantern again would add its glow to the screen a second time.
    if (!IsLanternLit(kind)) LanternUpCommon(kind, true);
}

// A lit lantern is a button that has risen out of the row and swollen, with a glow behind it in place of its count.
void ArcadeLevelLayer::LanternUpCommon(BoostTypes kind, bool up) {
    DefaultBubbleMenuItem* button = GetBoostButton(kind);
    if (!button) return;
    SInnerBoostStruct& hud = m_boostHud.at(kind);
    hud.lanternLit = up;
    hud.redDot->setVisible(!up);

    // The rise is one button height at resting size: a picture 100 high at scale 0.5 rises by 50.
    const float rise = up ? button->contentSize().height * m_boostItemScale : 0;
    RunInstead(button, ease(moveTo(kLanternSeconds, {button->x(), m_boostRowY + rise}), Ease::SineOut), kMoveTag);
    const float scale = m_boostItemScale * (up ? kLanternScale : 1);
    // The breathing starts from these stored scales, so the new size is set there and the
    // animation begun afresh.
    button->Setm_fOrigscale_x(scale);
    button->Setm_fOrigscale_y(scale);
    button->ResetAnimation();

    // The glow leaves the screen but stays in hud, ready for the next lighting.
    if (!up) return hud.glow->removeFromParent();
    addChild(hud.glow);
    hud.glow->setPosition(button->position());
    hud.glow->run(follow(button));
    SpinAndGlimmer(hud.glow, 6);
}
