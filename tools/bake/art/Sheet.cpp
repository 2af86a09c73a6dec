/*
 * Packs the frames of a sheet into one image and writes a text list that says where each one lies.
 * Frames are rendered, optionally trimmed, packed at growing widths and pasted with repeated
 * edges; an enlarged sheet that does not fit is rendered again at a lower density. The list is
 * written and read back here, so the order of its fields must stay the same on both sides.
 */
#include "tools/bake/art/Sheet.h"

#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "tools/bake/core/Text.h"

namespace bake {
namespace {

// Each frame's edge pixels are repeated this far outwards, so that filtering never picks up a neighbour.
constexpr int kPadding = 2;
// In pixels, for either side of a sheet.
constexpr int kLargestSide = 4096;

struct Frame {
    Image image;
    // What is kept of the image, and where that lies on the sheet.
    Box kept;
    // Unset until packing succeeds, and it stays empty for a frame that keeps nothing. It leaves
    // out the padding.
    Box place;
};

// One clear pixel stays around the ink, so that a turned or scaled frame has smooth edges.
Box trimmedBox(const Image& image) {
    // Ink from 5 to 15 in an image 40 wide gives left 4 and width 12. At the image's edge there is
    // no clear pixel to add, and the box stops there.
    const Box ink = image.inkBox();
    if (ink.isEmpty()) return {};
    const int left = std::max(ink.x - 1, 0);
    const int top = std::max(ink.y - 1, 0);
    return {left, top, std::min(ink.x + ink.width + 1, image.width) - left,
            std::min(ink.y + ink.height + 1, image.height) - top};
}

// Places the frames within the width and answers the box that they take up, or nothing when they do not fit.
std::optional<Box> pack(std::vector<Frame>& frames, int width) {
    std::vector<stbrp_rect> rects(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        // The rectangle of an empty frame keeps its zero size and takes no room, but it stays in
        // the list so that the indices match.
        if (frames[i].kept.isEmpty()) continue;
        rects[i].w = frames[i].kept.width + 2 * kPadding;
        rects[i].h = frames[i].kept.height + 2 * kPadding;
    }
    stbrp_context context;
    // With as many nodes as pixels of width, the packer can work to the exact pixel.
    std::vector<stbrp_node> nodes(width);
    stbrp_init_target(&context, width, kLargestSide, nodes.data(), width);
    if (!stbrp_pack_rects(&context, rects.data(), std::ssize(rects))) return std::nullopt;

    // Starts at one pixel, so a sheet whose frames are all empty still has a valid image.
    Box used{0, 0, 1, 1};
    for (size_t i = 0; i < frames.size(); ++i) {
        const stbrp_rect& rect = rects[i];
        if (frames[i].kept.isEmpty()) continue;
        frames[i].place = {rect.x + kPadding, rect.y + kPadding, frames[i].kept.width, frames[i].kept.height};
        used.width = std::max(used.width, rect.x + rect.w);
        used.height = std::max(used.height, rect.y + rect.h);
    }
    return used;
}

// Tries widths of 128, 256 and so on up to 4096, and takes the first whose height does not exceed
// it. A later try overwrites the places of an earlier one that was too tall.
std::optional<Box> packSquarely(std::vector<Frame>& frames) {
    constexpr int kWidthStep = 128;
    for (int width = kWidthStep; width <= kLargestSide; width += kWidthStep) {
        if (const auto used = pack(frames, width); used && used->height <= width) return used;
    }
    return std::nullopt;
}

void paste(const Frame& frame, Image& sheet) {
    const Box& kept = frame.kept;
    if (kept.isEmpty()) return;
    for (int y = -kPadding; y < kept.height + kPadding; ++y) {
        for (int x = -kPadding; x < kept.width + kPadding; ++x) {
            // Clamping repeats the edges: for a frame 10 wide, columns -2 and -1 copy column 0,
            // and columns 10 and 11 copy column 9. Packing reserved this margin, so the writes
            // stay on the sheet and off the other frames.
            sheet.at(frame.place.x + x, frame.place.y + y) =
                frame.image.at(kept.x + std::clamp(x, 0, kept.width - 1), kept.y + std::clamp(y, 0, kept.height - 1));
        }
    }
}

// The answer has the order of the sheet's frames, which lets the list match them by index. A
// repeated name is reported and its frame is kept.
std::vector<Frame> renderFrames(const Sheet& sheet, double density, Problems& problems) {
    std::vector<Frame> frames;
    std::set<std::string> names;
    for (const Picture& picture : sheet.frames) {
        if (!names.insert(picture.name).second) problems.add(picture.line, "two frames are named \"{}\"", picture.name);
        Image image = picture.render(density, problems);
        const Box kept = sheet.trim ? trimmedBox(image) : Box{0, 0, image.width, image.height};
        frames.push_back({std::move(image), kept});
    }
    return frames;
}

std::vector<std::string> makeSheet(const Sheet& sheet, double scale, Problems& problems) {
    // Each try that does not fit is this much less dense than the one before.
    constexpr double kStepDown = 0.85;
    double density = sheet.density * scale;
    std::vector<Frame> frames = renderFrames(sheet, density, problems);
    auto size = packSquarely(frames);
    // With a sheet density of 2 and a scale of 2, the tries are 4, 3.4, 2.89, 2.4565, about 2.09
    // and at last 2. At scale 1 there is no second try. Any problem ends the search, since
    // rendering again would report it again.
    while (!size && density > sheet.density && !problems.any()) {
        density = std::max(sheet.density, density * kStepDown);
        frames = renderFrames(sheet, density, problems);
        size = packSquarely(frames);
    }
    if (!size) {
        problems.add(0, "the sheet \"{0}\" does not fit into {1} x {1} pixels", sheet.name, kLargestSide);
        return {};
    }
    Image image(size->width, size->height);
    // Holds the density that was reached, which may be lower than the one asked for, so that
    // readers can turn pixels into units.
    std::string list = fmt::format("image {}.png\ndensity {:g}\n", sheet.name, density);
    for (size_t i = 0; i < frames.size(); ++i) {
        paste(frames[i], image);
        const Box& place = frames[i].place;
        const Picture& picture = sheet.frames[i];
        // After a step down, the bleed may no longer be a whole number of pixels, so it is
        // rounded.
        const int bleed = std::lround(picture.bleed * density);
        // The offset is measured from the frame's box without its bleed. With a bleed of 6 pixels
        // and ink kept from pixel 4, it is -2, which means the image reaches 2 pixels out of the
        // box. The name comes last because it may contain spaces.
        list += fmt::format("frame {} {} {} {} {} {} {:g} {:g} {}\n", place.x, place.y, place.width, place.height,
                            frames[i].kept.x - bleed, frames[i].kept.y - bleed, picture.width - 2 * picture.bleed,
                            picture.height - 2 * picture.bleed, picture.name);
    }
    return {image.toPng(), list};
}

}  // namespace

void addSheetJobs(Plan& plan, const std::string& source, const Sheet& sheet) {
    // One copy serves the jobs of all folders, and it lives as long as any of them holds it.
    auto shared = std::make_shared<const Sheet>(sheet);
    std::string frames;
    for (const Picture& frame : sheet.frames) frames += frame.recipe();
    for (const PictureFolder& folder : kPictureFolders) {
        const std::string path = folder.path + sheet.name;
        plan.add({.source = source,
                  .outputs = {path + ".png", path + ".plist"},
                  .recipe = fmt::format("{} {} {}\n{}", folder.scale, sheet.density, sheet.trim, frames),
                  .make = [shared, scale = folder.scale](Problems& problems) {
                      return makeSheet(*shared, scale, problems);
                  }});
    }
}

// Lines with other keywords, such as the image line, are passed over. A list without a density
// line leaves the default in place.
FrameList readFrameList(const std::string& list) {
    FrameList read;
    for (const std::string& line : split(list, "\n")) {
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "density") words >> read.density;
        if (keyword != "frame") continue;
        ListedFrame frame;
        words >> frame.place.x >> frame.place.y >> frame.place.width >> frame.place.height >> frame.left >> frame.top >>
            frame.width >> frame.height;
        // Skips the space before the name and takes the rest of the line, so a name with spaces
        // survives.
        std::getline(words >> std::ws, frame.name);
        read.frames.push_back(std::move(frame));
    }
    return read;
}

}  // namespace bake
