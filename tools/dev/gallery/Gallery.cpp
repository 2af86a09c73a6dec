/*
 * Draws the game's art to PNG files for people to look through. Sheets are copied, layouts are
 * drawn by drawLayouts(), and each movement becomes a strip of poses captured from a scene that is
 * never run. The map comes last, because it alone needs the game launched and played up to that
 * screen.
 */
#include "tools/dev/gallery/Gallery.h"

#include <fmt/core.h>

#include <filesystem>

#include "Classes/levels/LevelCase.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureRegistry.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/scene/Capture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"
#include "tools/dev/GameState.h"
#include "tools/dev/gallery/BakedFiles.h"
#include "tools/dev/gallery/LayoutGallery.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr Rgba kGround{112, 104, 146, 255};
constexpr int kStripFrames = 8;
constexpr int kStripCell = 300;
// The share of a cell that the largest pose fills.
constexpr float kStripFill = 0.94f;
// For the attractions that have come into view to make their entrance.
constexpr float kMapSettleSeconds = 5;

void save(const Image& image, const fs::path& path) {
    // A failed write is logged and the gallery goes on; main() turns the logged error into a
    // failure at the end.
    if (!image.savePng(path)) log::error("cannot write {}", path.string());
}

void copySheets(const fs::path& folder) {
    for (const std::string& sheet : sheetFiles()) {
        // A sheet's picture is taken to bear the same name: stars.plist leads to stars.png, saved
        // as sheet_stars.png. One that cannot be decoded is skipped.
        const std::string picture = fs::path(sheet).replace_extension(".png");
        if (const auto image = Image::decode(files::read(picture).value_or("")))
            save(*image, folder / ("sheet_" + picture));
    }
}

// Calls `look(index)` at evenly spread moments of the movement, from its start to its end.
void sample(Armature& figure, const MovementRecord& movement, const std::function<void(int)>& look) {
    // The duration is in ticks at speed 1: 60 ticks at speed 2 last 30 ticks, turned into seconds
    // here.
    const float seconds = static_cast<float>(movement.duration) / movement.speed * kTickSeconds;
    figure.animation().play(movement.name, Looping::Once);
    for (int i = 0; i < kStripFrames; ++i) {
        // The first look comes with no time passed. Seven steps of a seventh of the length follow,
        // so the eighth look falls on the end.
        figure.update(i == 0 ? 0 : seconds / (kStripFrames - 1));
        look(i);
    }
}

Image drawStrip(const std::string& key, const MovementRecord& movement) {
    const auto figure = Armature::create(key);
    // Starting from a unit square keeps both sides above zero, so the scale below never divides by
    // zero.
    Rect reach(0, 0, 1, 1);
    // The first pass only measures. One scale and place must fit all the poses, or the figure
    // would jump and change size along the strip.
    sample(*figure, movement, [&](int) { reach = reach.united(figure->boundingBox()); });

    // The cell lies at the window's top left, where a picture's pixels start.
    const float scale = kStripFill * kStripCell / std::max(reach.width, reach.height);
    // Heights count upwards from the window's bottom: in a window 1000 high, the cell's middle is
    // at 850.
    const Point middle(kStripCell / 2.0f, windowSize().height - kStripCell / 2.0f);
    figure->setScale(scale);
    // The reach was measured at full size, so its centre is scaled before it is taken off. A
    // centre at (10, 100) with scale 0.5 moves the figure 5 to the left and 50 down.
    figure->setPosition(middle - reach.centre() * scale);
    const auto ground = ColorLayer::create(kGround);
    ground->addChild(figure);

    Image strip = Image::blank(kStripCell * kStripFrames, kStripCell);
    // Plays the movement again at the same moments as the measuring pass. Pose 2 starts at x =
    // 600.
    sample(*figure, movement, [&](int index) { strip.paste(capture(*ground), index * kStripCell, 0); });
    return strip;
}

void drawMovements(const fs::path& folder) {
    for (const std::string& key : loadAllArmatures()) {
        const ArmatureRecord* record = armatures().find(key);
        // A file whose stem is not its armature's name has no record under that key; it is logged
        // and passed over.
        if (!log::check(record != nullptr, "an armature file is named after its armature")) continue;
        for (const MovementRecord& movement : record->movements) {
            save(drawStrip(key, movement), folder / fmt::format("movement_{}_{}.png", key, movement.name));
        }
    }
}

// Searches depth first, the node before its children, and answers null if there is none.
ScrollView* findScrollView(Node& node) {
    ScrollView* found = dynamic_cast<ScrollView*>(&node);
    for (const auto& child : node.children()) {
        if (!found) found = findScrollView(*child);
    }
    return found;
}

Problem drawMap(Simulation& game, const fs::path& folder) {
    game.grantProgress(LevelCase::kLevelCount - 1);
    if (const Problem problem = game.launch()) return problem;
    game.waitUntil(isAtRest);
    game.tap(windowSize().centre());
    if (!game.waitUntil([] { return sceneName() == "map" && isAtRest(); })) return "the map did not open";

    ScrollView& view = *findScrollView(*director().runningScene());
    const float screen = windowSize().height;
    // How far the map can scroll, which is its height less the one screen that is in view already.
    const float top = view.container()->boundingBox().height - screen;
    // Goes up a screen at a time and holds the last step at the top. With a screen of 1000 and a
    // top of 2500 the offsets are 0, 1000, 2000 and 2500, so the last two pictures overlap and
    // nothing is left out.
    for (int index = 0; index * screen < top + screen; ++index) {
        view.setOffset({0, -std::min(index * screen, top)});
        game.wait(kMapSettleSeconds);
        save(captureScreen(), folder / fmt::format("map_{:02}.png", index));
    }
    return std::nullopt;
}

}  // namespace

Problem drawGallery(const std::string& folder, const GameOptions& options) {
    std::error_code error;
    // The error is tested and not the result, which is also false when the folder exists already.
    if (fs::create_directories(folder, error); error) return "cannot make the folder " + folder;
    Simulation game;
    // The seed is fixed, so it does not vary from one gallery to the next.
    if (const Problem problem = game.prepare(options, 1)) return problem;
    copySheets(folder);
    drawLayouts(folder);
    drawMovements(folder);
    return drawMap(game, folder);
}
