/*
 * Takes the player through the gate at the end of a world. A tap on the gate calls AppearAt with
 * the gate's position and opens a popup whose tag holds the world; its buttons close it, and
 * WorldUnlocked then stores the progress, redraws the map and sends the bear to the next level.
 * Worlds count from 1, while positions and map items count from 0.
 */
#include <fmt/core.h>

#include "Classes/foundation/bridges/Achievements.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/foundation/shared/SharedConstants.h"
#include "Classes/foundation/shared/TextureFormat.h"
#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/map/MapConstants.h"
#include "Classes/map/MapWidgets.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace world_map;

namespace {

const char* OrdinalSuffix(int world) {
    return world == 1 ? "st" : world == 2 ? "nd" : world == 3 ? "rd" : "th";
}

int LastLevelOf(int world) {
    // World 3 reads entry 2. The index is not checked here, so callers must pass a world that is
    // in the table.
    return kWorldEndLevels[static_cast<std::size_t>(world - 1)];
}

}  // namespace

void LevelsMapLayer::EndWorldClicked(const Node& gate) {
    if (IsOccupied()) return;
    const int world = gate.tag() - kGateTagOffset;
    AppearAt(GetHatPos(world - 1, m_road.gatePositions, true), [this, world] { EndWorldClicked(world); });
}

// A tap while a popup still exists only runs PopupClosed and opens no second one.
void LevelsMapLayer::EndWorldClicked(int world) {
    // The last one may still be sliding out.
    if (m_worldEndPopup) return PopupClosed();
    HideMenu();
    const TextureFormat format(PixelFormat::RGBA4444);
    const auto popup = BasePopUp::CreateHorizontal(
        this, "world_end.json", "button_x", [this] { PopupClosed(); }, &m_worldEndPopup, false, false);
    m_worldEndPopup = popup;
    addChild(popup, BasePopUp::kZOrder, world);
    popup->Open([this] { PopupOpened(); });

    ShowPictureIn(*popup->widget("episode_img"), fmt::format("endworld_sign_{}.png", world));
    popup->widget<Text>("text_1")->setText(fmt::format("You finished the {}{} episode", world, OrdinalSuffix(world)));
    for (const char* unused : {"text_2", "text_3", "unlock_off"}) popup->widget(unused)->setVisible(false);
    for (int i = 1; i <= SharedConstants::getInstance()->GetWorldTickets(); ++i) {
        Widget* ticket = popup->widget(fmt::format("ticket_{}", i));
        ticket->renderer()->removeAllChildren();
        ticket->setVisible(false);
    }
    // Only the back key leaves the gate shut.
    for (const char* button : {"unlock_on", "button_x"})
        popup->widget(button)->onClick([this] { UnlockWorldClicked(); });
}

void LevelsMapLayer::UnlockWorldClicked() {
    // The world is read from the tag now and captured, so the callback does not need the popup any
    // more.
    m_worldEndPopup->Close([this, world = m_worldEndPopup->tag()] { WorldUnlocked(world); });
}

void LevelsMapLayer::WorldUnlocked(int world) {
    PopupClosed();
    // Comes after PopupClosed, so the popup is accounted for even when the world has no gate.
    if (world < 1 || world > kGateCount) return;
    const int last = LastLevelOf(world);
    LevelsFactory::getInstance()->SetCurrentLevel(last + 1);
    Achievements::getInstance()->publishWorldUnlock(world);
    FBUserDefault::getInstance()->setLevelScore(FBUserDefault::kWorldSlot, world);
    FBUserDefault::getInstance()->flush();

    // The new world starts out locked, so that the avatar's arrival can open its first level. The last world has no
    // locked look: its first level opens at once.
    const bool showsUnlock = world < kGateCount;
    // Filled in as if the world's last level had just been won for the first time, so that
    // IsNextLevelNew can apply to the level behind the gate.
    m_result.won = showsUnlock;
    m_result.firstWin = showsUnlock;
    m_result.playedLevel = last;
    if (showsUnlock) {
        // If this world ends at level 20 and the next at 40, items 20 to 39 are levels 21 to 40.
        // All are drawn with 19 as the open index, so even the first looks locked.
        for (int index = last; index < LastLevelOf(world + 1); ++index) UpdateMenuItemForLevel(index, last - 1);
    } else {
        UpdateMenuItemForLevel(last, last);
    }
    UpdateGates();
    UpdateLastOpenMap();
    scrollViewDidScroll(nullptr);
    setLevelAura();
    updateStarsProgress(0);
    MoveTeddyTo(
        GetHatPos(last, m_road.levelPositions, true), EBearAnimation::JumpAndWalk, [this] { HatMoved(); }, true,
        kNoCoinLevel);
}
