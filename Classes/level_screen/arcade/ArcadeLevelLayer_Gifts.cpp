// The gift bubble: hiding one in the board, and handing out what it holds.
#include <cstdio>
#include "Classes/board/attachments/BallRopeManager.h"
#include "Classes/board/attachments/DollsBubbleManager.h"
#include "Classes/board/attachments/TurnBubbleManager.h"
#include "Classes/foundation/bridges/Orvello.h"
#include "Classes/level_screen/arcade/ArcadeCommon.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace level_screen;

void ArcadeLevelLayer::RegisterGifts() {
    for (const BoostTypes kind : {BoostTypes::Sniper, BoostTypes::Fireball, BoostTypes::Bomb}) {
        // The texts made here are read back by the two patterns in FoundGift, so a change of
        // wording has to be made in both places.
        m_gifts.AddGift(1, fmt::format("Boost {} 1", static_cast<int>(kind)));
    }
    m_gifts.AddGift(30, "Points 3000");
    m_gifts.AddGift(9, "Points 5000");
    m_gifts.AddGift(3, "Points 20000");
}

// A gift in a doll's place would leave that doll trapped for good.
bool ArcadeLevelLayer::MayHoldGift(const Ball* ball) const {
    // HideGift overwrites the ball's colour and picture, so a ball that already means something
    // else is refused. Ice is no obstacle, since it is taken off.
    return !ball->IsEmpty() && ball->GetColor() != kColorAvatar && !ball->GetIsCandy() && !ball->GetIsSlime() &&
           !ball->GetIsSnow() && m_ropeManager->GetRopesForBall(ball).empty() && !m_turnManager->isTurn(ball) &&
           !m_dollsManager->isDoll(ball);
}

void ArcadeLevelLayer::HideGift() {
    constexpr int kLastPick = 20;
    const auto bubbles = std::ranges::count_if(GetAllBubbles(), [](const Ball* ball) { return !ball->IsEmpty(); });
    log::info("total gift bubbles: {}", bubbles);
    if (!IsRandomGift(static_cast<int>(bubbles))) return;

    // Nineteen picks count. If none of them finds a suitable ball, the level goes without a gift.
    for (int pick = 1; pick <= kLastPick; ++pick) {
        Ball* ball = GetRandomBubble();
        // The last pick is drawn, but never used.
        if (pick == kLastPick || !MayHoldGift(ball)) continue;
        ball->SetIceLevel(0);
        ball->setNone(true, true);
        ball->SetColor(kColorGift);
        ball->SetAvatarFrameName("gift");
        // Comes last, once the colour and the frame name it is to show are in place.
        ball->updateSprite();
        return;
    }
}

void ArcadeLevelLayer::FoundGift() {
    PlaySound(Assets().GetSurpriseSound());
    BasePopUp* popup = AddPlacard(this, "popup_surprize.json");
    // Both panels start hidden, and GivePoints or GiveBoost shows the one that applies.
    popup->widget("points")->setVisible(false);
    popup->widget("gifts")->setVisible(false);
    SpinShine(*popup);

    const std::string gift = m_gifts.GetRandomGift();
    int kind = 0;
    int amount = 0;
    // sscanf returns how many numbers it filled in. "Points 5000" gives 1 here and 0 on the next
    // line, where the first letter already differs. "Boost 2 1" gives 0 here and 2 there, so just
    // one of the two gifts is handed out.
    if (std::sscanf(gift.c_str(), "Points %d", &amount) == 1) GivePoints(*popup, amount);
    if (std::sscanf(gift.c_str(), "Boost %d %d", &kind, &amount) == 2) GiveBoost(*popup, BoostTypes{kind}, amount);

    ++m_giftsFound;
    // A count and not a flag, so that when two gift popups overlap, the first to go does not
    // report the second as gone.
    ++m_giftsShowing;
    const auto gone = [this, popup] {
        --m_giftsShowing;
        // The backdrop is reached through the popup, so it has to go first.
        popup->GetBackdrop()->removeFromParent();
        popup->removeFromParent();
    };
    popup->run(sequence(FlyPast(0.6f), call(gone)));
}

void ArcadeLevelLayer::GivePoints(BasePopUp& popup, int points) {
    popup.widget("points")->setVisible(true);
    popup.widget("boost_stars")->setVisible(false);
    popup.widget<CharMapText>("num_points")->setText(std::to_string(points));
    m_mode->SetScore(m_mode->GetScore() + points);
    // Told after the score is stored, with the gain and the new total: 3000 points on top of 12000
    // pass 3000 and 15000.
    ScoreAdded(points, m_mode->GetScore());
}

void ArcadeLevelLayer::GiveBoost(BasePopUp& popup, BoostTypes kind, int amount) {
    popup.widget("gifts")->setVisible(true);
    ShowFitted(popup.widget("suprize_img"), Assets().GetBoostImage(kind));
    Orvello::getInstance()->ReportCustomInventory("Increase", amount, static_cast<int>(kind), "GiftFound");

    // The stock grows before the button loads. A kind that has no button on this screen still goes
    // into stock.
    Boost::AddToStock(kind, amount);
    if (m_boostStock.contains(kind)) m_boostStock.at(kind)->Load();
}
