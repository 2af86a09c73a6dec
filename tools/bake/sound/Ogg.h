#pragma once

#include <string>

#include "tools/bake/sound/Signal.h"

namespace bake {

// The bytes of an Ogg Vorbis file, the same for the same samples. Empty when the encoder refuses.
std::string encodeOgg(const Stereo& sound);

}  // namespace bake
