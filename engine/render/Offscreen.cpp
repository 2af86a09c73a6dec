#include "engine/render/Offscreen.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include "engine/core/Log.h"
#include "engine/render/SdlRenderer.h"

namespace engine {
namespace {

int pixels(float units) {
    return static_cast<int>(units);
}

// A graphics driver that is unloaded at exit takes the pointers to its own memory along, and a leak checker then
// reports that memory. So whatever is loaded by now stays loaded.
void pinLoadedLibraries() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* library, std::size_t, void* list) {
            static_cast<std::vector<std::string>*>(list)->emplace_back(library->dlpi_name);
            return 0;
        },
        &names);
    for (const std::string& name : names) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

// The renderer once it has been started, else null.
SdlRenderer* started = nullptr;

SdlRenderer* start(Size size) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    SDL_Window* window = SDL_CreateWindow("", 0, 0, pixels(size.width), pixels(size.height), SDL_WINDOW_OPENGL);
    SdlRenderer* made = window ? SdlRenderer::create(window, size, false) : nullptr;
    pinLoadedLibraries();
    setRenderer(made);
    started = made;
    return made;
}

}  // namespace

SdlRenderer* offscreenRenderer(Size size) {
    static SdlRenderer* const instance = start(size);
    if (!instance) log::error("cannot draw offscreen: {}", SDL_GetError());
    return instance;
}

void awaitOffscreenFrame() {
    const SDL_Rect corner{0, 0, 1, 1};
    std::uint32_t pixel = 0;
    if (started) SDL_RenderReadPixels(started->sdl(), &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
}

Image readBack(SdlRenderer& drawn, Size size) {
    Image image = Image::blank(pixels(size.width), pixels(size.height));
    SDL_RenderReadPixels(drawn.sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4);
    for (std::size_t alpha = 3; alpha < image.pixels.size(); alpha += 4) image.pixels[alpha] = 255;
    return image;
}

}  // namespace engine
