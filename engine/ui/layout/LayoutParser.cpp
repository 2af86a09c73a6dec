/*
 * Parses a JSON layout file into a tree of widget plans. parseLayout reads the document and lets
 * Parser::apply walk it: a style is applied first, then the object's own keys, which go through
 * kProperties to the read overload for the member's type, while children recurse into plans of
 * their own. The first problem is reported and ends the whole parse with null, so a plan left half
 * filled by a failed read is dropped. Plans hold copies, so the JSON documents can be freed when
 * parseLayout returns.
 */
#include <cJSON.h>
#include <fmt/core.h>

#include <charconv>
#include <map>

#include "engine/core/Files.h"
#include "engine/core/Handle.h"
#include "engine/ui/layout/WidgetPlan.h"

namespace engine {
namespace {

using Document = Handle<cJSON, cJSON_Delete>;
template <class T>
using Names = std::map<std::string_view, T>;

// Deeper than this, styles must be using one another in a circle.
constexpr int kDeepest = 24;

// The keys are string literals, so the views in these maps stay valid. Lookups are case-sensitive.
const Names<WidgetKind> kKinds = {{"panel", WidgetKind::Panel},       {"scroll", WidgetKind::Scroll},
                                  {"image", WidgetKind::Image},       {"button", WidgetKind::Button},
                                  {"checkbox", WidgetKind::CheckBox}, {"text", WidgetKind::Text},
                                  {"digits", WidgetKind::Digits}};
const Names<Align> kAlignments = {{"left", Align::Left}, {"centre", Align::Centre}, {"right", Align::Right}};
const Names<Point> kPlaces = {{"top-left", {0, 1}},    {"top", {0.5, 1}},      {"top-right", {1, 1}},
                              {"left", {0, 0.5}},      {"centre", {0.5, 0.5}}, {"right", {1, 0.5}},
                              {"bottom-left", {0, 0}}, {"bottom", {0.5, 0}},   {"bottom-right", {1, 0}}};

// Each `read` answers whether the value has the right form.

bool read(const cJSON& json, std::string& text) {
    if (cJSON_IsString(&json)) text = json.valuestring;
    return cJSON_IsString(&json);
}

bool read(const cJSON& json, float& number) {
    constexpr double kLargest = 1e6;
    // The limit is checked on the double, before it is narrowed to a float; exactly 1e6 still
    // passes.
    if (!cJSON_IsNumber(&json) || std::abs(json.valuedouble) > kLargest) return false;
    number = static_cast<float>(json.valuedouble);
    return true;
}

bool read(const cJSON& json, bool& flag) {
    flag = cJSON_IsTrue(&json);
    return cJSON_IsBool(&json);
}

bool readPair(const cJSON& json, float& first, float& second) {
    // The length is checked first, so both child and next exist when they are read.
    return cJSON_IsArray(&json) && cJSON_GetArraySize(&json) == 2 && read(*json.child, first) &&
           read(*json.child->next, second);
}

template <class T>
bool readName(const cJSON& json, const Names<T>& names, T& value) {
    const auto found = cJSON_IsString(&json) ? names.find(json.valuestring) : names.end();
    if (found != names.end()) value = found->second;
    return found != names.end();
}

bool read(const cJSON& json, WidgetKind& kind) {
    return readName(json, kKinds, kind);
}

bool read(const cJSON& json, Align& align) {
    return readName(json, kAlignments, align);
}

bool read(const cJSON& json, Point& point) {
    return readName(json, kPlaces, point) || readPair(json, point.x, point.y);
}

bool read(const cJSON& json, Size& size) {
    return readPair(json, size.width, size.height);
}

bool read(const cJSON& json, std::optional<Size>& size) {
    return read(json, size.emplace());
}

bool read(const cJSON& json, Rgb& color) {
    std::string text;
    // std::size counts the closing null of the literal, so 7 covers the hash sign and six digits.
    if (!read(json, text) || text.size() != std::size("rrggbb") || text[0] != '#') return false;
    unsigned value = 0;
    const char* end = text.data() + text.size();
    // Stopping short of the end means a character that is not a hex digit; six digits always fit
    // the value.
    if (std::from_chars(text.data() + 1, end, value, 16).ptr != end) return false;
    // "#ff8000" is read as 0xff8000 and gives 255, 128 and 0, as each cast keeps the low 8 bits.
    color = {std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)};
    return true;
}

bool read(const cJSON& json, std::vector<ActionPlan>& actions) {
    if (!cJSON_IsObject(&json)) return false;
    for (const cJSON* entry = json.child; entry; entry = entry->next) {
        // Entries are appended, so actions from a style stay in the list ahead of the object's
        // own.
        ActionPlan& action = actions.emplace_back(ActionPlan{.name = entry->string});
        const cJSON* widget = cJSON_GetObjectItem(entry, "widget");
        const cJSON* turns = cJSON_GetObjectItem(entry, "turns");
        // cJSON counts a null array as 0, so a missing list of turns is refused here, before
        // turns->child is read.
        if (!widget || !read(*widget, action.widget) || cJSON_GetArraySize(turns) == 0) return false;
        for (const cJSON* pair = turns->child; pair; pair = pair->next) {
            ActionPlan::Turn& turn = action.turns.emplace_back();
            if (!readPair(*pair, turn.seconds, turn.degrees)) return false;
        }
    }
    return true;
}

// Reads into the member of the plan that the chain of member pointers leads to.
template <auto... Path>
bool into(const cJSON& json, WidgetPlan& plan) {
    // For "border" this reaches plan.stretch.border. The type of the member at the end picks the
    // overload, which must be declared above this template.
    return read(json, (plan.*....*Path));
}

using Plan = WidgetPlan;
// A new key needs only a line here, as long as a read overload exists for the type of its member.
const Names<bool (*)(const cJSON&, Plan&)> kProperties = {
    {"type", into<&Plan::kind>},
    {"name", into<&Plan::name>},
    {"from", into<&Plan::from>},
    {"at", into<&Plan::at>},
    {"anchor", into<&Plan::anchor>},
    {"size", into<&Plan::size>},
    {"margin", into<&Plan::margin>},
    {"scale", into<&Plan::scale>},
    {"rotation", into<&Plan::rotation>},
    {"visible", into<&Plan::visible>},
    {"clip", into<&Plan::clips>},
    {"solid", into<&Plan::swallowsTouches>},
    {"breathe", into<&Plan::breathes>},
    {"picture", into<&Plan::picture>},
    {"checked", into<&Plan::checkedPicture>},
    {"border", into<&Plan::stretch, &Stretch::border>},
    {"repeat", into<&Plan::stretch, &Stretch::repeats>},
    {"cell", into<&Plan::cell>},
    {"text", into<&Plan::text>},
    {"font", into<&Plan::lettering, &TextStyle::font>},
    {"fontSize", into<&Plan::lettering, &TextStyle::size>},
    {"color", into<&Plan::lettering, &TextStyle::fill>},
    {"align", into<&Plan::lettering, &TextStyle::align>},
    {"outline", into<&Plan::lettering, &TextStyle::outline>},
    {"drop", into<&Plan::lettering, &TextStyle::drop>},
    {"outlineColor", into<&Plan::lettering, &TextStyle::outlineColor>},
    {"wrap", into<&Plan::wraps>},
    {"textAt", into<&Plan::textAt>},
    {"padding", into<&Plan::padding>},
    {"actions", into<&Plan::actions>},
};

// Null, and reported, unless the file holds a JSON object. Comments are allowed.
Document readDocument(std::string_view file) {
    std::optional<std::string> text = files::read(file);
    if (!text) return nullptr;
    // Strips comments and spaces in place and ends the shorter text with a null, where cJSON_Parse
    // stops; the string's own size stays as it was.
    cJSON_Minify(text->data());
    Document document(cJSON_Parse(text->c_str()));
    if (cJSON_IsObject(document.get())) return document;
    files::reportBad(file, "is not a JSON object");
    return nullptr;
}

class Parser {
public:
    explicit Parser(std::string_view file) : m_file(file) {}

