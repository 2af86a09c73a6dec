#pragma once

#include "tools/bake/art/Xml.h"

namespace bake {

// Writes out the two shorthands of our SVG sources: <each> elements, and the `characters` of a character map.
void expandShorthand(Element& root, Problems& problems);

}  // namespace bake
