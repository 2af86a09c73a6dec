/*
 * Draws a picture's SVG document into pixels with librsvg on a cairo surface, and sets up the jobs
 * that bake loose pictures. A job keeps its own copy of the picture and renders it when it is run,
 * once for each picture folder at that folder's scale. Its recipe text stands for the inputs that
 * decide the pixels.
 */
#include "tools/bake/art/Picture.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Handle.h"
#include "tools/bake/core/CodeDigests.h"

namespace bake {
namespace {

using Surface = engine::Handle<cairo_surface_t, cairo_surface_destroy>;

// The slack keeps rounding noise from adding a pixel: 100.0000001 gives 100, while 10.2 gives 11.
// A length near zero still gives 1, so an image is never without pixels.
int wholePixels(double length) {
    constexpr double kRoundingSlack = 1e-3;
    return std::max(1, static_cast<int>(std::ceil(length - kRoundingSlack)));
}

// Cairo stores colours multiplied by alpha, and this divides them out, rounding to the nearest.
// With alpha 128 a stored 64 gives (64 * 255 + 64) / 128 = 128. Alpha 0 is answered first, as it
// cannot be a divisor.
engine::Rgba toStraightAlpha(std::uint32_t argb) {
    const std::uint32_t alpha = argb >> 24;
    if (alpha == 0) return {0, 0, 0, 0};
    const auto channel = [&](int shift) {
        return static_cast<std::uint8_t>(std::min(255u, ((argb >> shift & 255) * 255 + alpha / 2) / alpha));
    };
    return {channel(16), channel(8), channel(0), static_cast<std::uint8_t>(alpha)};
}

// Answers the library's complaint, if it has one.
std::optional<std::string> draw(const std::string& svg, const RsvgRectangle& viewport, Image& image) {
    // Cairo draws straight into this buffer, which starts wholly clear. It is declared before the
    // surface so that it is destroyed after it.
    std::vector<std::uint32_t> argb(image.pixels.size());
    const Surface surface(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(argb.data()),
                                                              CAIRO_FORMAT_ARGB32, image.width, image.height,
                                                              image.width * sizeof(std::uint32_t)));
    const engine::Handle<cairo_t, cairo_destroy> pen(cairo_create(surface.get()));
    GError* error = nullptr;
    const engine::Handle<GInputStream, g_object_unref> stream(
        g_memory_input_stream_new_from_data(svg.data(), std::ssize(svg), nullptr));
    const engine::Handle<RsvgHandle, g_object_unref> handle(
        rsvg_handle_new_from_stream_sync(stream.get(), nullptr, RSVG_HANDLE_FLAG_UNLIMITED, nullptr, &error));
    if (!handle || !rsvg_handle_render_document(handle.get(), pen.get(), &viewport, &error)) {
        // Takes over the error so that it is freed on return, after its message has been copied
        // into the answer.
        const engine::Handle<GError, g_error_free> owned(error);
        return error ? error->message : "no reason given";
    }
    // Cairo may hold back drawing until a flush, so the buffer must not be read before this.
    cairo_surface_flush(surface.get());
    std::ranges::transform(argb, image.pixels.begin(), toStraightAlpha);
    return std::nullopt;
}

}  // namespace

Image Picture::render(double density, Problems& problems, int scale) const {
    const RsvgRectangle viewport{0, 0, width * density * scale, height * density * scale};
    // Rounding comes before scaling, so an enlarged copy is an exact multiple of the plain one. A
    // width of 10.3 at density 1 gives 11 pixels, and 22 at scale 2, not the 21 that rounding 20.6
    // would give.
    Image image(wholePixels(width * density) * scale, wholePixels(height * density) * scale);
    if (const auto complaint = draw(svg, viewport, image)) {
        problems.add(line, "\"{}\" cannot be drawn: {}", name, *complaint);
    } else if (!blank && image.inkBox().isEmpty()) {
        problems.add(line, "\"{}\" came out empty; if that is meant, give it blank=\"true\"", name);
    }
    return image;
}

// The digest of the art code is part of it, so a change to that code changes the recipe too. The
// line is left out, since it serves messages and not pixels.
std::string Picture::recipe() const {
    return fmt::format("{} {} {} {} {} {}\n{}\n", kArtCodeDigest, name, width, height, bleed, blank, svg);
}

void addPictureJobs(Plan& plan, const std::string& source, const Picture& picture) {
    for (const PictureFolder& folder : kPictureFolders) {
        Job job{.source = source,
                .outputs = {folder.path + picture.name},
                .recipe = fmt::format("{}\n{}", folder.scale, picture.recipe())};
        // The picture is captured by value, because the job runs after the caller's reference may
        // be gone.
        job.make = [picture, scale = folder.scale](Problems& problems) -> std::vector<std::string> {
            const Image image = picture.render(1, problems, scale);
            if (picture.name.ends_with(".jpg")) return {image.toJpg()};
            // Another ending is reported, and PNG bytes are returned all the same.
            if (!picture.name.ends_with(".png"))
                problems.add(picture.line, "\"{}\" is neither .png nor .jpg", picture.name);
            return {image.toPng()};
        };
        plan.add(std::move(job));
    }
}

}  // namespace bake
