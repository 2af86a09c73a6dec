#pragma once

namespace engine {
class Node;
}

// Each of these works on a node, which may be null, and on everything below it.
namespace utils {

// Whether the widgets keep the touches that they take from what lies beneath them.
void SetListenerSwallow(engine::Node* node, bool swallow);

// Switches the touch of every button.
void EnableAllWidgets(engine::Node* node, bool enabled);

}  // namespace utils
