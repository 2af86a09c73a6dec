/*
 * Turns XML into a tree of elements and back. GLib's parser calls onStart, onText and onEnd in
 * document order, and they share a stack of open elements as their user data. An element moves
 * into its parent when it ends, so the finished root lands in the stack's bottom entry. Writing
 * goes down the tree again and escapes what the parser had unescaped.
 */
#include "tools/bake/art/Xml.h"

#include <glib.h>

#include "engine/core/Handle.h"

namespace bake {
namespace {

// Quotes matter because attribute values are written between double quotes. The bytes of longer
// UTF-8 characters never equal these signs, so they pass unchanged.
void appendEscaped(std::string& xml, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '&': xml += "&amp;"; break;
            case '<': xml += "&lt;"; break;
            case '>': xml += "&gt;"; break;
            case '"': xml += "&quot;"; break;
            default: xml += c;
        }
    }
}

// Attributes come out in the order of their names, whatever order the source had. No blanks or
// line breaks are added, as they could show up in drawn text.
void append(std::string& xml, const Element& element) {
    if (element.tag.empty()) return appendEscaped(xml, element.text);
    xml += '<' + element.tag;
    for (const auto& [name, value] : element.attributes) {
        xml += ' ' + name + "=\"";
        appendEscaped(xml, value);
        xml += '"';
    }
    xml += '>';
    for (const Element& child : element.children) append(xml, child);
    xml += "</" + element.tag + '>';
}

// The elements that have begun and not yet ended, above one that stands for the document.
using OpenElements = std::vector<Element>;

int lineOf(GMarkupParseContext* context) {
    int line = 0;
    g_markup_parse_context_get_position(context, &line, nullptr);
    return line;
}

void onStart(GMarkupParseContext* context, const char* tag, const char** names, const char** values, void* open,
             GError**) {
    Element element{.tag = tag, .line = lineOf(context)};
    // Both arrays run in step, and a null ends the names. The strings are copied, as they last
    // only for this call.
    for (; *names; ++names, ++values) element.attributes[*names] = *values;
    static_cast<OpenElements*>(open)->push_back(std::move(element));
}

void onEnd(GMarkupParseContext*, const char*, void* data, GError**) {
    auto& open = *static_cast<OpenElements*>(data);
    // Moved out before the pop destroys it. After the pop the parent is on top: for
    // <svg><g/></svg>, "g" goes into "svg", and later "svg" into the document.
    Element element = std::move(open.back());
    open.pop_back();
    open.back().children.push_back(std::move(element));
}

void onText(GMarkupParseContext* context, const char* text, gsize length, void* open, GError**) {
    Element& parent = static_cast<OpenElements*>(open)->back();
    // Elsewhere text is mostly the indentation between elements, which draws nothing.
    const bool holdsText = parent.tag == "text" || parent.tag == "tspan" || parent.tag == "style";
    if (holdsText) parent.children.push_back({.text = {text, length}, .line = lineOf(context)});
}

}  // namespace

std::string Element::get(std::string_view attribute) const {
    const auto found = attributes.find(attribute);
    return found == attributes.end() ? "" : found->second;
}

std::string Element::toXml() const {
    std::string xml;
    append(xml, *this);
    return xml;
}

std::optional<Element> parseXml(std::string_view text, Problems& problems) {
    static constexpr GMarkupParser kParser{onStart, onEnd, onText, nullptr, nullptr};
    // Starts with the entry for the document, so that the root has a parent to move into.
    OpenElements open(1);
    const engine::Handle<GMarkupParseContext, g_markup_parse_context_free> context(
        g_markup_parse_context_new(&kParser, G_MARKUP_TREAT_CDATA_AS_TEXT, &open, nullptr));
    GError* error = nullptr;
    // The second call finds what is wrong only at the end, such as an element left open. It is
    // skipped after a failure, so `error` is set once at most.
    if (!g_markup_parse_context_parse(context.get(), text.data(), static_cast<gssize>(text.size()), &error) ||
        !g_markup_parse_context_end_parse(context.get(), &error)) {
        problems.add(lineOf(context.get()), "{}", error->message);
        g_error_free(error);
        return std::nullopt;
    }
    if (open.front().children.size() != 1) {
        problems.add(0, "must have exactly one root element");
        return std::nullopt;
    }
    return std::move(open.front().children.front());
}

}  // namespace bake
