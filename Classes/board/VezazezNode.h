#pragma once

#include "engine/scene/Node.h"

class Ball;

// A view of bubbles. It sorts their sprites into one layer for each texture, so that any number of bubbles is drawn in
// a handful of calls.
class VezazezNode : public engine::Node {
public:
    static engine::Ref<VezazezNode> create();
    bool init();

    void addBubble(Ball* ball);

    // The view that holds a bubble's sprite, and the screen that holds that view. Null while the sprite is in none.
    static engine::Node* ViewOf(const engine::Node& sprite);
    static engine::Node* ScreenOf(const engine::Node& sprite);

private:
    engine::Node* AddLayer(const char* image);

    // From back to front.
    engine::Node* m_avatars = nullptr;
    engine::Node* m_snowBelow = nullptr;
    engine::Node* m_bubbles = nullptr;
    engine::Node* m_snowAbove = nullptr;
    engine::Node* m_auras = nullptr;
    engine::Node* m_particles = nullptr;
    engine::Node* m_hints = nullptr;
};
