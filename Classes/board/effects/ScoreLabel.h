#pragma once

namespace engine {
class Node;
}

struct BallLook;

// Floats a number up from a bubble's main sprite and fades it out. It is shown on the screen, and kept inside it.
void ShowScoreLabel(const engine::Node& sprite, int points, const BallLook& look);
