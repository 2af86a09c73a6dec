#include <algorithm>

#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/shared/Sound.h"
#include "Classes/foundation/shared/TextureFormat.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/map/MapConstants.h"
#include "Classes/map/MapEffects.h"
#include "Classes/online/pictures/WebSprite.h"
#include "Classes/online/popups/LevelFriendsPopup.h"
#include "engine/actions/Actions.h"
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

constexpr int kFriendsZ = 2;
constexpr std::size_t kMostFriendsShown = 3;
constexpr float kFriendsPulse = 1.07f;
// Between a level's button and the friends' pictures below it.
constexpr float kFriendsGap = 3;

Ref<Sprite> FramedPicture(const std::string& friendId, float scale) {
    const auto frame = Sprite::create(SharedFiles::getInstance()->GetFacebookFrameImage());
    frame->setScale(scale);
    const Rect box = frame->boundingBox();
    const auto picture =
        WebSprite::createWithFriendId(friendId, box.width / 50 / 4.3f, box.height / 50 / 5.67f, nullptr);
    picture->setPosition({box.width * 1.14f, box.height * 1.59f});
    frame->addChild(picture, -1);
    return frame;
}

// The pictures of the first few friends, fanned out like cards.
void FanOutFriends(MenuItem& item, const std::vector<buSFriendsLevels>& friends, float frameScale) {
    const std::size_t count = std::min(friends.size(), kMostFriendsShown);
    Rect box;
    for (std::size_t i = 0; i < count; ++i) {
        const auto frame = FramedPicture(friends[i].fbid, frameScale);
        box = frame->boundingBox();
        frame->setPosition(Point(box.width * 0.1f, -box.height * 0.02f) * static_cast<float>(i));
        item.addChild(frame, 1);
    }
    item.setContentSize({box.width * static_cast<float>(count) * 0.33f, box.height * 0.4f});
}

// Makes the item take taps on its pictures and not on the level's number beside them. Nothing moves on the screen.
void FitToPictures(MenuItem& item) {
    const auto pictureBox = [](const Node& frame) {
        return frame.toParent().apply(frame.children().front()->boundingBox());
    };
    const Rect area = pictureBox(*item.children().front()).united(pictureBox(*item.children().back()));
    item.setPosition(item.toParent().apply(area.centre()));
    item.setContentSize(area.size());
    for (const auto& frame : item.children()) frame->setPosition(frame->position() - area.origin());
}

// Hangs the pictures below their level's button where they would cover it, with room for their pulse, so that the
// whole button shows and takes taps. Only the height changes.
void HangBelow(MenuItem& item, const Node& button) {
    const Rect pictures = item.boundingBox();
    const Rect box = button.boundingBox();
    const float gap = kFriendsGap + std::max(pictures.width, pictures.height) * (kFriendsPulse - 1) / 2;
    const Rect kept(box.x - gap, box.y - gap, box.width + 2 * gap, box.height + 2 * gap);
    if (pictures.intersects(kept)) item.setPosition(item.position() - Point(0, pictures.top() - kept.y));
}

}  // namespace

void LevelsMapLayer::CreateStrips() {
    for (int tile = 0; tile < kTileCount; ++tile) {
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
    m_ground.scrollView->setOffset({0, windowSize().height / 2 - y});
}

int LevelsMapLayer::TileInView() const {
    return static_cast<int>(VisibleBand().centre().y / m_ground.tileHeight);
}

void LevelsMapLayer::AttachPendingNodes() {
    for (const auto& [node, zOrder] : std::exchange(m_strips.pending, {})) {
        const Rect box = node->boundingBox();
        for (int tile = 0; tile < kTileCount; ++tile) {
            const Rect band = TileBand(tile);
            if (!Rect(0, band.y + kStripInset, band.width, band.height - 2 * kStripInset).intersects(box)) continue;
            Node* menu = StripMenu(tile);
            (dynamic_cast<MenuItem*>(node.get()) ? menu : menu->parent())->addChild(node, zOrder);
            break;
        }
    }
}

void LevelsMapLayer::scrollViewDidScroll(ScrollView* view) {
    if (m_strips.nodes.empty()) return;
    m_avatar.idleFrames = 0;
    m_topMenu.lastScrollMilliseconds = clock::nowMilliseconds();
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
    reach.height += m_road.buttonWidth;
    return reach.intersects(VisibleBand());
}

void LevelsMapLayer::HangFriendsAvatars(Menu& menu) {
    const TextureFormat format;
    for (const auto& button : std::vector(menu.children())) {
        const int level = button->tag();
        const auto friends = m_friends.levels.find(level);
        if (friends == m_friends.levels.end() || friends->second.empty()) continue;
        if (menu.childByTag(level + kFriendsTagOffset)) continue;

        const auto item = MenuItem::create(nullptr, nullptr, [this, level](MenuItem*) { FriendsAvatarClicked(level); });
        const Rect box = button->boundingBox();
        item->setPosition(button->position() + Point(box.width * 0.23f, 15 - box.height / 2));
        FanOutFriends(*item, friends->second, windowSize().width / m_avatar.hat->boundingBox().width / 21);
        item->setScale(button->scale());
        FitToPictures(*item);
        HangBelow(*item, *button);
        item->run(PulseForever(kFriendsPulse));
        menu.addChild(item, kFriendsZ, level + kFriendsTagOffset);
    }
}

void LevelsMapLayer::FriendsAvatarClicked(int level) {
    PlaySound(SharedFiles::getInstance()->GetMenuButtonSound());
    if (!m_strips.friendsPopup) m_strips.friendsPopup = LevelFriendsPopup::Create(this, [this] { PopupClosed(); });
    m_strips.friendsPopup->PopulatePopup(level, m_friends.levels[level]);
    m_strips.friendsPopup->Open([this] { PopupOpened(); });
}
