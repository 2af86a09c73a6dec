#pragma once

#include <string_view>

#include "engine/ui/Widget.h"

namespace engine {

// Builds the widget tree of a layout file (see docs/layouts.md). Each file is parsed once.
// A missing or damaged file is reported and gives null.
Ref<Widget> loadLayout(std::string_view file);

}  // namespace engine
