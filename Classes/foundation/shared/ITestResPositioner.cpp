/*
 * Places the pieces of the menu and level screens by arithmetic on three measures: the window size
 * kept when the layout was made, the shared ball width, and the box of a neighbouring node. Most
 * methods first set a scale, then an anchor and a position through the small helpers. Methods that
 * take a neighbour read its present box or place, so that neighbour has to be laid out first. Y
 * grows upwards, with 0 at the bottom edge.
 */
#include "Classes/foundation/shared/ITestResPositioner.h"

#include <algorithm>

#include "Classes/foundation/bridges/AdmobHelper.h"
#include "Classes/foundation/shared/SharedMembers.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr Point kAnchorTop{0.5f, 1};
constexpr Point kAnchorBottom{0.5f, 0};
// The width for which the font sizes are given.
constexpr float kDesignWidth = 320;

// This is the width held by SharedMembers, in which the cannon and the board's background are
// measured, and not a fresh result of GetBallWidth below.
float ballWidth() {
    return static_cast<float>(SharedMembers::getInstance()->GetBallWidth());
}

// The content size must not be zero, as it is the divisor. A picture 200 wide that is to span 320
// gets the scale 1.6.
void scaleToWidth(Node* node, float width) {
    node->setScale(width / node->contentSize().width);
}

void scaleToHeight(Node* node, float height) {
    node->setScale(height / node->contentSize().height);
}

void put(Node* node, Point anchor, Point position) {
    node->setAnchor(anchor);
    node->setPosition(position);
}

// Centres the node on a place that is given in shares of the reference's size.
void putOn(Node* node, const Node* reference, float shareX, float shareY) {
    // Uses the unscaled content size, so the place is in the reference's own coordinates. With a
    // reference 1024 wide, a share of 0.90625 gives x 928.
    const Size size = reference->contentSize();
    put(node, kAnchorCentre, {size.width * shareX, size.height * shareY});
}

// The beam is as tall as the frame and centred on x, with its middle raised by 1.4% of the height:
// 14 points for a frame of 1000.
void positionBeam(Node* node, const Rect& frame, float x) {
    scaleToHeight(node, frame.height);
    put(node, kAnchorCentre, {x, frame.centre().y + frame.height * 0.014f});
}

}  // namespace

IPositioner* IPositioner::getInstance() {
    static auto* instance = new ITestResPositioner;
    return instance;
}

// All of the window is visible, so the origin stays at zero.
IPositioner::IPositioner() : m_visibleSize(windowSize()) {}

float ITestResPositioner::GetBallWidth(Node*) const {
    // In ball widths: odd rows are shifted, rows overlap, and the counters and the cannon need room too.
    constexpr float kRowShift = 0.5f;
    constexpr float kRowHeight = 0.85f;
    constexpr float kRoomAroundBoard = 2.8f;

    const auto* shared = SharedMembers::getInstance();
    const float byWidth = windowSize().width / (shared->GetTotalColumns() + kRowShift);
    const float byHeight =
        (Height() - AdmobHelper::getBannerHeight()) / (shared->GetTotalRows() * kRowHeight + kRoomAroundBoard);
    // The tighter direction wins, or the board would run over the other one. With 11 columns, 12
    // rows, a window of 345 by 480 and a banner of 50, the width allows 345 / 11.5 = 30 and the
    // height 430 / 13 = 33, so the ball is 30.
    return std::min(byWidth, byHeight);
}

float ITestResPositioner::GetComicsSkipFontSize() const {
    // The size grows with the width alone: 15 at 320 points, 30 at 640.
    return Width() * 15 / kDesignWidth;
}

float ITestResPositioner::GetMenuButtonFontSize() const {
    return Width() * 23 / kDesignWidth;
}

void ITestResPositioner::SpanWidth(Node* node, Point anchor, Point position) const {
    scaleToWidth(node, Width());
    put(node, anchor, position);
}