    // Applies the object's style, then its own keys. Answers false after reporting a problem.
    bool apply(const cJSON& object, Plan& plan, int depth) {
        if (!cJSON_IsObject(&object)) return fail("a widget or style is not an object");
        // Depth grows by one for each style and each level of children, so levels 0 to 24 pass.
        if (depth > kDeepest) return fail("styles use one another in a circle");
        // Styles are loaded before one is looked up, and applied before the loop, so that own keys
        // overwrite them: a fontSize of 20 in the style gives way to 30 in the object.
        if (!loadStyles(object) || !applyStyle(object, plan, depth)) return false;
        for (const cJSON* entry = object.child; entry; entry = entry->next) {
            const std::string_view key = entry->string;
            if (key == "style" || key == "styles") continue;
            if (!(key == "children" ? addChildren(*entry, plan, depth) : setProperty(*entry, plan))) return false;
        }
        return true;
    }

private:
    bool loadStyles(const cJSON& object) {
        const char* file = cJSON_GetStringValue(cJSON_GetObjectItem(&object, "styles"));
        // The first styles file serves the whole layout; a later one is not read. Never replacing
        // it also keeps the style objects valid while apply walks them.
        if (file && !m_styles) m_styles = readDocument(file);
        return !file || m_styles;
    }

    bool applyStyle(const cJSON& object, Plan& plan, int depth) {
        const char* name = cJSON_GetStringValue(cJSON_GetObjectItem(&object, "style"));
        if (!name) return true;
        // Without a styles file the lookup gets null and finds nothing, so naming a style is then
        // reported.
        const cJSON* style = cJSON_GetObjectItemCaseSensitive(m_styles.get(), name);
        return style ? apply(*style, plan, depth + 1) : fail(fmt::format("there is no style \"{}\"", name));
    }

    bool addChildren(const cJSON& list, Plan& plan, int depth) {
        if (!cJSON_IsArray(&list)) return fail("\"children\" is not a list");
        for (const cJSON* entry = list.child; entry; entry = entry->next) {
            // A child starts from the defaults of a plan and inherits nothing from its parent.
            auto child = std::make_shared<Plan>();
            if (!apply(*entry, *child, depth + 1)) return false;
            plan.children.push_back(std::move(child));
        }
        return true;
    }

    bool setProperty(const cJSON& entry, Plan& plan) {
        const auto property = kProperties.find(entry.string);
        // Unknown keys are errors, so a misspelt one does not pass unnoticed.
        if (property == kProperties.end()) return fail(fmt::format("unknown key \"{}\"", entry.string));
        return property->second(entry, plan) || fail(fmt::format("bad value for \"{}\"", entry.string));
    }

    bool fail(std::string_view problem) {
        files::reportBad(m_file, problem);
        return false;
    }

    // This is only a view, so the parser must not outlive the file name.
    std::string_view m_file;
    Document m_styles;
};

}  // namespace

std::shared_ptr<const WidgetPlan> parseLayout(std::string_view file) {
    const Document document = readDocument(file);
    auto root = std::make_shared<Plan>();
    // The name and anchor are set before the file is applied, so that the file can override them.
    root->name = file;
    root->anchor = kAnchorBottomLeft;
    return document && Parser(file).apply(*document, *root, 0) ? root : nullptr;
}

}  // namespace engine
