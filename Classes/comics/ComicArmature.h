#pragma once

// Registers the armature of the intro comic, unless that has been done before.
void Append_comics2015_ExportJson();
