/*
 * Runs the plan's jobs and draws the results onto one labelled page. The baked bytes are decoded
 * into tiles, with sheets cut back into frames by their frame list. The tiles are then flowed into
 * rows of an SVG that embeds each image as data, and the usual picture renderer turns that into a
 * PNG. Problems from the jobs and from the final drawing both go to the plan.
 */
#include "tools/bake/Preview.h"

#include <algorithm>
#include <cmath>

#include "tools/bake/art/Picture.h"
#include "tools/bake/art/Sheet.h"
#include "tools/bake/art/Xml.h"
#include "tools/bake/core/Text.h"

// The sheet is put together from the baked bytes, so it shows what the game will load.
namespace bake {
namespace {

constexpr double kPageWidth = 1600;
constexpr double kGap = 12;
// Holds the two caption lines, whose baselines lie at 12 and 26.
constexpr double kCaptionHeight = 32;
constexpr double kLetterWidth = 7.4;

struct Tile {
    std::string name;
    // In units.
    double width = 0;
    double height = 0;
    // Pixels of the image for one unit. A loose picture has 1, a frame has the density of its
    // sheet's list.
    double density = 1;
    Image image{1, 1};
};

void addFrames(std::vector<Tile>& tiles, const Image& sheet, const std::string& frameList) {
    const FrameList list = readFrameList(frameList);
    for (const ListedFrame& frame : list.frames) {
        Tile tile{.name = frame.name, .width = frame.width, .height = frame.height, .density = list.density};
        // The image of a figure may reach out of its box; it is moved in here.
        const Box kept = {std::max(frame.left, 0), std::max(frame.top, 0)};
        const Box& place = frame.place;
        // The spare column and row keep the image at least 1 x 1 when a frame was wholly clear and
        // has an empty place. With a left of 3 and a place 10 wide, the image is 14 wide.
        tile.image = Image(kept.x + place.width + 1, kept.y + place.height + 1);
        for (int y = 0; y < place.height; ++y) {
            std::copy_n(&sheet.at(place.x, place.y + y), place.width, &tile.image.at(kept.x, kept.y + y));
        }
        tiles.push_back(std::move(tile));
    }
}

// Each picture is also baked larger, for large displays; the preview shows it once, as it is drawn.
bool isEnlargedCopy(const Job& job) {
    return std::ranges::any_of(kPictureFolders, [&](const PictureFolder& folder) {
        return folder.scale != 1 && job.outputs.front().starts_with(folder.path) &&
               (job.outputs.front().ends_with(".png") || job.outputs.front().ends_with(".jpg"));
    });
}

std::vector<Tile> bakeTiles(Plan& plan, const std::string& only) {
    std::vector<Tile> tiles;
    for (const Job& job : plan.jobs()) {
        if (isEnlargedCopy(job)) continue;
        const std::string name = fs::path(job.outputs.front()).filename();
        const bool isSheet = job.outputs.size() == 2 && job.outputs.back().ends_with(".plist");
        // A sheet is baked whatever it is called, because the names to match are those of its
        // frames, and they are known after its list is read.
        if (!isSheet && name.find(only) == std::string::npos) continue;
        Problems problems(job.source);
        const auto files = job.make(problems);
        plan.add(problems);
        // A job that failed may give no files, and an output that is not an image does not decode.
        // Neither makes a tile.
        const auto image = files.empty() ? std::nullopt : Image::decode(files.front());
        if (image && isSheet) addFrames(tiles, *image, files.back());
        if (image && !isSheet) tiles.push_back({name, 1.0 * image->width, 1.0 * image->height, 1, *image});
    }
    // Drops the frames that do not match. An empty text is found in any name, so it keeps them
    // all.
    std::erase_if(tiles, [&](const Tile& tile) { return tile.name.find(only) == std::string::npos; });
    return tiles;
}

std::string tileSvg(const Tile& tile, double x, double y, double zoom) {
    return fmt::format(
        R"svg(<g transform="translate({} {})"><text y="12">{}</text><text y="26" opacity=".7">{:g} x {:g}</text>)svg"
        R"svg(<g transform="translate(0 {}) scale({})"><rect width="{}" height="{}" fill="#000" opacity=".14"/>)svg"
        R"svg(<image width="{}" height="{}" href="data:image/png;base64,{}"/></g></g>)svg",
        x, y, Element{.text = tile.name}.toXml(), tile.width, tile.height, kCaptionHeight, zoom, tile.width,
        tile.height, tile.image.width / tile.density, tile.image.height / tile.density, toBase64(tile.image.toPng()));
}

// Lays the tiles out in rows.
Picture page(const std::vector<Tile>& tiles, const PreviewOptions& options) {
    Picture picture{.name = "the contact sheet", .width = kGap, .height = kGap};
    std::string body;
    double x = kGap;
    double y = kGap;
    for (const Tile& tile : tiles) {
        // A long name can be wider than its picture: 20 letters take 148, so a tile 50 wide still
        // moves the next one 148 and the gap along.
        const double width = std::ceil(std::max(tile.width * options.zoom, kLetterWidth * tile.name.size()));
        // The first test lets a tile wider than the page stay at the start of a row; without it,
        // such a tile would leave an empty row above itself.
        if (x > kGap && x + width > kPageWidth) {
            x = kGap;
            y = picture.height;
        }
        body += tileSvg(tile, x, y, options.zoom);
        x += width + kGap;
        picture.width = std::max(picture.width, x);
        // Includes the gap below, so a new row can start at exactly this height. A tile 50 high in
        // the first row at zoom 1 gives 12 + 32 + 50 + 12 = 106.
        picture.height = std::max(picture.height, y + kCaptionHeight + std::ceil(tile.height * options.zoom) + kGap);
    }
    picture.svg = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {} {}" font-family="Quicksand" font-weight="bold" )"
        R"(font-size="13" fill="#fff"><rect width="100%" height="100%" fill="{}"/>{}</svg>)",
        picture.width, picture.height, options.ground, body);
    return picture;
}

}  // namespace

std::string contactSheet(Plan& plan, const PreviewOptions& options) {
    const std::vector<Tile> tiles = bakeTiles(plan, options.only);
    Problems problems("preview");
    // The page is still drawn without tiles, as a plain square of 12 x 12, so the caller gets a
    // PNG along with the problem.
    if (tiles.empty()) problems.add(0, "there is no picture to show");
    const std::string png = page(tiles, options).render(1, problems).toPng();
    plan.add(problems);
    return png;
}

}  // namespace bake
