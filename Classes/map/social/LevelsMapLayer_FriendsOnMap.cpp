// The pictures of the friends who stand at a level, beside its button. Where they go is worked out in
// FriendsPlacement; this gathers what they must keep clear of.
#include <algorithm>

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
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

using namespace engine;
using namespace world_map;

namespace {

// Above the buttons of the strip.
constexpr int kFriendsZ = 2;
constexpr std::size_t kMostFriendsShown = 3;
// Where the fan hangs before it is placed: this share of the button's width to the right of the button's corner, and
// this many points above the middle of the button.
constexpr float kFanShareAcross = 0.23f;
constexpr float kFanRise = 15;
// A frame is this many times narrower than the screen is wider than the avatar's marker.
constexpr float kFrameShareOfMarker = 21;
// A picture is scaled to the window of its frame: to the frame's size divided by these.
constexpr float kFrameWidthsPerPictureScale = 50 * 4.3f;
constexpr float kFrameHeightsPerPictureScale = 50 * 5.67f;
// The picture's place in its frame, in shares of the frame's size.
constexpr engine::Point kPictureInFrame{1.14f, 1.59f};
// Each frame of the fan lies this share of a frame to the right of the one before, and this share lower.
constexpr float kFanStepAcross = 0.1f;
constexpr float kFanStepDown = 0.02f;
// The touch area of the fan before it is fitted to its pictures, in frames: this share of the width of each, and this
// share of the height of one.
constexpr float kTouchShareAcross = 0.33f;
constexpr float kTouchShareHigh = 0.4f;

// A friend's picture in its frame. The picture is scaled to the frame's window and set in it.
Ref<Sprite> FramedPicture(const std::string& friendId, float scale) {
    const auto frame = Sprite::create(SharedFiles::getInstance()->GetFacebookFrameImage());
    frame->setScale(scale);
    const Rect box = frame->boundingBox();
    const auto picture = WebSprite::createWithFriendId(friendId, box.width / kFrameWidthsPerPictureScale,
                                                       box.height / kFrameHeightsPerPictureScale, nullptr);
    picture->setPosition({box.width * kPictureInFrame.x, box.height * kPictureInFrame.y});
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
        frame->setPosition(Point(box.width * kFanStepAcross, -box.height * kFanStepDown) * static_cast<float>(i));
        item.addChild(frame, 1);
    }
    item.setContentSize({box.width * static_cast<float>(count) * kTouchShareAcross, box.height * kTouchShareHigh});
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

// The box of a node and of all that it holds, in its parent.
Rect Span(const Node& node) {
    Rect box = node.boundingBox();
    for (const auto& child : node.children()) box = box.united(node.toParent().apply(Span(*child)));
    return box;
}

// Taller by that much above and below.
Rect Taller(const Rect& box, float by) {
    return {box.x, box.y - by, box.width, box.height + 2 * by};
}

}  // namespace

void LevelsMapLayer::HangFriendsAvatars(Menu& menu) {
    const TextureFormat format;
    for (const auto& button : std::vector(menu.children())) {
        const int level = button->tag();
        const auto friends = m_friends.levels.find(level);
        if (friends == m_friends.levels.end() || friends->second.empty()) continue;
        if (menu.childByTag(level + kFriendsTagOffset)) continue;

        const auto item = MenuItem::create(nullptr, nullptr, [this, level](MenuItem*) { FriendsAvatarClicked(level); });
        const Rect box = button->boundingBox();
        item->setPosition(button->position() + Point(box.width * kFanShareAcross, kFanRise - box.height / 2));
        FanOutFriends(*item, friends->second,
                      windowSize().width / m_avatar.hat->boundingBox().width / kFrameShareOfMarker);
        item->setScale(button->scale());
        FitToPictures(*item);
        m_friends.unplaced[level] = {item->position(), item->boundingBox()};
        PlaceFriends(*item, level);
        item->run(PulseForever(friends_placement::kPulse));
        menu.addChild(item, kFriendsZ, level + kFriendsTagOffset);
    }
}

