/*
 * Turns the rows of a sheet file into sprite frames and finds them by name. Each sheet's frames go
 * into a map of their own and then into one shared by all sheets, where a later name replaces an
 * earlier one. Lookups that give a whole picture file build a new frame each time and store it in
 * neither map.
 */
#include "engine/render/FrameCache.h"

#include <sstream>

#include "engine/core/Files.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

std::string restOf(std::istream& line) {
    std::string rest;
    // Skips the one separator, so that a name may hold spaces.
    line.ignore(1);
    std::getline(line, rest);
    return rest;
}

Ref<SpriteFrame> readFrame(std::istream& line, Texture* texture, float density) {
    Rect pixels;
    Point trimmed;
    Size size;
    line >> pixels.x >> pixels.y >> pixels.width >> pixels.height >> trimmed.x >> trimmed.y >> size.width >>
        size.height;
    if (!line || !texture || !(density > 0)) return nullptr;
    const Size painted = pixels.size() * (1 / density);
    // Trimming counts down from the top, but y goes up from the bottom. With density 2, height 50,
    // a top trim of 10 and 60 pixels painted, y is 50 - 5 - 30 = 15.
    const Point corner{trimmed.x / density, size.height - trimmed.y / density - painted.height};
    return make<SpriteFrame>(restOf(line), texture, pixels, Rect(corner, painted), size);
}

FrameCache::Frames readSheet(std::string_view sheetFile, Texture* texture) {
    FrameCache::Frames frames;
    float density = 1;
    std::istringstream text(files::read(sheetFile).value_or(""));
    for (std::string row; std::getline(text, row);) {
        std::istringstream line(row);
        std::string keyword;
        if (!(line >> keyword) || keyword.starts_with('#')) continue;
        if (keyword == "image") {
            if (!texture) texture = textures().load(restOf(line));
        } else if (keyword == "density") {
            line >> density;
        } else if (const auto frame = keyword == "frame" ? readFrame(line, texture, density) : nullptr) {
            frames[frame->name()] = frame;
        } else {
            // A frame row that comes before there is a texture ends here too.
            files::reportBad(sheetFile, "has a damaged line: " + row);
        }
    }
    return frames;
}

}  // namespace

FrameCache& frames() {
    static auto* instance = new FrameCache;
    return *instance;
}

void FrameCache::addSheet(std::string_view sheetFile, Texture* texture) {
    if (m_sheets.contains(sheetFile)) return;
    // A sheet that yields no frames is entered as well, so it is not read again.
    const Frames& added = m_sheets[std::string(sheetFile)] = readSheet(sheetFile, texture);
    for (const auto& [name, frame] : added) add(name, frame);
}

const FrameCache::Frames& FrameCache::sheet(std::string_view sheetFile) {
    addSheet(sheetFile);
    return m_sheets.find(sheetFile)->second;
}

void FrameCache::add(std::string_view name, SpriteFrame* frame) {
    m_frames[std::string(name)] = frame;
}

SpriteFrame* FrameCache::find(std::string_view name) const {
    const auto entry = m_frames.find(name);
    return entry == m_frames.end() ? nullptr : entry->second.get();
}

Ref<SpriteFrame> FrameCache::get(std::string_view name) {
    if (SpriteFrame* frame = find(name)) return frame;
    return make<SpriteFrame>(textures().load(name));
}

Ref<SpriteFrame> FrameCache::fromFile(std::string_view file) {
    if (textures().find(file) || files::find(file)) return make<SpriteFrame>(textures().load(file));
    return get(file);
}

}  // namespace engine
