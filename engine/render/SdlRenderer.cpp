#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct SdlTexture : DeviceTexture {
    Handle<SDL_Texture, SDL_DestroyTexture> handle;
};

SDL_BlendMode blendMode(Blend blend) {
    const SDL_BlendFactor behind = blend == Blend::Add ? SDL_BLENDFACTOR_ONE : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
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
    if (!sdl || SDL_SetRenderDrawBlendMode(sdl, blendMode(Blend::Normal)) != 0) return nullptr;
    return new SdlRenderer(sdl, gameSize);
}

std::unique_ptr<DeviceTexture> SdlRenderer::upload(const Image& image) {
    auto texture = std::make_unique<SdlTexture>();
    texture->handle.reset(
        SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height));
    if (!texture->handle) {
        log::error("cannot make a texture of {} x {}: {}", image.width, image.height, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture->handle.get(), nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureScaleMode(texture->handle.get(), SDL_ScaleModeLinear);
    return texture;
}

void SdlRenderer::beginFrame() {
    SDL_RenderSetClipRect(m_sdl, nullptr);
    SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 255);
    SDL_RenderClear(m_sdl);
}

void SdlRenderer::draw(const DrawCall& call) {
    SDL_Texture* texture = nullptr;
    if (call.texture) {
        const auto* onDevice = static_cast<SdlTexture*>(call.texture->onDevice());
        if (!onDevice) return;
        texture = onDevice->handle.get();
        SDL_SetTextureBlendMode(texture, blendMode(call.blend));
    }
    if (call.clip) {
        const SDL_Rect clip{whole(call.clip->x), whole(m_gameSize.height - call.clip->top()), whole(call.clip->width),
                            whole(call.clip->height)};
        SDL_RenderSetClipRect(m_sdl, &clip);
    }

    static_assert(sizeof(Rgba) == sizeof(SDL_Color));
    const Vertex& first = call.vertices.front();
    constexpr int kStride = sizeof(Vertex);
    SDL_RenderGeometryRaw(m_sdl, texture, &first.position.x, kStride, reinterpret_cast<const SDL_Color*>(&first.color),
                          kStride, &first.textureCoordinates.x, kStride, static_cast<int>(call.vertices.size()),
                          call.indices.data(), static_cast<int>(call.indices.size()), sizeof(int));
    if (call.clip) SDL_RenderSetClipRect(m_sdl, nullptr);
}

}  // namespace engine
