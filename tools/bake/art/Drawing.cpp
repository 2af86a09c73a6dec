/*
 * Reads SVG sources into element trees and cuts self-contained picture documents from them.
 * Loading first indexes ids and styles and then rewrites references that a drawing cannot answer
 * itself, so that they name the shared part. The index holds pointers into the tree, so the tree
 * must be in its final place before indexing starts. Later, a picture's document gathers the
 * styles and follows references through the drawing and the shared one behind it.
 */
#include "tools/bake/art/Drawing.h"

#include <set>

#include "tools/bake/art/Shorthand.h"
#include "tools/bake/art/SvgCheck.h"
#include "tools/bake/core/Disk.h"
#include "tools/bake/core/Plan.h"
#include "tools/bake/core/Text.h"

namespace bake {
namespace {

// Shared ids are renamed, so that a file's own ids can never disturb a shared part.
const std::string kSharedPrefix = "shared--";
// In units, for the width, height and bleed that a picture declares.
constexpr double kLargestSide = 4096;

// Calls `visit(text, start, length)` for each id that one element refers to. A mutable `text` may be changed at
// `start`.
void forEachReference(auto& element, const auto& visit) {
    // The search goes on from just behind the opening, so text that the visitor inserts there does
    // not upset it. Without a closing bracket the length becomes huge, and substr cuts it off at
    // the end of the text.
    const auto scanUrls = [&](auto& text) {
        constexpr std::string_view kOpening = "url(#";
        for (size_t at = text.find(kOpening); at != text.npos; at = text.find(kOpening, at)) {
            at += kOpening.size();
            visit(text, at, text.find(')', at) - at);
        }
    };
    // Text counts too, since the rules in a style element can refer to ids.
    scanUrls(element.text);
    for (auto& [name, value] : element.attributes) {
        if (name.ends_with("href") && value.starts_with('#')) visit(value, 1, value.npos);
        scanUrls(value);
    }
}

// Empty only when parsing gives no tree. Faults found by the later steps are left in `problems`
// beside a returned tree, so callers have to look at both.
std::optional<Element> readSvg(Problems& problems) {
    auto root = parseXml(readSource(problems), problems);
    if (!root) return std::nullopt;
    expandShorthand(*root, problems);
    checkSvg(*root, problems);
    return root;
}

// Zero stands for a side that is missing, not a number, not positive or above the limit. A picture
// with such a width or height is refused; a bleed of zero means none.
double sideOf(const Element& picture, std::string_view attribute) {
    const double side = toNumber(picture.get(attribute)).value_or(0);
    return side > 0 && side <= kLargestSide ? side : 0;
}

}  // namespace

std::unique_ptr<Drawing> Drawing::loadShared(Plan& plan) {
    return loadFolder(plan, "art/shared", nullptr);
}

std::unique_ptr<Drawing> Drawing::loadFolder(Plan& plan, const fs::path& folder, const Drawing* shared) {
    std::unique_ptr<Drawing> drawing(new Drawing({}, shared));
    // The shared styles come first, so by the order of CSS a drawing's own rule wins over a shared
    // one of equal weight. The pointers lead into the shared tree.
    if (shared) drawing->m_styles = shared->m_styles;
    std::vector<Problems> problems;
    std::vector<Element>& files = drawing->m_root.children;
    for (const fs::path& path : filesBelow(plan.assetFolder() / folder, ".svg")) {
        // An unreadable file leaves an empty element, which keeps files and problems at matching
        // positions.
        files.push_back(readSvg(problems.emplace_back(path)).value_or(Element{}));
        files.back().attributes["file"] = path;
        files.back().forEach([&](Element& element) {
            if (!shared && element.has("id")) element.attributes["id"].insert(0, kSharedPrefix);
        });
    }
    // Indexing waits until all files are in the vector, because growing it would move the elements
    // that the index points to. Resolving waits for the whole index, because a file may refer to
    // an id in a later one.
    for (size_t i = 0; i < files.size(); ++i) drawing->index(files[i], problems[i]);
    for (size_t i = 0; i < files.size(); ++i) {
        drawing->resolveReferences(files[i], problems[i]);
        plan.add(problems[i]);
    }
    return drawing;
}

std::unique_ptr<Drawing> Drawing::load(const Drawing& shared, Problems& problems) {
    auto root = readSvg(problems);
    if (!root) return nullptr;
    std::unique_ptr<Drawing> drawing(new Drawing(std::move(*root), &shared));
    drawing->m_styles = shared.m_styles;
    // Must follow the move of the root into the drawing, or a pointer to the root itself would be
    // left behind.
    drawing->index(drawing->m_root, problems);
    drawing->resolveReferences(drawing->m_root, problems);
    // Also null when `problems` already held something before the call.
    return problems.any() ? nullptr : std::move(drawing);
}

// On a clash the first element keeps the id. This runs before references are rewritten, so
// repeated content is compared as it was written.
void Drawing::index(const Element& tree, Problems& problems) {
    tree.forEach([&](const Element& element) {
        if (element.tag == "style") m_styles.push_back(&element);
        if (!element.has("id")) return;
        const auto [entry, isNew] = m_byId.emplace(element.get("id"), &element);
        // An <each> may repeat an id along with the very same content.
        if (!isNew && entry->second->toXml() != element.toXml()) {
            problems.add(element.line, "the id \"{}\" is already taken", entry->first);
        }
    });
}

// An own id is left as it is. Otherwise "glow" becomes "shared--glow", which also holds within the
// shared drawing, whose ids were renamed on loading. A drawing's own "glow" therefore cannot take
// the place of the one a shared part means.
void Drawing::resolveReferences(Element& tree, Problems& problems) const {
    tree.forEach([&](Element& element) {
        forEachReference(element, [&](std::string& text, size_t start, size_t length) {
            const std::string id = text.substr(start, length);
            if (m_byId.contains(id)) return;
            if (!find(kSharedPrefix + id)) problems.add(element.line, "nothing has the id \"{}\"", id);
            text.insert(start, kSharedPrefix);
        });
    });
}

const Element* Drawing::find(const std::string& id) const {
    if (const auto found = m_byId.find(id); found != m_byId.end()) return found->second;
    return m_shared ? m_shared->find(id) : nullptr;
}

std::string Drawing::document(const Element& content, const std::string& viewBox) const {
    std::vector<const Element*> parts = m_styles;
    std::set<std::string> wanted;
    const auto wantReferences = [&](const Element& element) {
        forEachReference(element, [&](const std::string& text, size_t start, size_t length) {
            const auto [id, isNew] = wanted.insert(text.substr(start, length));
            // Each id is looked up once, so parts that refer to each other in a circle do not keep
            // the list growing. An id that is not found adds nothing here; resolving has reported
            // it.
            if (const Element* part = isNew ? find(*id) : nullptr) parts.push_back(part);
        });
    };
    content.forEach(wantReferences);
    std::string definitions;
    // The list grows while it is walked.
    for (size_t i = 0; i < parts.size(); ++i) {  // NOLINT(modernize-loop-convert)
        definitions += parts[i]->toXml();
        parts[i]->forEach(wantReferences);
    }
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
                       R"(viewBox="{}" preserveAspectRatio="none"><defs>{}</defs>{}</svg>)",
                       viewBox, definitions, content.toXml());
}

