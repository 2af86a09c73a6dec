#pragma once

#include "engine/audio/Audio.h"

#include <string_view>

// Plays an effect if the player has sound on. Answers the id that stops it, or 0 when it does not play.
engine::EffectId PlaySound(std::string_view name, bool looping = false);

// Starts a piece of music, in place of any other, if the player has music on.
void PlayMusic(std::string_view name, bool looping);

// Makes the buttons of every layout click from now on.
void InstallButtonSounds();
