/*
 * Declares the layout that IPositioner::getInstance hands out, so callers reach these methods
 * through the base class. The overrides are const and keep nothing about the nodes they change;
 * they work from the size held by the base, the shared ball width and the nodes passed in. Calling
 * one again after a neighbour has moved or been rescaled is therefore what brings a node up to
 * date.
 */
#pragma once

#include "Classes/foundation/shared/IPositioner.h"

// The one layout, which serves every screen size.
class ITestResPositioner : public IPositioner {
public:
    // Only computes a width and stores it nowhere.
    float GetBallWidth(Node* node) const override;
    float GetComicsSkipFontSize() const override;
    float GetMenuButtonFontSize() const override;

    void PositionCloseButton(Node* node) const override;
    void PositionMenuSky(Node* sprite) const override;
    void PositionMenuGrey(Node* sprite) const override;
    void PositionMenuSkyClouds(Node* sprite) const override;
    void PositionMenuSkyClouds2(Node* sprite) const override;
    void PositionMenuButtom(Node* sprite) const override;
    void PositionMenuMiddle(Node* sprite) const override;
    void PositionMenuBaloon(Node* sprite, float scale) const override;
    void PositionMenuSpin1(Node* sprite, Node* reference) const override;
    void PositionMenuSpin2(Node* sprite, Node* reference) const override;

    void PositionLevelBackground(Node* node) const override;
    void PositionLevelsTop(Node* node) const override;
    void PositionLevelsBottom(Node* node, Node* other) const override;
    void PositionLevelsInGameBottom(Node* node, Node* other) const override;
    void PositionLevelsCannonBack(Node* node) const override;
    void PositionLevelsCannonFront(Node* node) const override;
    // The second node is ignored here, as it is in PositionLevelsGirrafe.
    void PositionLevelsCannonMiddle(Node* node, Node* other) const override;
    void PositionLevelsGameBG(Node* node, Node* other) const override;
    void PositionLevelsTopVilon(Node* node) const override;
    // Both beams take their height and place from the box of the frame passed as `other`.
    void PositionLevelsLeftBeam(Node* node, Node* other) const override;
    void PositionLevelsRightBeam(Node* node, Node* other) const override;
    void PositionLevelsBear(Node* node, Node* other) const override;
    void PositionLevelsGirrafe(Node* node, Node* other) const override;
    // The first sprite's width sets the scale for all three, so the pictures should be equally
    // wide. None of the pointers may be null.
    void PositionLevelsLifeBaloons(std::array<Node*, 3> sprites, Node* right, Node* left) const override;
    void PositionLevelsBostsBack(Node* node, Node* other) const override;
    void PositionLevelsRopes1(Node* node, Node* other) const override;
    void PositionLevelsRopes2(Node* node, Node* other) const override;
    void PositionTopLights(Node* node, Node* other) const override;
    void PositionLevelsBostsDescTextCell(Node* node, Node* other) const override;

private:
    // Fixed when the layout is made; it does not follow a later change of the window.
    float Width() const { return m_visibleSize.width; }
    float Height() const { return m_visibleSize.height; }
    // Scales the node to the width of the screen and puts its anchor at `position`.
    void SpanWidth(Node* node, engine::Point anchor, engine::Point position) const;
    // Shared by both ropes, which differ only in x; the foot stands on the top of `other`.
    void PositionRope(Node* node, Node* other, float x) const;
};
