/*
 * Cuts the map into one strip per tile, so that buttons and other nodes join the scene as their
 * part of the map scrolls into view. CreateStrips must run first; AttachPendingNodes then hands
 * the waiting nodes to strips, and scrollViewDidScroll attaches the strips in view to the
 * container. Strips are counted from the bottom of the map.
 */
#include <cmath>

#include "Classes/map/LevelsMapLayer.h"
#include "Classes/map/MapConstants.h"
#include "engine/core/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

using namespace engine;
using namespace world_map;

namespace {

constexpr int kStripMenuZ = 40;
// A node that only grazes a strip does not belong to it.
constexpr float kStripInset = 5;

}  // namespace

void LevelsMapLayer::CreateStrips() {
    for (int tile = 0; tile < kTileCount; ++tile) {
        // The strip is given no position of its own: the nodes hung on it bring map coordinates,
        // the same ones that TileBand uses.
        const auto strip = Node::create();
        strip->setContentSize({windowSize().width, m_ground.tileHeight});
        // A button that reaches up into the next strip is drawn over it.
        strip->setZOrder(kTileCount - tile);
        const auto menu = Menu::create();
        menu->setPosition({0, 0});
        strip->addChild(menu, kStripMenuZ, kStripMenuTag);
        m_strips.nodes.push_back(strip);
    }
}

Menu* LevelsMapLayer::StripMenu(int tile) const {
    return m_strips.nodes[static_cast<std::size_t>(tile)]->childByTag<Menu>(kStripMenuTag);
}

Rect LevelsMapLayer::TileBand(int tile) const {
    return {0, static_cast<float>(tile) * m_ground.tileHeight, windowSize().width, m_ground.tileHeight};
}

Rect LevelsMapLayer::VisibleBand() const {
    return {{0, std::trunc(-m_ground.container->y())}, windowSize()};
}

void LevelsMapLayer::LookAt(float y) {
    // With a window 1000 high and y at 3000 the offset is -2500, and VisibleBand then runs from
    // 2500 to 3500.
    m_ground.scrollView->setOffset({0, windowSize().height / 2 - y});
}

int LevelsMapLayer::TileInView() const {
    return static_cast<int>(VisibleBand().centre().y / m_ground.tileHeight);
}

void LevelsMapLayer::AttachPendingNodes() {
    // The list is emptied as it is taken, so a second call does not hang the same nodes again.
    for (const auto& [node, zOrder] : std::exchange(m_strips.pending, {})) {
        const Rect box = node->boundingBox();
        for (int tile = 0; tile < kTileCount; ++tile) {
            const Rect band = TileBand(tile);
            // The lowest strip that fits wins. With tiles 800 high, a box from 797 to 900 misses
            // the first band, which ends at 795, and goes to the second.
            if (!Rect(0, band.y + kStripInset, band.width, band.height - 2 * kStripInset).intersects(box)) continue;
            Node* menu = StripMenu(tile);
            (dynamic_cast<MenuItem*>(node.get()) ? menu : menu->parent())->addChild(node, zOrder);
            break;
        }
    }
}

void LevelsMapLayer::scrollViewDidScroll(ScrollView* view) {
    // Scrolling may be reported before the strips exist, and StripMenu would then index an empty
    // vector.
    if (m_strips.nodes.empty()) return;
    m_avatar.idleFrames = 0;
    m_topMenu.lastScrollMilliseconds = clock::nowMilliseconds();
    // A null view, or a camera movement running on the avatar, refreshes the strips without hiding
    // the menu.
    if (view && !m_avatar.sprite->hasAction(kSmoothCameraTag)) {
        if (!m_lock.popupOpen) m_topMenu.hiddenByScrolling = true;
        HideMenu();
    }

    for (int tile = 0; tile < kTileCount; ++tile) {
        if (!IsStripInView(tile)) continue;
        if (m_friends.loaded) HangFriendsAvatars(*StripMenu(tile));
        const auto& strip = m_strips.nodes[static_cast<std::size_t>(tile)];
        if (!strip->parent()) m_ground.container->addChild(strip);
    }
    ShowScenery();
}

// A button on the border of two tiles belongs to the lower strip, which must stay for as long as the button shows.
bool LevelsMapLayer::IsStripInView(int tile) const {
    Rect reach = TileBand(tile);
    // With tiles 800 high and buttons 80 wide, the lowest strip counts as in view until the view
    // starts above 880.
    reach.height += m_road.buttonWidth;
    return reach.intersects(VisibleBand());
}
