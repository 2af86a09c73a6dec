/*
 * Applies a touch setting across a subtree: each setter hands a lambda to one recursive walk,
 * which picks its nodes by dynamic type.
 */
#include "Classes/foundation/widgets/WidgetUtils.h"

#include "engine/ui/Button.h"
#include "engine/ui/WidgetLayer.h"

using namespace engine;

namespace {

template <class T>
void forEachBelow(Node* node, const auto& visit) {
    if (!node) return;
    if (auto* wanted = dynamic_cast<T*>(node)) visit(*wanted);
    // Runs after a match too, so a button nested inside another is also switched.
    for (Node* child : node->children()) forEachBelow<T>(child, visit);
}

}  // namespace

void utils::SetListenerSwallow(Node* node, bool swallow) {
    forEachBelow<WidgetLayer>(node, [&](WidgetLayer& layer) { layer.setSwallowsTouches(swallow); });
}

void utils::EnableAllWidgets(Node* node, bool enabled) {
    forEachBelow<Button>(node, [&](Button& button) { button.setTouchEnabled(enabled); });
}
