/*
 * Builds the popup that presents a reward, which may be tickets, coins or a boost.
 * OpenBoostUnlockPopup chooses one of three helpers; each puts pictures into the "boost_img"
 * holder and answers the text, which then goes into both labels. Tickets are tested first, then
 * coins, then the kind of gift, so the arguments have an order of precedence. When the popup
 * closes, the map's own bookkeeping runs before the caller's continuation.
 */
#include <fmt/core.h>

#include <algorithm>
#include <optional>

#include "Classes/effects/ParticlePresets.h"
#include "Classes/foundation/bridges/Achievements.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/shared/Sound.h"
#include "Classes/foundation/shared/TextureFormat.h"
#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/map/MapConstants.h"
#include "Classes/map/MapEffects.h"
#include "Classes/map/MapWidgets.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace world_map;

namespace {

constexpr int kBackgroundZ = 1;
constexpr int kPictureZ = 2;
constexpr int kEffectZ = 3;

// Ties a gift to its text and, where there is one, to the achievement that showing it publishes. A
// gift with no row still gets its picture, but its text is empty.
struct BoostGift {
    PopupGift gift;
    const char* text;
    std::optional<EAchievementType> achievement;
};
constexpr BoostGift kBoostGifts[] = {
    {PopupGift::Bomb, "Explosive Cotton Candy!", std::nullopt},
    {PopupGift::Fireball, "Dragon's fire bubble!", EAchievementType::UNLOCK_FIREBALL},
    {PopupGift::Sniper, "Super soap bubble!", EAchievementType::UNLOCK_SNIPER},
    {PopupGift::MagicBubbles, "Magic Vuvezod!", EAchievementType::UNLOCK_MAGIC_BUBBLE},
    {PopupGift::RainbowBubbles, "Rainbow Vuvezod!", EAchievementType::UNLOCK_RAINBOW_BUBBLE},
};

// Adds a picture that is `factor` times as high as its holder.
Sprite* AddPicture(Widget& holder, std::string_view name, float factor, int z = kPictureZ) {
    const auto picture = Sprite::create(name);
    // One factor serves both directions, so the picture keeps its shape and its width is not
    // limited. A picture 200 high in a holder 100 high with a factor of 0.6 is scaled by 0.3.
    picture->setScale(holder.contentSize().height * factor / picture->contentSize().height);
    holder.renderer()->addChild(picture, z);
    return picture;
}

void AddMagicBubble(Widget& holder) {
    AddPicture(holder, "boost_bg.png", 1, kBackgroundZ);
    const Sprite* bubble = AddPicture(holder, "red.png", 0.6f);
    const auto aura = MagicAura();
    aura->setScale(bubble->scaleX() * 0.9f);
    holder.renderer()->addChild(aura, kEffectZ);

    const auto stars = circ_stars::createGenerated();
    auto& settings = stars->settings();
    const float width = bubble->contentSize().width;
    // Start and end values are equal, so the ring of stars neither grows nor shrinks. A bubble 100
    // wide gives stars of size 20 on a radius of 30.
    settings.startSize.value = settings.endSize.value = width / 5;
    settings.startRadius.value = settings.endRadius.value = width / 2 * 0.6f;
    settings.duration = ParticleSettings::kEndless;
    holder.renderer()->addChild(stars, kEffectZ);
}

// Each of the three below fills the popup with one kind of reward, and answers its text.

std::string ShowTickets(BasePopUp& popup, int worldIndex, int tickets) {
    ShowPictureIn(*popup.widget("Image_8"), "popop_ticketearned_title.png");
    AddPicture(*popup.widget("boost_img"),
               fmt::format("endworld_tickets{}0.png", worldIndex < kGateCount ? worldIndex : 0), 1);
    // With no tickets the pictures stay and only the text is empty.
    if (tickets < 1) return {};
    return tickets == 1 ? "You earned a ticket\nfor the next episode"
                        : fmt::format("You earned {} tickets\nfor the next episode", tickets);
}

std::string ShowCoins(BasePopUp& popup, bool found, int coins) {
    Widget* title = popup.widget("Image_8");
    // Found coins go without a title, while earned ones carry the quest title.
    title->setVisible(!found);
    if (!found) ShowPictureIn(*title, "popop_quest_title.png");
    AddPicture(*popup.widget("boost_img"), found ? "CoinsPrezent.png" : "popup_quest_bear.png", 1.5f);
    return fmt::format("You {} {} coins", found ? "found" : "earned", coins);
}

std::string ShowBoost(BasePopUp& popup, PopupGift gift, const std::string& picture) {
    Widget& holder = *popup.widget("boost_img");
    if (gift == PopupGift::MagicBubbles) {
        AddMagicBubble(holder);
    } else if (gift == PopupGift::RainbowBubbles) {
        AddPicture(holder, "boost_bg.png", 1, kBackgroundZ);
        AddPicture(holder, picture, 0.7f);
    } else if (!picture.empty()) {
        Sprite* sprite = AddPicture(holder, picture, 1);
        // The offset follows the drawn size: a sprite 200 wide and 100 high moves 3 left and 3 up.
        sprite->setPosition({-0.015f * sprite->boundingBox().width, 0.03f * sprite->boundingBox().height});
    }
    const auto* boost = std::ranges::find(kBoostGifts, gift, &BoostGift::gift);
    if (boost == std::end(kBoostGifts)) return {};
    // Published every time the popup is filled with this gift; nothing here remembers an earlier
    // time.
    if (boost->achievement) Achievements::getInstance()->publishAchievement(*boost->achievement);
    return boost->text;
}

}  // namespace

void LevelsMapLayer::OpenBoostUnlockPopup(PopupGift gift, Continuation onClose, int ticketWorld, int tickets,
                                          int coins) {
    const TextureFormat format;
    // PopupClosed comes first, so a continuation that opens another popup starts after this one
    // has been accounted for. An empty continuation is allowed.
    const auto closed = [this, onClose = std::move(onClose)] {
        PopupClosed();
        if (onClose) onClose();
    };
    const auto popup = BasePopUp::CreateCentral(this, "boosts.json", "play_btn", closed, nullptr, false, true, false);
    popup->widget<Button>("play_btn")->setBreathes(true);
    popup->widget("boost_shine")->run(forever(rotateBy(1, 20)));
    // AddPicture only adds, so whatever the layout put into the holder has to be removed first.
    popup->widget("boost_img")->renderer()->removeAllChildren();
    addChild(popup, BasePopUp::kZOrder);

    std::string text;
    // A negative world means that there are no tickets. From zero up, tickets win over any coins
    // or gift passed along.
    if (ticketWorld >= 0) {
        text = ShowTickets(*popup, ticketWorld, tickets);
    } else if (coins > 0) {
        // The gift only chooses the wording here: Coins means the coins were found, anything else
        // that they were earned.
        text = ShowCoins(*popup, gift == PopupGift::Coins, coins);
    } else if (gift == PopupGift::Coins) {
        // Coins has no row in kBoostGifts, so the text ShowBoost answers is dropped and made here
        // instead.
        ShowBoost(*popup, gift, "boost_multicolor.png");
        text = fmt::format("You found {} coins", coins);
    } else {
        // The cast needs each boost in PopupGift to have the same number as its counterpart in
        // BoostTypes.
        text = ShowBoost(*popup, gift, SharedFiles::getInstance()->GetBoostImage(static_cast<BoostTypes>(gift)));
    }
    for (const char* label : {"text_front", "text_back"}) popup->widget<Text>(label)->setText(text);

    PlaySound(SharedFiles::getInstance()->GetBoostUnlockedSound());
    popup->Open([this] { PopupOpened(); });
}