std::optional<Picture> Drawing::toPicture(const Element& element, Problems& problems) const {
    Picture picture{.name = element.get("name"),
                    .width = sideOf(element, "width"),
                    .height = sideOf(element, "height"),
                    .blank = element.get("blank") == "true",
                    .line = element.line};
    // The name is later appended to a folder's path, so a slash would lead into another folder.
    if (picture.name.empty() || picture.name.find('/') != std::string::npos || !picture.width || !picture.height) {
        problems.add(element.line, "a picture needs a plain name, and a width and a height of up to {}", kLargestSide);
        return std::nullopt;
    }
    const bool centred = element.get("origin") == "centre";
    if (element.has("origin") && !centred) problems.add(element.line, "the only origin is \"centre\"");
    picture.bleed = sideOf(element, "bleed");
    if (picture.bleed > 0 && (element.has("viewBox") || !m_root.has("sheet"))) {
        problems.add(element.line, "only a sheet's frame without a viewBox can bleed");
    }
    // From here on the size includes the bleed. A frame of 40 x 40 with a bleed of 3 becomes 46 x
    // 46, with the view box "-3 -3 46 46", or "-23 -23 46 46" when centred. Either way the frame's
    // own coordinates stay as they were drawn.
    picture.width += 2 * picture.bleed;
    picture.height += 2 * picture.bleed;
    const std::string wholePicture =
        fmt::format("{} {} {} {}", centred ? -picture.width / 2 : -picture.bleed,
                    centred ? -picture.height / 2 : -picture.bleed, picture.width, picture.height);
    Element content = element;
    // As a group, the element sets up no viewport of its own that would scale or clip the content
    // again. The view box goes to the outer document instead.
    content.tag = "g";
    picture.svg = document(content, element.has("viewBox") ? element.get("viewBox") : wholePicture);
    return picture;
}

std::vector<Picture> Drawing::pictures(Problems& problems) const {
    std::vector<Picture> pictures;
    for (const Element& element : m_root.children) {
        if (element.tag != "svg") continue;
        // A picture with a bad name or size is left out, and the others are still returned.
        if (auto picture = toPicture(element, problems)) pictures.push_back(std::move(*picture));
    }
    return pictures;
}

}  // namespace bake
