#pragma once

#include "tools/bake/art/Xml.h"

namespace bake {

// Refuses what the SVG library would silently drop or draw differently on another machine: elements and filters that it
// does not know, links to other files, and fonts other than our two.
void checkSvg(const Element& root, Problems& problems);

}  // namespace bake
