#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bake/core/Problems.h"

namespace bake {

// An XML element, or with an empty tag a run of text.
struct Element {
    std::string tag;
    std::map<std::string, std::string, std::less<>> attributes;
    std::vector<Element> children;
    std::string text;
    int line = 0;

    bool has(std::string_view attribute) const { return attributes.contains(attribute); }
    // Empty when the attribute is absent.
    std::string get(std::string_view attribute) const;
    std::string toXml() const;

    // Calls `visit` for this element and everything below it, parents first.
    void forEach(const auto& visit) {
        visit(*this);
        for (Element& child : children) child.forEach(visit);
    }
    void forEach(const auto& visit) const {
        visit(*this);
        for (const Element& child : children) child.forEach(visit);
    }
};

// The root element. Comments are dropped.
std::optional<Element> parseXml(std::string_view text, Problems& problems);

}  // namespace bake
