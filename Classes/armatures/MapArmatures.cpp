/*
 * Ties each function to one fixed key and hands that key to RegisterBuiltInArmature. That call
 * returns at once when the registry already holds the key; otherwise it looks up the text, parses
 * it and adds the record, or logs an error. The functions share no state of their own and do not
 * call one another, so they can run in any order and more than once.
 */
#include "Classes/armatures/MapArmatures.h"

#include "Classes/armatures/BuiltInArmatures.h"

// clang-format off
void Append_walkingBearMapStyle_ExportJson() { RegisterBuiltInArmature("walkingBearMapStyle"); }
void Append_FlyingTV_ExportJson() { RegisterBuiltInArmature("FlyingTV"); }
void Append_LeoBlinkingAnimation_ExportJson() { RegisterBuiltInArmature("LeoBlinkingAnimation"); }
void Append_ShootingDucksAnimation_ExportJson() { RegisterBuiltInArmature("ShootingDucksAnimation"); }
void Append_andyStall_ExportJson() { RegisterBuiltInArmature("andyStall"); }
void Append_ToyBoothAnimation_ExportJson() { RegisterBuiltInArmature("ToyBoothAnimation"); }
void Append_HammerAttractionAnimation_ExportJson() { RegisterBuiltInArmature("HammerAttractionAnimation"); }
void Append_BullAttractionAnimation_ExportJson() { RegisterBuiltInArmature("BullAttractionAnimation"); }
void Append_ClownAnimation_ExportJson() { RegisterBuiltInArmature("ClownAnimation"); }
void Append_CircusAnimation_ExportJson() { RegisterBuiltInArmature("CircusAnimation"); }
void Append_JugglerAnimation_ExportJson() { RegisterBuiltInArmature("JugglerAnimation"); }
void Append_HotAirBalloonAnimation_ExportJson() { RegisterBuiltInArmature("HotAirBalloonAnimation"); }
void Append_SealAnimation_ExportJson() { RegisterBuiltInArmature("SealAnimation"); }
void Append_ElephantAnimation_ExportJson() { RegisterBuiltInArmature("ElephantAnimation"); }
void Append_Hippo_Dancer_ExportJson() { RegisterBuiltInArmature("Hippo_Dancer"); }
void Append_DragonAnimation_ExportJson() { RegisterBuiltInArmature("DragonAnimation"); }
void Append_Train_ExportJson() { RegisterBuiltInArmature("Train"); }
void Append_MouseCaptenV2_ExportJson() { RegisterBuiltInArmature("MouseCaptenV2"); }
void Append_IceFunicular_ExportJson() { RegisterBuiltInArmature("IceFunicular"); }
void Append_IceMan_RedSkarf_ExportJson() { RegisterBuiltInArmature("IceMan_RedSkarf"); }
void Append_IceTeddy_ExportJson() { RegisterBuiltInArmature("IceTeddy"); }
void Append_WillyMamuth_ExportJson() { RegisterBuiltInArmature("WillyMamuth"); }
void Append_SpaceTent_ExportJson() { RegisterBuiltInArmature("SpaceTent"); }
void Append_SpaceMoon_ExportJson() { RegisterBuiltInArmature("SpaceMoon"); }
void Append_jupiter_start_ExportJson() { RegisterBuiltInArmature("jupiter_start"); }
// The key has a space where the function name has an underscore. Keys are compared as whole
// strings, so the two spellings are different keys.
void Append_ANTENA_DISH_ExportJson() { RegisterBuiltInArmature("ANTENA DISH"); }
void Append_SpaceCraft_ExportJson() { RegisterBuiltInArmature("SpaceCraft"); }
// The lookup matches character by character, so the spelling of a key can change only together
// with the key of the built-in text.
void Append_SPUTINK_ExportJson() { RegisterBuiltInArmature("SPUTINK"); }
void Append_BoatAnimation_ExportJson() { RegisterBuiltInArmature("BoatAnimation"); }
void Append_NewProject2_ExportJson() { RegisterBuiltInArmature("NewProject2"); }
// The key cannot be derived from the function name here, as it can for most of the others.
void Append_Alian_ExportJson() { RegisterBuiltInArmature("AlianAnimation"); }
void Append_portal_ExportJson() { RegisterBuiltInArmature("portal"); }
// clang-format on
