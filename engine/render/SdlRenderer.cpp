/*
 * Turns pictures into SDL textures and lists of triangles into SDL geometry calls. An upload first
 * tries for a plot on one shared page and otherwise gets a surface of its own; storageOf then
 * tells which surface a texture lies on, and which part of it. Because page textures share one
 * SDL_Texture, its blend mode is set anew in each textured draw. The page's book-keeping belongs
 * to the renderer, so textures on the page must be gone before it is.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A limit on area, not on sides, and counted before the rim is added: 512 x 128 passes, 300 x 300
// does not.
constexpr int kLargestOnPage = 256 * 256;

struct SdlTexture : DeviceTexture {
    SDL_Texture* surface = nullptr;
    Rect part{0, 0, 1, 1};
    bool isOpaque = false;
};

struct OwnTexture : SdlTexture {
    ~OwnTexture() override { SDL_DestroyTexture(surface); }
};

struct PageTexture : SdlTexture {
    PageTexture(PageSpace& space, PageSpace::Plot plot) : space(space), plot(plot) {}
    // The surface is the shared page, so only the plot is returned and nothing is destroyed.
    ~PageTexture() override { space.giveBack(plot); }

    PageSpace& space;
    PageSpace::Plot plot;
};

SDL_Texture* makeSurface(SDL_Renderer* sdl, int width, int height) {
    SDL_Texture* surface = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!surface) {
        log::error("cannot make a texture of {} x {}: {}", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(surface, SDL_ScaleModeLinear);
    return surface;
}

// The image with its outermost pixels once more all round, so that smoothing never reaches a neighbour on the page.
Image withRim(const Image& image) {
    Image rimmed = Image::blank(image.width + 2, image.height + 2);
    for (int y = 0; y < rimmed.height; ++y) {
        // For an image 3 high, rows 0 to 4 of the result copy rows 0, 0, 1, 2 and 2. The image
        // needs at least one pixel, which putOnPage checks.
        const int row = std::clamp(y - 1, 0, image.height - 1);
        std::copy_n(image.at(0, row), 4, rimmed.at(0, y));
        std::copy_n(image.at(0, row), 4 * image.width, rimmed.at(1, y));
        std::copy_n(image.at(image.width - 1, row), 4, rimmed.at(rimmed.width - 1, y));
    }
    return rimmed;
}

bool isOpaque(const Image& image) {
    for (std::size_t alpha = 3; alpha < image.pixels.size(); alpha += 4) {
        if (image.pixels[alpha] != 255) return false;
    }
    return true;
}

// Such a call need not read what is behind it, which saves much where the processor does the drawing.
bool hidesWhatIsBehind(const DrawCall& call, const SdlTexture& texture) {
    const auto isSolid = [](const Vertex& vertex) { return vertex.color.a == 255; };
    // Page textures leave isOpaque false, so they are blended even when all their pixels are
    // solid.
    return texture.isOpaque && call.blend == Blend::Normal && std::ranges::all_of(call.vertices, isSolid);
}

SDL_BlendMode blendMode(Blend blend) {
    const SDL_BlendFactor behind = blend == Blend::Add ? SDL_BLENDFACTOR_ONE : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    // Colours are premultiplied, so the source counts in full: 128 at alpha 128 over 200 gives 128
    // + 200 * 127 / 255, about 228. Add keeps all of what is behind.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, behind, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE, behind,
                                      SDL_BLENDOPERATION_ADD);
}

int whole(float value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

SdlRenderer* SdlRenderer::create(SDL_Window* window, Size gameSize, bool waitForDisplay) {
    // SDL joins calls only when asked to, once a driver is named.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, waitForDisplay ? SDL_RENDERER_PRESENTVSYNC : 0);
    // SDL refuses a composed mode that the driver cannot do, so trying it here shows early whether
    // draw can use it.
    if (!sdl || SDL_SetRenderDrawBlendMode(sdl, blendMode(Blend::Normal)) != 0) return nullptr;
    return new SdlRenderer(sdl, gameSize);
}

SdlRenderer::SdlRenderer(SDL_Renderer* sdl, Size gameSize)
    : m_sdl(sdl), m_gameSize(gameSize), m_page(makeSurface(sdl, PageSpace::kWidth, PageSpace::kHeight)) {}

std::unique_ptr<DeviceTexture> SdlRenderer::upload(const Image& image) {
    if (auto shared = putOnPage(image)) return shared;
    SDL_Texture* surface = makeSurface(m_sdl, image.width, image.height);
    if (!surface) return nullptr;
    SDL_UpdateTexture(surface, nullptr, image.pixels.data(), image.width * 4);
    auto texture = std::make_unique<OwnTexture>();
    texture->surface = surface;
    texture->isOpaque = isOpaque(image);
    return texture;
}

std::unique_ptr<DeviceTexture> SdlRenderer::putOnPage(const Image& image) {
    if (!m_page || image.pixels.empty() || image.width * image.height > kLargestOnPage) return nullptr;
    const Image rimmed = withRim(image);
    const auto plot = m_pageSpace.take(rimmed.width, rimmed.height);
    if (!plot) return nullptr;
    const SDL_Rect place{plot->x, plot->y, plot->width, plot->height};
    SDL_UpdateTexture(m_page, &place, rimmed.pixels.data(), rimmed.width * 4);

    auto texture = std::make_unique<PageTexture>(m_pageSpace, *plot);
    const Size page(PageSpace::kWidth, PageSpace::kHeight);
    // The plot includes the rim, so the picture starts one pixel in. A 30 x 30 image takes 32 x
    // 32, and in the plot at 0, 0 its part begins at 1/1024 across and 1/2048 down.
    const Rect pixels(plot->x + 1, plot->y + 1, image.width, image.height);
    texture->surface = m_page;
    texture->part = {pixels.x / page.width, pixels.y / page.height, pixels.width / page.width,
                     pixels.height / page.height};
    return texture;
}

Storage SdlRenderer::storageOf(Texture& texture) {
    // Asking for the copy uploads the texture if that is still to be done. The cast relies on this
    // renderer having made it.
    const auto* onDevice = static_cast<SdlTexture*>(texture.onDevice());
    return onDevice ? Storage{onDevice->surface, onDevice->part} : Storage{&texture};
}

void SdlRenderer::beginFrame() {
    SDL_RenderSetClipRect(m_sdl, nullptr);
    SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 255);
    SDL_RenderClear(m_sdl);
}

// A window that shows the game larger than its own size has SDL scale every vertex.
float SdlRenderer::pixelsPerUnit() const {
    float across = 1;
    float down = 1;
    SDL_RenderGetScale(m_sdl, &across, &down);
    return across > 0 ? across : 1;
}

void SdlRenderer::draw(const DrawCall& call) {
    SDL_Texture* texture = nullptr;
    if (call.texture) {
        const auto* onDevice = static_cast<SdlTexture*>(call.texture->onDevice());
        if (!onDevice) return;
        texture = onDevice->surface;
        SDL_SetTextureBlendMode(texture,
                                hidesWhatIsBehind(call, *onDevice) ? SDL_BLENDMODE_NONE : blendMode(call.blend));
    }
    if (call.clip) {
        // The clip's y points up from the bottom, SDL's down from the top. In a game 600 high, a
        // clip from y 100 with height 200 has its top at 300 and so starts at 600 - 300 = 300.
        const SDL_Rect clip{whole(call.clip->x), whole(m_gameSize.height - call.clip->top()), whole(call.clip->width),
                            whole(call.clip->height)};
        SDL_RenderSetClipRect(m_sdl, &clip);
    }

    static_assert(sizeof(Rgba) == sizeof(SDL_Color));
    // There must be at least one vertex. SDL reads position, colour and coordinates out of the
    // same array, stepping a whole Vertex each time.
    const Vertex& first = call.vertices.front();
    constexpr int kStride = sizeof(Vertex);
    SDL_RenderGeometryRaw(m_sdl, texture, &first.position.x, kStride, reinterpret_cast<const SDL_Color*>(&first.color),
                          kStride, &first.textureCoordinates.x, kStride, static_cast<int>(call.vertices.size()),
                          call.indices.data(), static_cast<int>(call.indices.size()), sizeof(int));
    if (call.clip) SDL_RenderSetClipRect(m_sdl, nullptr);
}

}  // namespace engine
