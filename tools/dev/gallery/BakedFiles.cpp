/*
 * Finds baked files by listing the "resources-high" folder, so that a new file is picked up
 * without a list to maintain. The other functions filter that listing or load what it names.
 */
#include "tools/dev/gallery/BakedFiles.h"

#include <algorithm>
#include <filesystem>

#include "Classes/armatures/BuiltInArmatures.h"
#include "engine/armature/ArmatureRegistry.h"
#include "engine/core/Files.h"
#include "engine/render/FrameCache.h"

using namespace engine;
namespace fs = std::filesystem;

std::vector<std::string> bakedFiles(std::string_view ending) {
    std::vector<std::string> names;
    std::error_code ignored;
    // With an error code passed in, a folder that cannot be opened gives an empty list instead of
    // an exception.
    for (const auto& entry : fs::directory_iterator(fs::path(files::root()) / "resources-high", ignored)) {
        const std::string name = entry.path().filename();
        if (name.ends_with(ending)) names.push_back(name);
    }
    // A directory is listed in no particular order; sorting makes the runs comparable.
    std::ranges::sort(names);
    return names;
}

std::vector<std::string> sheetFiles() {
    std::vector<std::string> names = bakedFiles(".plist");
    // Only the content tells a sheet: its text starts with "image ". An unreadable file counts as
    // empty and is dropped.
    std::erase_if(names, [](const std::string& name) { return !files::read(name).value_or("").starts_with("image "); });
    return names;
}

std::vector<std::string> loadAllArmatures() {
    std::vector<std::string> keys;
    for (const BuiltInArmature& builtIn : GetBuiltInArmatures()) {
        RegisterBuiltInArmature(builtIn.key);
        if (const ArmatureRecord* record = armatures().find(builtIn.key)) {
            for (const std::string& sheet : record->sheets) frames().addSheet(sheet);
            keys.emplace_back(builtIn.key);
        }
    }
    for (const std::string& file : bakedFiles(".ExportJson")) {
        armatures().addFile(file);
        // The key is the file's name without its ending, which drawMovements() checks against the
        // registry.
        keys.push_back(fs::path(file).stem());
    }
    return keys;
}
