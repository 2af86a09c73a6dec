#pragma once

#include "engine/core/Geometry.h"

#include <array>

namespace engine {
class Node;
}

// The screen layout: it sizes and places the big pieces of the screens for the visible area. Each Position operation
// changes its first node in place, in relation to the others.
class IPositioner {
public:
    using Node = engine::Node;

    static IPositioner* getInstance();
    virtual ~IPositioner() = default;

    // The largest ball with which the whole board fits beside the banner. The node is not used.
    virtual float GetBallWidth(Node* node) const = 0;
    virtual float GetComicsSkipFontSize() const = 0;
    virtual float GetMenuButtonFontSize() const = 0;

    virtual void PositionCloseButton(Node* node) const = 0;
    virtual void PositionMenuSky(Node* sprite) const = 0;
    virtual void PositionMenuGrey(Node* sprite) const = 0;
    virtual void PositionMenuSkyClouds(Node* sprite) const = 0;
    virtual void PositionMenuSkyClouds2(Node* sprite) const = 0;
    virtual void PositionMenuButtom(Node* sprite) const = 0;
    virtual void PositionMenuMiddle(Node* sprite) const = 0;
    virtual void PositionMenuBaloon(Node* sprite, float scale) const = 0;
    virtual void PositionMenuSpin1(Node* sprite, Node* reference) const = 0;
    virtual void PositionMenuSpin2(Node* sprite, Node* reference) const = 0;

    virtual void PositionLevelBackground(Node* node) const = 0;
    virtual void PositionLevelsTop(Node* node) const = 0;
    virtual void PositionLevelsBottom(Node* node, Node* other) const = 0;
    virtual void PositionLevelsInGameBottom(Node* node, Node* other) const = 0;
    virtual void PositionLevelsCannonBack(Node* node) const = 0;
    virtual void PositionLevelsCannonFront(Node* node) const = 0;
    virtual void PositionLevelsCannonMiddle(Node* node, Node* other) const = 0;
    virtual void PositionLevelsGameBG(Node* node, Node* other) const = 0;
    virtual void PositionLevelsTopVilon(Node* node) const = 0;
    virtual void PositionLevelsLeftBeam(Node* node, Node* other) const = 0;
    virtual void PositionLevelsRightBeam(Node* node, Node* other) const = 0;
    virtual void PositionLevelsBear(Node* node, Node* other) const = 0;
    virtual void PositionLevelsGirrafe(Node* node, Node* other) const = 0;
    virtual void PositionLevelsLifeBaloons(std::array<Node*, 3> sprites, Node* right, Node* left) const = 0;
    virtual void PositionLevelsBostsBack(Node* node, Node* other) const = 0;
    virtual void PositionLevelsRopes1(Node* node, Node* other) const = 0;
    virtual void PositionLevelsRopes2(Node* node, Node* other) const = 0;
    virtual void PositionTopLights(Node* node, Node* other) const = 0;
    virtual void PositionLevelsBostsDescTextCell(Node* node, Node* other) const = 0;

protected:
    IPositioner();

    // The visible area as it was when the layout was made.
    engine::Point m_visibleOrigin;
    engine::Size m_visibleSize;
};
