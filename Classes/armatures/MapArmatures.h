#pragma once

// The armatures of the world map. Each function registers one of them, unless that has been done before.

// Loaded at start-up.
void Append_walkingBearMapStyle_ExportJson();
void Append_FlyingTV_ExportJson();

// The amusement park.
void Append_LeoBlinkingAnimation_ExportJson();
void Append_ShootingDucksAnimation_ExportJson();
void Append_andyStall_ExportJson();
void Append_ToyBoothAnimation_ExportJson();
void Append_HammerAttractionAnimation_ExportJson();
void Append_BullAttractionAnimation_ExportJson();
void Append_ClownAnimation_ExportJson();
void Append_CircusAnimation_ExportJson();
void Append_JugglerAnimation_ExportJson();
void Append_HotAirBalloonAnimation_ExportJson();
void Append_SealAnimation_ExportJson();
void Append_ElephantAnimation_ExportJson();
void Append_Hippo_Dancer_ExportJson();
void Append_DragonAnimation_ExportJson();
void Append_Train_ExportJson();
void Append_MouseCaptenV2_ExportJson();

// The ice world.
void Append_IceFunicular_ExportJson();
void Append_IceMan_RedSkarf_ExportJson();
void Append_IceTeddy_ExportJson();
void Append_WillyMamuth_ExportJson();

// Space.
void Append_SpaceTent_ExportJson();
void Append_SpaceMoon_ExportJson();
void Append_jupiter_start_ExportJson();
void Append_ANTENA_DISH_ExportJson();
void Append_SpaceCraft_ExportJson();
void Append_SPUTINK_ExportJson();

// Spares that no screen shows. The alien's key is "AlianAnimation".
void Append_BoatAnimation_ExportJson();
void Append_NewProject2_ExportJson();
void Append_Alian_ExportJson();
void Append_portal_ExportJson();
