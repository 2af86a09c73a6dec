/*
 * Loads assets one after another and lets the engine's error log tell what is wrong: a sink prints
 * each error as it is logged, and the log's count makes the last line. The order matters. Sheets
 * go into the frame cache first, because a picture's name may be a frame in one of them; armatures
 * and layouts follow, and then come the names composed here and those listed in NamedAssets.inc,
 * which load() sorts by their ending.
 */
#include "tools/dev/gallery/AssetCheck.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureRegistry.h"
#include "engine/audio/Audio.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/FrameCache.h"
#include "engine/text/TextStyle.h"
#include "engine/ui/Layout.h"
#include "tools/dev/gallery/BakedFiles.h"
#include "tools/dev/gallery/LayoutGallery.h"

using namespace engine;

namespace {

constexpr std::string_view kNamedInCode[] = {
#include "NamedAssets.inc"
};

// Names that look like files but only pick a compiled-in particle preset.
constexpr std::string_view kPresetKeys[] = {"burn_anim.plist",       "cannon_change.plist", "circ_stars.plist",
                                            "cotton_particle.plist", "moving_magic.plist",  "new_star_spark.plist",
                                            "reg_cannon.plist",      "water_splash.plist"};

// The names that the code puts together.
struct NumberedNames {
    const char* pattern;
    // Both ends are included: 0 and 44 with "map_{}.jpg" give 45 names, from map_0.jpg to
    // map_44.jpg.
    int first;
    int last;
};
constexpr NumberedNames kNumbered[] = {
    {"map_{}.jpg", 0, 44},          {"JumpingTeddy{:04}.png", 1, 19},  {"walking_teddy{:04}.png", 1, 20},
    {"endworld_sign_{}.png", 1, 6}, {"endworld_buttons{}0.png", 0, 5}, {"endworld_tickets{}0.png", 0, 5},
    {"level_buttons{}0.png", 0, 6}, {"sounds_ogg/pop{}.ogg", 0, 6},
};

std::vector<std::string> composedNames() {
    std::vector<std::string> names;
    for (const auto& [pattern, first, last] : kNumbered) {
        // The pattern is a value from a table, so fmt can check it only at run time. "{:04}" pads
        // with zeros: 1 gives JumpingTeddy0001.png.
        for (int i = first; i <= last; ++i) names.push_back(fmt::format(fmt::runtime(pattern), i));
    }
    for (const char* color : {"darkblue", "pink", "lightblue", "yellow", "green", "red"}) {
        // The empty variant stands for the plain picture, such as pink.png.
        for (const char* variant : {"", "_half", "_wrap", "_wrap_half", "_candy"}) {
            names.push_back(fmt::format("{}{}.png", color, variant));
        }
    }
    for (const char* doll : {"teddy", "teddy1", "teddy2"}) {
        for (const char* pattern : {"b_{}.png", "{}_inside.png", "{}_falling.png"}) {
            names.push_back(fmt::format(fmt::runtime(pattern), doll));
        }
    }
    return names;
}

void loadPicture(const std::string& name) {
    // A frame of a loaded sheet needs no file of its own, so this test has to come before the
    // read.
    if (frames().find(name)) return;
    const auto bytes = files::read(name);
    // Only a file that was read but cannot be decoded is reported here; without bytes there is
    // nothing to decode.
    if (bytes && !Image::decode(*bytes)) files::reportBad(name, "is damaged");
}

void load(const std::string& name, const std::vector<std::string>& sheets) {
    if (name.ends_with(".png") || name.ends_with(".jpg")) {
        loadPicture(name);
    } else if (name.ends_with(".ogg")) {
        audio().preloadEffect(name);
    } else if (name.ends_with(".ttf")) {
        measureText("A", {.font = name});
    } else if (name.ends_with(".plist")) {
        // Neither a sheet nor a preset key may be opened as a particle file, so a name counts as
        // one only if it is in neither list.
        const bool isParticleFile = std::ranges::count(sheets, name) + std::ranges::count(kPresetKeys, name) == 0;
        if (isParticleFile) ParticleSystem::create(name);
    } else {
        // Every layout and armature file that there is has been loaded already.
        files::read(name);
    }
}

}  // namespace

Problem checkAssets() {
    // Set before the first load, so that no error goes by unprinted. Lower levels are dropped.
    log::setSink([](log::Level level, std::string_view message) {
        if (level == log::Level::Error) fmt::print("{}\n", message);
    });
    const std::vector<std::string> sheets = sheetFiles();
    for (const std::string& sheet : sheets) frames().addSheet(sheet);
    for (const std::string& key : loadAllArmatures()) Armature::create(key);
    for (const std::string& layout : layoutFiles()) loadLayout(layout);
    for (const std::string& name : composedNames()) load(name, sheets);
    for (const std::string_view name : kNamedInCode) {
        // A name with a brace is still a pattern and matches no file as it stands.
        if (name.find('{') == std::string_view::npos) load(std::string(name), sheets);
    }
    // Done before the count is read, so that an error logged during destruction is counted too.
    destroyReleasedObjects();

    fmt::print("{} missing\n", log::errorCount());
    // Missing assets are not returned as a problem; main() sees the error count and fails the
    // command.
    return std::nullopt;
}