// Leaves scale and anchor alone. With a centred anchor, an unscaled button of 40 by 40 on a screen
// 320 wide lands at (300, 20), flush with the bottom right corner.
void ITestResPositioner::PositionCloseButton(Node* node) const {
    const Point half = node->contentSize().centre();
    node->setPosition(m_visibleOrigin + Point(Width() - half.x, half.y));
}

void ITestResPositioner::PositionMenuSky(Node* sprite) const {
    SpanWidth(sprite, kAnchorTop, {Width() / 2, Height()});
}

void ITestResPositioner::PositionMenuGrey(Node* sprite) const {
    scaleToHeight(sprite, Height() / 2);
    put(sprite, kAnchorBottom, {Width() / 2, 0});
}

void ITestResPositioner::PositionMenuSkyClouds(Node* sprite) const {
    PositionMenuSky(sprite);
}

// Stands one screen width to the right of the first clouds, edge to edge with them: at 320 wide
// its centre is at 480 and it covers 320 to 640.
void ITestResPositioner::PositionMenuSkyClouds2(Node* sprite) const {
    SpanWidth(sprite, kAnchorTop, {Width() / 2 * 3, Height()});
}

void ITestResPositioner::PositionMenuButtom(Node* sprite) const {
    SpanWidth(sprite, kAnchorBottom, {Width() / 2, 0});
}

void ITestResPositioner::PositionMenuMiddle(Node* sprite) const {
    SpanWidth(sprite, kAnchorCentre, {Width() / 2, Height() / 2 + Height() / 18});
}

void ITestResPositioner::PositionMenuBaloon(Node* sprite, float scale) const {
    sprite->setScale(scale);
    put(sprite, kAnchorCentre, {Width() / 2 * 0.9f, Height() * 0.85f});
}

void ITestResPositioner::PositionMenuSpin1(Node* sprite, Node* reference) const {
    putOn(sprite, reference, 0.798828125f, 0.8053786f);
}

void ITestResPositioner::PositionMenuSpin2(Node* sprite, Node* reference) const {
    putOn(sprite, reference, 0.90625f, 0.8379335f);
}

void ITestResPositioner::PositionLevelBackground(Node* node) const {
    node->setPosition(m_visibleSize.centre());
}

void ITestResPositioner::PositionLevelsTop(Node* node) const {
    // The larger ratio makes the picture cover the screen both ways. A picture of 640 by 960 on
    // 320 by 568 has the ratios 0.5 and 0.59; 0.59 fills the height and lets the sides run over.
    node->setScale(std::max(Width() / node->contentSize().width, Height() / node->contentSize().height));
    put(node, kAnchorTop, {Width() / 2, Height()});
}

void ITestResPositioner::PositionLevelsBottom(Node* node, Node* other) const {
    SpanWidth(node, kAnchorBottom, {Width() / 2, other->boundingBox().height});
}

void ITestResPositioner::PositionLevelsInGameBottom(Node* node, Node* other) const {
    SpanWidth(node, kAnchorTop, {Width() / 2, other->y() + other->boundingBox().height * 0.055f});
}

void ITestResPositioner::PositionLevelsCannonBack(Node* node) const {
    scaleToHeight(node, ballWidth() * 1.7f);
    // The height must be read after scaling. With a ball of 40 it is 68 and the centre is at 26.5,
    // so 11% of the picture lies below the screen's edge.
    const float height = node->boundingBox().height;
    put(node, kAnchorCentre, {Width() / 2, height / 2 - height * 0.11f});
}

void ITestResPositioner::PositionLevelsCannonFront(Node* node) const {
    PositionLevelsCannonBack(node);
}

void ITestResPositioner::PositionLevelsCannonMiddle(Node* node, Node*) const {
    scaleToHeight(node, ballWidth() * 3);
    // Three balls tall with its centre at 2.075, the picture reaches from 0.575 to 3.575 ball
    // widths above the bottom.
    put(node, kAnchorCentre, {Width() / 2, ballWidth() * 2.075f});
}

