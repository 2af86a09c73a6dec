#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/shared/Sound.h"
#include "Classes/foundation/shared/TextureFormat.h"
#include "Classes/foundation/widgets/DefaultBubbleMenuItem.h"
#include "Classes/levels/LevelCase.h"
#include "Classes/levels/LevelsFactory.h"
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
// Between a level's button and the friends' pictures beside it.
constexpr float kFriendsGap = 3;
// Keeps pictures that end exactly on the edge of a button's room from counting as touching it.
constexpr float kFriendsClearance = 0.5f;
// The pictures stay at most this share of the way from their own button to the nearest other one.
constexpr float kFriendsPlainlyNearer = 0.8f;
// Of two places beside a button, one whose nearest other button is this many button widths further away is the plainer.
constexpr float kFriendsPlainlyFurther = 0.25f;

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

// How far the pictures reach out of their box as they pulse.
float PulseReach(const Rect& pictures) {
    return std::max(pictures.width, pictures.height) * (kFriendsPulse - 1) / 2;
}

// The room that a button keeps clear of the pictures: a gap, and what the pictures grow by as they pulse.
Rect KeptAround(const Rect& button, const Rect& pictures) {
    const float gap = kFriendsGap + PulseReach(pictures);
    return {button.x - gap, button.y - gap, button.width + 2 * gap, button.height + 2 * gap};
}

// Hangs the pictures below their level's button where they would cover it, with room for their pulse, so that the
// whole button shows and takes taps. Only the height changes.
void HangBelow(MenuItem& item, const Node& button) {
    const Rect pictures = item.boundingBox();
    const Rect kept = KeptAround(button.boundingBox(), pictures);
    if (pictures.intersects(kept)) item.setPosition(item.position() - Point(0, pictures.top() - kept.y));
}

// How far the centre of a box of that half size must go in that direction to leave the room around a button.
float ReachOut(Point direction, const Rect& kept, Point half) {
    float reach = std::numeric_limits<float>::infinity();
    if (std::abs(direction.x) > 1e-3f) reach = (kept.width / 2 + half.x) / std::abs(direction.x);
    if (std::abs(direction.y) > 1e-3f) reach = std::min(reach, (kept.height / 2 + half.y) / std::abs(direction.y));
    return reach + kFriendsClearance;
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
        if (!HangAcrossTheRoad(*item, level - 1)) HangBelow(*item, *button);
        item->run(PulseForever(kFriendsPulse));
        menu.addChild(item, kFriendsZ, level + kFriendsTagOffset);
    }
}

// The avatar's box, with its hat, where it stands beside a level's button.
Rect LevelsMapLayer::AvatarBoxAt(int index) {
    const Rect avatar = m_avatar.sprite->boundingBox();
    const Rect hat = m_avatar.hat->boundingBox();
    const Point shift = GetHatPos(index, m_road.levelPositions, false) - m_avatar.sprite->position();
    return Rect(avatar.origin() + shift, avatar.size()).united(Rect(hat.origin() + shift, hat.size()));
}

