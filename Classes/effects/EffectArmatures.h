#pragma once

// The armatures of the level screen. Each function registers one of them, unless that has been done before.
void Append_CanonLeoAnimation_ExportJson();
void Append_CanonTeddyAnimation_ExportJson();
void Append_Combo_ExportJson();
void Append_magictime2_ExportJson();
void Append_DragonFlying_ExportJson();
void Append_DragonLanding_ExportJson();
