/*
 * Opens each popup layout in turn on one shared layer, walks the node tree below its root widget
 * and fails with a list of the labels whose letters come out too small on the window. The layer is
 * emptied after each layout, so a label is reported under the layout it belongs to.
 */
#include <fmt/core.h>

#include <cmath>

#include "Classes/foundation/widgets/BasePopUp.h"
#include "engine/text/Label.h"
#include "tests/support/GameTest.h"
#include "tests/support/PopupLayouts.h"

using namespace engine;

namespace {

// The height of the font's em on the window, with every scale above it and its own shrinking to fit.
float letterSize(const Label& label) {
    // The length of the mapped y axis is the vertical scale whatever the rotation: (0, 2) and (2,
    // 0) both double the font size.
    const Point up = label.toWindow().yAxis;
    return label.fontSize() * std::hypot(up.x, up.y);
}

void collectSmallLetters(const Node& node, std::vector<std::string>& small) {
    if (const auto* label = dynamic_cast<const Label*>(&node); label && !label->text().empty()) {
        if (const float size = letterSize(*label); size < kSmallestLetters - 0.01f) {
            small.push_back(fmt::format("\"{}\" at {:.1f}", label->text(), size));
        }
    }
    for (const auto& child : node.children()) collectSmallLetters(*child, small);
}

class LetteringTest : public GameTest {};

TEST_F(LetteringTest, EveryPopupWritesNothingSmallerThanTheSmallestLetters) {
    const auto screen = Layer::create();
    show(screen);
    const std::vector<std::string> layouts = popupLayouts();
    // Without this, an empty list of layouts would pass unnoticed.
    ASSERT_GT(layouts.size(), 20u);
    for (const std::string& layout : layouts) {
        SCOPED_TRACE(layout);
        const auto popup = make<BasePopUp>();
        popup->Create(screen, layout, PopupDirection::Vertical, "", {}, nullptr, false, false, false);
        screen->addChild(popup, BasePopUp::kZOrder);
        popup->OpenNoAnimate();
        std::vector<std::string> small;
        collectSmallLetters(*popup->GetRootWidget(), small);
        EXPECT_THAT(small, testing::IsEmpty());
        screen->removeAllChildren();
    }
}

}  // namespace
