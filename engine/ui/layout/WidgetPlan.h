#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextStyle.h"
#include "engine/ui/StretchedPicture.h"

namespace engine {

enum class WidgetKind { Panel, Scroll, Image, Button, CheckBox, Text, Digits };

struct ActionPlan {
    struct Turn {
        float seconds = 0;
        float degrees = 0;
    };

    std::string name;
    std::string widget;
    std::vector<Turn> turns;
};

// One widget of a layout file, with its styles applied. docs/layouts.md explains the keys.
struct WidgetPlan {
    WidgetKind kind = WidgetKind::Panel;
    std::string name;

    Point from = kAnchorCentre;
    Point at;
    Point anchor = kAnchorCentre;
    std::optional<Size> size;
    std::optional<Size> margin;
    float scale = 1;
    float rotation = 0;
    bool visible = true;
    bool clips = false;
    bool swallowsTouches = false;
    bool breathes = false;

    std::string picture;
    std::string checkedPicture;
    Stretch stretch;
    Size cell;

    std::string text;
    TextStyle lettering;
    bool wraps = false;
    // A button's caption: where it stands, and the room that it leaves on either side.
    Point textAt;
    float padding = 0;

    std::vector<std::shared_ptr<const WidgetPlan>> children;
    std::vector<ActionPlan> actions;
};

// The root of a layout file, which is named after the file. Null, and reported, when the file is missing or damaged.
std::shared_ptr<const WidgetPlan> parseLayout(std::string_view file);

}  // namespace engine
