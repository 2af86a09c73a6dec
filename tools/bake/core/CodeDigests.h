#pragma once

#include <string_view>

// Digests of the baker's own code, which the build works out. They go into recipes, so that a change to the way of
// drawing or sounding bakes again what it touches, and nothing else.
namespace bake {

// tools/bake/art, the two fonts and the version of the SVG library.
extern const std::string_view kArtCodeDigest;
// tools/bake/sound and the version of the Vorbis encoder.
extern const std::string_view kSoundCodeDigest;

}  // namespace bake
