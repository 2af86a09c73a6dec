/*
 * Walks the whole tree once and adds a problem, with its line, for each unsupported element,
 * foreign font or outside link. Nothing is changed and nothing stops the walk, so one run reports
 * them all. <each> is not a supported tag, so shorthand must be expanded before this.
 */
#include "tools/bake/art/SvgCheck.h"

#include <set>

#include "tools/bake/core/Text.h"

namespace bake {
namespace {

bool isSupported(const std::string& tag) {
    // The literals are joined into one, so each but the last needs its closing blank, or two tags
    // would fuse. A run of text has an empty tag and passes.
    static const auto kList = split(
        "svg g defs use symbol style title desc path rect circle ellipse line polyline polygon text tspan "
        "linearGradient radialGradient stop pattern clipPath mask marker filter feBlend feColorMatrix "
        "feComponentTransfer feFuncA feFuncR feFuncG feFuncB feComposite feConvolveMatrix feDiffuseLighting "
        "feSpecularLighting feDistantLight fePointLight feSpotLight feDisplacementMap feFlood feGaussianBlur feMerge "
        "feMergeNode feMorphology feOffset feTile feTurbulence");
    static const std::set<std::string> kTags(kList.begin(), kList.end());
    return tag.empty() || kTags.contains(tag);
}

void checkFont(std::string_view family, int line, Problems& problems) {
    // Only the first family counts: "'Cherry Bomb', serif" passes. A blank does not separate here,
    // as it is part of a name.
    const auto names = split(family, "'\",");
    if (names.empty() || (names.front() != "Cherry Bomb" && names.front() != "Quicksand")) {
        problems.add(line, "the font \"{}\" is neither Cherry Bomb nor Quicksand", family);
    }
}

void checkStyle(std::string_view css, int line, Problems& problems) {
    constexpr std::string_view kProperty = "font-family:";
    // Braces separate too, so that this reads style sheets as well as style attributes: "text {
    // font-family: Quicksand }" gives "text" and the declaration.
    for (const std::string& declaration : split(css, ";{}")) {
        if (declaration.starts_with(kProperty)) checkFont(declaration.substr(kProperty.size()), line, problems);
    }
}

}  // namespace

void checkSvg(const Element& root, Problems& problems) {
    root.forEach([&](const Element& element) {
        if (!isSupported(element.tag)) problems.add(element.line, "<{}> is not supported", element.tag);
        checkStyle(element.text, element.line, problems);
        for (const auto& [name, value] : element.attributes) {
            if (name == "font-family") checkFont(value, element.line, problems);
            if (name == "style") checkStyle(value, element.line, problems);
            // Matches both "href" and "xlink:href".
            if (name.ends_with("href") && !value.starts_with('#')) {
                problems.add(element.line, "a link must be \"#id\", not \"{}\"", value);
            }
        }
    });
}

}  // namespace bake
