/*
 * Gives each of six armatures its own function, which passes a fixed name to
 * RegisterBuiltInArmature; nothing is stored here, and the functions don't call one another.
 */
#include "Classes/effects/EffectArmatures.h"

#include "Classes/armatures/BuiltInArmatures.h"

// clang-format off
void Append_CanonLeoAnimation_ExportJson() { RegisterBuiltInArmature("CanonLeoAnimation"); }
void Append_CanonTeddyAnimation_ExportJson() { RegisterBuiltInArmature("CanonTeddyAnimation"); }
void Append_Combo_ExportJson() { RegisterBuiltInArmature("Combo"); }
void Append_magictime2_ExportJson() { RegisterBuiltInArmature("magictime2"); }
void Append_DragonFlying_ExportJson() { RegisterBuiltInArmature("DragonFlying"); }
void Append_DragonLanding_ExportJson() { RegisterBuiltInArmature("DragonLanding"); }
// clang-format on
