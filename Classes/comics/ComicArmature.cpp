#include "Classes/comics/ComicArmature.h"

#include "Classes/armatures/BuiltInArmatures.h"

// clang-format off
void Append_comics2015_ExportJson() { RegisterBuiltInArmature("comics2015"); }
// clang-format on
