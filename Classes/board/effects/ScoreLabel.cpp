#include "Classes/board/effects/ScoreLabel.h"

#include <algorithm>

#include "Classes/board/BallLook.h"
#include "Classes/board/VezazezNode.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

constexpr int kZOrder = 2;
constexpr int kLabelTag = 0x5c07e;
constexpr Point kRise{0, 15};

// At the top there must be room for the rise too.
Point KeptInWindow(Point place, Size label) {
    const Size window = windowSize();
    return {std::max(label.width / 2, std::min(place.x, window.width - label.width / 2)),
            std::max(label.height / 2, std::min(place.y, window.height - label.height))};
}

// The same number shown again on or right beside itself reads as one long number ("300300"), as bursts in quick
// succession would show it, so the new one takes the place of the old, shadow and all.
void MakeRoom(Node& screen, const Rect& place, const std::string& text) {
    std::vector<Node*> covered;
    for (const auto& child : screen.children()) {
        const auto* label = dynamic_cast<const Label*>(child.get());
        if (label && label->tag() == kLabelTag && label->text() == text && label->boundingBox().intersects(place)) {
            covered.push_back(child.get());
        }
    }
    for (Node* label : covered) label->removeFromParent();
}

void Float(Node& screen, Label& label, Point place, Rgb color) {
    label.setPosition(place);
    label.setColor(color);
    screen.addChild(&label, kZOrder, kLabelTag);
    label.run(sequence(moveBy(0.6f, kRise), fadeOut(0.4f), removeSelf()));
}

}  // namespace

void ShowScoreLabel(const Node& sprite, int points, const BallLook& look) {
    Node* screen = VezazezNode::ScreenOf(sprite);
    if (!screen) return;
    const float height = sprite.boundingBox().height;
    const auto createLabel = [&] {
        return Label::create(std::to_string(points), SharedFiles::getInstance()->GetVezazeZcoreFont(), 0.6f * height);
    };
    const auto shadow = createLabel();
    const auto front = createLabel();

    const Point above = sprite.parent()->localToWindow(sprite.position() + Point(0, height / 3));
    const Point place = KeptInWindow(above, front->contentSize());
    const float drop = windowSize().width <= 320 ? 2 : 4;
    front->setPosition(place);
    const Rect room = front->boundingBox();
    // Two numbers that nearly touch still read as one.
    MakeRoom(*screen, {room.x - 2 * drop, room.y - drop, room.width + 4 * drop, room.height + drop}, front->text());
    Float(*screen, *shadow, place + Point(drop, -drop), look.scoreShadow);
    Float(*screen, *front, place, look.scoreText);
}
