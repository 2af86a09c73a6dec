/*
 * Finds the built-in text for a key, parses it and moves the resulting record into the shared
 * armature registry, or logs why no record came out.
 */
#include "Classes/armatures/BuiltInArmatures.h"

#include <algorithm>

#include "engine/armature/ArmatureParser.h"
#include "engine/armature/ArmatureRegistry.h"
#include "engine/core/Log.h"

using namespace engine;

void RegisterBuiltInArmature(std::string_view key) {
    if (armatures().find(key)) return;

    const auto all = GetBuiltInArmatures();
    const auto found = std::ranges::find(all, key, &BuiltInArmature::key);
    ParsedArmature parsed = parseArmature(found == all.end() ? "" : found->text);
    // parsed.problem is read only when there is no record.
    if (parsed.record) {
        armatures().add(std::move(*parsed.record));
    } else {
        log::error("The built-in armature \"{}\" is damaged: {}", key, parsed.problem);
    }
}
