/*
 * Rewrites a parsed SVG tree in place. Each <each> below the root gives way to copies of its
 * children with the variables filled in, and then a picture with `characters` becomes a row of
 * cells. Values go into parsed text and not into XML source, so a "<" among them is escaped when
 * the tree is written out.
 */
#include "tools/bake/art/Shorthand.h"

#include <algorithm>
#include <utility>

#include "tools/bake/core/Text.h"

namespace bake {
namespace {

// Caps the step index of a range, which starts at 0, so the longest range has 10,001 values. It
// also keeps the index within an int.
constexpr double kMostRepeats = 10'000;

void substitute(Element& element, const std::string& variable, const std::string& value) {
    const std::string mark = '{' + variable + '}';
    element.forEach([&](Element& each) {
        replaceAll(each.text, mark, value);
        for (auto& [name, text] : each.attributes) replaceAll(text, mark, value);
    });
}

// The numbers of "FIRST..LAST" or "FIRST..LAST/STEP"; none for any other text.
std::vector<std::string> rangeValues(std::string text) {
    if (text.find("..") == std::string::npos) return {};
    // "0..1/0.25" becomes "0/1/0.25", so that one split gives first, last and step.
    replaceAll(text, "..", "/");
    const auto parts = split(text, "/");
    if (parts.size() < 2) return {};
    const auto first = toNumber(parts[0]);
    const auto last = toNumber(parts[1]);
    const double step = parts.size() > 2 ? toNumber(parts[2]).value_or(0) : 1;
    if (!first || !last || step == 0) return {};

    // 0.3 / 0.1 comes out just below 3 in binary, and without the slack "0..0.3/0.1" would lose
    // its last value.
    constexpr double kRoundingSlack = 1e-6;
    const double steps = std::min((*last - *first) / step + kRoundingSlack, kMostRepeats);
    std::vector<std::string> values;
    for (int i = 0; i <= steps; ++i) values.push_back(fmt::format("{:g}", *first + i * step));
    return values;
}

std::vector<std::string> listValues(const std::string& list) {
    // Semicolons are looked for first, so that values may hold blanks: "a b; c" gives "a b" and
    // "c".
    if (list.find(';') != std::string::npos) return split(list, ";");
    auto range = rangeValues(list);
    return range.empty() ? split(list) : range;
}

// The children of an <each>, once for each place in its lists.
std::vector<Element> repeat(const Element& each, Problems& problems) {
    std::vector<Element> rounds;
    for (const auto& [variable, list] : each.attributes) {
        const auto values = listValues(list);
        // The first list sets the number of rounds, which the others must match.
        if (rounds.empty()) rounds.assign(values.size(), Element{.children = each.children});
        if (values.empty() || values.size() != rounds.size()) {
            problems.add(each.line, "the lists of an <each> must be equally long, but \"{}\" has {} values, not {}",
                         variable, values.size(), rounds.size());
            return {};
        }
        for (size_t i = 0; i < values.size(); ++i) substitute(rounds[i], variable, values[i]);
    }
    std::vector<Element> elements;
    for (Element& round : rounds) std::ranges::move(round.children, std::back_inserter(elements));
    return elements;
}

void appendExpanded(std::vector<Element>& target, std::vector<Element> elements, Problems& problems) {
    for (Element& element : elements) {
        if (element.tag == "each") {
            // The outer variables are filled in before an inner <each> is read, so its lists may
            // use them: n="1 2" around i="1..{n}" gives one round and then two.
            appendExpanded(target, repeat(element, problems), problems);
        } else {
            // The children are taken out first, because the same vector is the target that they
            // return to.
            appendExpanded(element.children, std::exchange(element.children, {}), problems);
            target.push_back(std::move(element));
        }
    }
}

// Turns the drawing of one cell into a picture with a row of cells, each of which clips its own drawing.
void layOutCharacters(Element& picture) {
    // With "AB" and a width of 10, the cells stand at x 0 and 10, and the picture becomes 20 wide.
    // A cell stands for one byte, so the characters must be ASCII.
    const std::string characters = picture.get("characters");
    const double width = toNumber(picture.get("width")).value_or(0);
    const double height = toNumber(picture.get("height")).value_or(0);
    Element cell{.tag = "svg", .children = std::exchange(picture.children, {}), .line = picture.line};
    cell.attributes = {{"width", picture.get("width")}, {"height", picture.get("height")}};
    if (picture.has("viewBox")) cell.attributes["viewBox"] = picture.get("viewBox");
    // Replaces a viewBox copied above: a cell of 10 by 20 gets "-5 -10 10 20".
    if (picture.get("origin") == "centre") {
        cell.attributes["viewBox"] = fmt::format("{} {} {} {}", -width / 2, -height / 2, width, height);
    }
    for (size_t i = 0; i < characters.size(); ++i) {
        Element& copy = picture.children.emplace_back(cell);
        copy.attributes["x"] = fmt::format("{}", i * width);
        substitute(copy, "char", characters.substr(i, 1));
    }
    // The cells carry the viewBox now. Left on the picture, it would scale the whole row once
    // more.
    for (const char* used : {"characters", "viewBox", "origin"}) picture.attributes.erase(used);
    picture.attributes["width"] = fmt::format("{}", characters.size() * width);
}

}  // namespace

void expandShorthand(Element& root, Problems& problems) {
    // Goes first, so that an <each> may make whole character maps.
    appendExpanded(root.children, std::exchange(root.children, {}), problems);
    for (Element& picture : root.children) {
        if (picture.has("characters")) layOutCharacters(picture);
    }
}

}  // namespace bake
