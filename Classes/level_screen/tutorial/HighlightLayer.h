#pragma once

#include <array>

#include "engine/scene/Node.h"

// Darkens the screen but for a spotlight.
class HighlightLayer : public engine::Node {
public:
    static engine::Ref<HighlightLayer> create();
    bool init();

    void setHighlightPos(engine::Point centre, float scale);
    void Show();
    void Hide();

private:
    // Above, below, left and right of the spotlight's picture.
    std::array<engine::Node*, 4> m_shades{};
    engine::Node* m_spotlight = nullptr;
};
