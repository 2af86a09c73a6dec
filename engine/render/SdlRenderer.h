#pragma once

#include <memory>

#include "engine/render/PageSpace.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// Draws with SDL, into whatever SDL's render target is. Cached textures point into it, so it is never destroyed.
//
// Small pictures, such as particles, digits and rendered text, share one page for as long as it has room.
class SdlRenderer : public Renderer {
public:
    // Null when SDL has no renderer for the window that blends premultiplied colours; SDL_GetError says why.
    static SdlRenderer* create(SDL_Window* window, Size gameSize, bool waitForDisplay);

    std::unique_ptr<DeviceTexture> upload(const Image& image) override;
    Storage storageOf(Texture& texture) override;
    void beginFrame() override;
    float pixelsPerUnit() const override;
    void draw(const DrawCall& call) override;

    SDL_Renderer* sdl() const { return m_sdl; }

private:
    SdlRenderer(SDL_Renderer* sdl, Size gameSize);

    std::unique_ptr<DeviceTexture> putOnPage(const Image& image);

    SDL_Renderer* m_sdl;
    Size m_gameSize;
    SDL_Texture* m_page;
    PageSpace m_pageSpace;
};

}  // namespace engine