// Moves the pictures off their level's button across the road, to a side where they stay on the screen, clear of every
// other button and plainly nearer their own button than any other. False, with nothing moved, when neither side will
// do.
bool LevelsMapLayer::HangAcrossTheRoad(Node& item, int index) {
    const auto& buttons = m_road.levelButtons;
    const int last = static_cast<int>(buttons.size()) - 1;
    // The road runs on from the last level of a world to its gate, and from there to the next world's first level.
    const auto neighbour = [&](int from, int step) {
        const int between = step > 0 ? from : from - 1;
        const auto world = std::ranges::find(kWorldEndLevels, between + 1);
        if (world != kWorldEndLevels.end()) {
            if (const Node* gate = GetGateButton(static_cast<int>(world - kWorldEndLevels.begin()) + 1)) {
                return gate->boundingBox().centre();
            }
        }
        return buttons[static_cast<std::size_t>(std::clamp(from + step, 0, last))]->boundingBox().centre();
    };
    const Point along = (neighbour(index, 1) - neighbour(index, -1)).unit();
    if (along == Point{}) return false;

    const Rect pictures = item.boundingBox();
    const Point half(pictures.width / 2, pictures.height / 2);
    const Rect own = buttons[static_cast<std::size_t>(index)]->boundingBox();
    const Rect kept = KeptAround(own, pictures);
    const float pulse = PulseReach(pictures);
    // The avatar stands at the player's level, and walks on to the next one after a win.
    const int standing = std::min(LevelsFactory::getInstance()->GetCurrentLevel(), LevelCase::kLevelCount) - 1;
    const std::optional<Rect> avatar =
        index == standing || index == standing + 1 ? std::optional(AvatarBoxAt(index)) : std::nullopt;
    const Point before = pictures.centre() - own.centre();

    struct Side {
        Point centre;
        bool meetsAvatar = false;
        // From the pictures to the nearest button of another level.
        float nearestOther = 0;
    };
    std::optional<Side> best;
    // Clearing the avatar counts for less than clearing the buttons, as it stands there for a while only. Then the side
    // that leaves the other buttons plainly further away wins, and else the one nearer where the pictures hung before.
    const auto better = [&](const Side& side) {
        if (!best) return true;
        if (side.meetsAvatar != best->meetsAvatar) return best->meetsAvatar;
        if (std::abs(side.nearestOther - best->nearestOther) > own.width * kFriendsPlainlyFurther) {
            return side.nearestOther > best->nearestOther;
        }
        const auto closeness = [&](Point at) {
            const Point offset = at - own.centre();
            return offset.x * before.x + offset.y * before.y;
        };
        return closeness(side.centre) > closeness(best->centre);
    };
    const auto sideAt = [&](Point centre) -> std::optional<Side> {
        const Rect box(centre - half, pictures.size());
        if (box.x < pulse || box.right() > windowSize().width - pulse) return std::nullopt;
        const float ownDistance = centre.distanceTo(own.centre());
        Side side{centre, avatar && avatar->intersects(box), std::numeric_limits<float>::infinity()};
        bool clear = true;
        const auto look = [&](const auto& button) {
            if (button.get() == buttons[static_cast<std::size_t>(index)].get()) return;
            const Rect other = button->boundingBox();
            const float distance = centre.distanceTo(other.centre());
            side.nearestOther = std::min(side.nearestOther, distance);
            const bool inTheWay = KeptAround(other, pictures).intersects(box);
            if (inTheWay || distance * kFriendsPlainlyNearer <= ownDistance) clear = false;
        };
        std::ranges::for_each(buttons, look);
        std::ranges::for_each(m_road.gateButtons, look);
        return clear ? std::optional(side) : std::nullopt;
    };
    for (const Point across : {Point(-along.y, along.x), Point(along.y, -along.x)}) {
        const float reach = ReachOut(across, kept, half);
        auto side = sideAt(own.centre() + across * reach);
        // Where the avatar stands in the way, the pictures may go on past it.
        const float step = own.width / 8;
        for (float further = reach + step; side && side->meetsAvatar && further < reach + own.width * 2;
             further += step) {
            const auto past = sideAt(own.centre() + across * further);
            if (!past) break;
            if (!past->meetsAvatar) side = past;
        }
        if (side && better(*side)) best = side;
    }
    // With the avatar in the way on both sides, the place below the button may still be clear of everything.
    if (best && best->meetsAvatar) {
        const auto below = sideAt({pictures.centre().x, kept.y - half.y - kFriendsClearance});
        if (below && !below->meetsAvatar) best = below;
    }
    if (!best) return false;
    item.setPosition(item.position() + (best->centre - pictures.centre()));
    return true;
}

void LevelsMapLayer::FriendsAvatarClicked(int level) {
    PlaySound(SharedFiles::getInstance()->GetMenuButtonSound());
    if (!m_strips.friendsPopup) m_strips.friendsPopup = LevelFriendsPopup::Create(this, [this] { PopupClosed(); });
    m_strips.friendsPopup->PopulatePopup(level, m_friends.levels[level]);
    m_strips.friendsPopup->Open([this] { PopupOpened(); });
}
