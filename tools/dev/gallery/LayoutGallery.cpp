#include "tools/dev/gallery/LayoutGallery.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Offscreen.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Layout.h"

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
    root.setScale(std::min({window.width / size.width, window.height / size.height, kLargestScale}));
    const auto ground = ColorLayer::create(kGround);
    ground->addChild(&root);
    return capture(*ground);
}

}  // namespace

std::vector<std::string> layoutFiles() {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(fs::path(files::root()) / "resources-high", ignored)) {
        const std::string name = entry.path().filename();
        if (name.ends_with(".json") && !name.ends_with("_styles.json")) names.push_back(name);
    }
    std::ranges::sort(names);
    return names;
}

void drawLayouts(const std::string& folder) {
    for (const std::string& file : layoutFiles()) {
        const Ref<Widget> root = loadLayout(file);
        const std::string path = fs::path(folder) / ("layout_" + fs::path(file).stem().string() + ".png");
        if (root && !drawLayout(*root).savePng(path)) log::error("Cannot write {}", path);
    }
}
