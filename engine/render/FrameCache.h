#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/render/SpriteFrame.h"

namespace engine {

// The sprite frames, by name. docs/assets.md describes the sheet files.
class FrameCache {
public:
    using Frames = std::map<std::string, Ref<SpriteFrame>, std::less<>>;

    // Adds the frames of a sheet file, cut from `texture` or else from the image that the file names. Of two frames
    // with one name the one added last is found. Adding a sheet again does nothing.
    void addSheet(std::string_view sheetFile, Texture* texture = nullptr);
    // The frames of one sheet alone, whatever other sheets call theirs. The sheet is added if need be.
    const Frames& sheet(std::string_view sheetFile);
    void add(std::string_view name, SpriteFrame* frame);

    // Null when no such frame is cached.
    SpriteFrame* find(std::string_view name) const;
    // The cached frame of that name, or else the whole of the picture file. Never null: a missing one is reported and
    // gives a placeholder.
    Ref<SpriteFrame> get(std::string_view name);
    // The same, but the file is tried first.
    Ref<SpriteFrame> fromFile(std::string_view file);

private:
    Frames m_frames;
    std::map<std::string, Frames, std::less<>> m_sheets;
};

FrameCache& frames();

}  // namespace engine