void ITestResPositioner::PositionLevelsGameBG(Node* node, Node* other) const {
    // The axes are scaled apart, so the picture is stretched to exactly 12 by 17 balls whatever
    // its own proportions.
    node->setScale(ballWidth() * 12 / node->contentSize().width, ballWidth() * 17 / node->contentSize().height);
    put(node, kAnchorBottom, {Width() / 2, other->y()});
}

void ITestResPositioner::PositionLevelsTopVilon(Node* node) const {
    SpanWidth(node, kAnchorTop, {Width() / 2, Height()});
    // Width() is the size kept from the start, so a window that has become narrower since then
    // sets the limit here.
    if (node->boundingBox().width > windowSize().width) scaleToWidth(node, windowSize().width);
}

void ITestResPositioner::PositionLevelsLeftBeam(Node* node, Node* other) const {
    positionBeam(node, other->boundingBox(), other->boundingBox().x);
}

void ITestResPositioner::PositionLevelsRightBeam(Node* node, Node* other) const {
    positionBeam(node, other->boundingBox(), other->boundingBox().right());
    node->setRotationXY(0, 180);
}

void ITestResPositioner::PositionLevelsBear(Node* node, Node* other) const {
    // Half of its own height puts the feet on the bottom edge. The scale is not set here, so it
    // has to be right beforehand.
    put(node, kAnchorCentre, {Width() / 2 - other->boundingBox().width / 4, node->boundingBox().height / 2});
}

void ITestResPositioner::PositionLevelsGirrafe(Node* node, Node*) const {
    put(node, kAnchorCentre, {Width() / 2 + node->boundingBox().width, node->boundingBox().height / 2});
}

void ITestResPositioner::PositionLevelsLifeBaloons(std::array<Node*, 3> sprites, Node* right, Node* left) const {
    // With right at x 280, left at 40 and both 60 wide, the room is 270. Each balloon is then 90
    // wide and the centres fall at 290, 191 and 92, set from the last sprite to the first.
    const float room = right->x() - left->x() + left->boundingBox().width / 2;
    const float scale = room / 3 / sprites[0]->contentSize().width;
    Point place(right->x() + right->boundingBox().width / 6, right->y() / 2);
    for (Node* sprite : {sprites[2], sprites[1], sprites[0]}) {
        sprite->setScale(scale);
        sprite->setPosition(place);
        place.x -= sprite->boundingBox().width * 1.1f;
    }
}

void ITestResPositioner::PositionLevelsBostsBack(Node* node, Node* other) const {
    scaleToWidth(node, other->boundingBox().width * 1.1f);
    // The lower edge ends up one ball width below the top of the other node, so the two overlap.
    put(node, kAnchorCentre, {Width() / 2, other->boundingBox().top() + node->boundingBox().height / 2 - ballWidth()});
}

void ITestResPositioner::PositionRope(Node* node, Node* other, float x) const {
    const float foot = other->boundingBox().top();
    const Size size = node->contentSize();
    // The rope is at most 1/13 of the screen wide and at most four times as long as the gap above
    // its foot; the smaller scale keeps both limits.
    node->setScale(std::min((Height() - foot) / size.height * 4, Width() / 13 / size.width));
    put(node, kAnchorBottom, {x, foot});
}

void ITestResPositioner::PositionLevelsRopes1(Node* node, Node* other) const {
    PositionRope(node, other, Width() / 4);
}

void ITestResPositioner::PositionLevelsRopes2(Node* node, Node* other) const {
    PositionRope(node, other, Width() / 4 * 3);
}

void ITestResPositioner::PositionTopLights(Node* node, Node* other) const {
    SpanWidth(node, kAnchorCentre, {Width() / 2, other->boundingBox().top()});
}

void ITestResPositioner::PositionLevelsBostsDescTextCell(Node* node, Node* other) const {
    node->setScale(other->scale());
    // The place is fixed and does not follow the screen size; only the scale is taken from the
    // other node.
    put(node, kAnchorCentre, {200, 400});
}