void LevelsMapLayer::PlaceFriends(Node& item, int level) {
    const auto& unplaced = m_friends.unplaced.at(level);
    const Point centre = friends_placement::PlacePictures(unplaced.box, FriendsSurroundings(level - 1));
    item.setPosition(unplaced.position + (centre - unplaced.box.centre()));
}

// Any other place stays as good as it was: it was the first one clear of all else, and still is.
void LevelsMapLayer::PlaceFriendsOutOf(const std::vector<Rect>& newcomer) {
    for (const auto& [level, unplaced] : m_friends.unplaced) {
        Node* menu = GetLevelButton(level)->parent();
        Node* item = menu ? menu->childByTag(level + kFriendsTagOffset) : nullptr;
        if (!item) continue;
        const Rect now(unplaced.box.origin() + (item->position() - unplaced.position), unplaced.box.size());
        const auto meets = [&](const Rect& thing) { return friends_placement::Meets(now, thing); };
        if (std::ranges::any_of(newcomer, meets)) PlaceFriends(*item, level);
    }
}

friends_placement::Surroundings LevelsMapLayer::FriendsSurroundings(int index) {
    const auto& buttons = m_road.levelButtons;
    const Node& own = *buttons[static_cast<std::size_t>(index)];
    friends_placement::Surroundings around{.own = own.boundingBox(),
                                           .along = (RoadStop(index, 1) - RoadStop(index, -1)).unit(),
                                           .screenWidth = windowSize().width};
    for (const auto& button : buttons) {
        if (button.get() != &own) around.buttons.push_back(button->boundingBox());
    }
    for (const auto& gate : m_road.gateButtons) around.buttons.push_back(gate->boundingBox());

    around.scenery = m_scenery.footprints;
    // The avatar stands at the player's level, or is on its way there. After a win it walks on to the next one, and
    // stays there a while. A tap on another level brings it there instead.
    const int standing = std::min(LevelsFactory::getInstance()->GetCurrentLevel(), LevelCase::kLevelCount) - 1;
    around.scenery.push_back(AvatarBoxAt(standing));
    if (index == standing + 1) around.later.push_back(AvatarBoxAt(index));
    if (!m_avatar.moving) around.scenery.push_back(AvatarBox());
    return around;
}

// The road runs on from the last level of a world to its gate, and from there to the next world's first level.
Point LevelsMapLayer::RoadStop(int index, int step) const {
    const int between = step > 0 ? index : index - 1;
    const auto world = std::ranges::find(kWorldEndLevels, between + 1);
    if (world != kWorldEndLevels.end()) {
        if (const Node* gate = GetGateButton(static_cast<int>(world - kWorldEndLevels.begin()) + 1)) {
            return gate->boundingBox().centre();
        }
    }
    const int last = static_cast<int>(m_road.levelButtons.size()) - 1;
    return m_road.levelButtons[static_cast<std::size_t>(std::clamp(index + step, 0, last))]->boundingBox().centre();
}

// The avatar's box where it stands now, with its marker and the picture in it. Only whole while it stands: on its way,
// the marker follows a little behind.
Rect LevelsMapLayer::AvatarBox() {
    // Wherever the marker is in its bob now, it goes that far up and down from there at most.
    const Rect marker = Taller(Span(*m_avatar.hat), 2 * kHatBob);
    return m_avatar.sprite->boundingBox().united(marker);
}

// The same where it stands beside a level's button.
Rect LevelsMapLayer::AvatarBoxAt(int index) {
    const Rect avatar = AvatarBox();
    const Point shift = GetHatPos(index, m_road.levelPositions, false) - m_avatar.sprite->position();
    return {avatar.origin() + shift, avatar.size()};
}

void LevelsMapLayer::AvatarCameToRest() {
    if (!m_avatar.moving) PlaceFriendsOutOf({AvatarBox()});
}

void LevelsMapLayer::FriendsAvatarClicked(int level) {
    PlaySound(SharedFiles::getInstance()->GetMenuButtonSound());
    if (!m_friends.popup) m_friends.popup = LevelFriendsPopup::Create(this, [this] { PopupClosed(); });
    m_friends.popup->PopulatePopup(level, m_friends.levels[level]);
    m_friends.popup->Open([this] { PopupOpened(); });
}
