/*
 * Fills a map from armature name to record out of two folders and gives each file's problems to
 * the plan, so one bad file does not stop the others.
 */
#include "tools/bake/figure/ArmatureShelf.h"

#include "engine/armature/ArmatureParser.h"
#include "tools/bake/core/Disk.h"

namespace bake {

ArmatureShelf loadArmatures(Plan& plan) {
    ArmatureShelf shelf;
    const fs::path code = (plan.assetFolder() / ".." / "Classes").lexically_normal();
    // The files below Classes come first and emplace() keeps the first holder of a name, so on a
    // clash the record from Classes stays.
    for (const auto& files : {filesBelow(code, ".armature"), filesBelow(plan.assetFolder() / "armatures")}) {
        for (const fs::path& file : files) {
            Problems problems(file);
            const engine::ParsedArmature parsed = engine::parseArmature(readSource(problems));
            if (!parsed.record) {
                problems.add(0, "{}", parsed.problem);
            } else if (!shelf.emplace(parsed.record->name, *parsed.record).second) {
                problems.add(0, "another file already holds the armature \"{}\"", parsed.record->name);
            }
            plan.add(problems);
        }
    }
    return shelf;
}

}  // namespace bake
