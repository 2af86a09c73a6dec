/*
 * Loads each layout file on its own and captures it centred on a plain ground, scaled to the
 * window. The listing also serves the asset check, which loads the same files without drawing
 * them.
 */
#include "tools/dev/gallery/LayoutGallery.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/scene/Capture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Layout.h"
#include "tools/dev/gallery/BakedFiles.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr Rgba kGround{74, 112, 78, 255};
// Rows and cells are smaller than this, and are not blown up to the window as popups are.
constexpr float kLargestScale = 1.5f;

Image drawLayout(Widget& root) {
    const Size window = windowSize();
    const Size size = root.contentSize();
    root.setAnchor(kAnchorCentre);
    root.setPosition(window.centre());
    // The smaller ratio keeps the whole layout in view. In a window of 600 by 800, a layout of 900
    // by 400 gets 0.67, while one of 100 by 100 would get 6 and is held to 1.5.
    root.setScale(std::min({window.width / size.width, window.height / size.height, kLargestScale}));
    const auto ground = ColorLayer::create(kGround);
    ground->addChild(&root);
    return capture(*ground);
}

}  // namespace

std::vector<std::string> layoutFiles() {
    std::vector<std::string> names = bakedFiles(".json");
    // Style files share the ending but are no layouts.
    std::erase_if(names, [](const std::string& name) { return name.ends_with("_styles.json"); });
    return names;
}

void drawLayouts(const std::string& folder) {
    for (const std::string& file : layoutFiles()) {
        const Ref<Widget> root = loadLayout(file);
        const std::string path = fs::path(folder) / ("layout_" + fs::path(file).stem().string() + ".png");
        // A layout that did not load is passed over, and a failed write does not stop the others.
        if (root && !drawLayout(*root).savePng(path)) log::error("Cannot write {}", path);
    }
}
