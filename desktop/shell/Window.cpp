#include "desktop/shell/Window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "desktop/shell/Game.h"
#include "desktop/shell/Pacer.h"
#include "engine/core/Files.h"
#include "engine/core/Handle.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// The window leaves room for its title bar.
constexpr float kShareOfDisplay = 0.92f;
// A display of so many rows has pixels too small to show the game one to one.
constexpr int kDenseDisplayHeight = 2000;
constexpr int kSmallestWidth = 180;
constexpr int kBackgroundNapMilliseconds = 500;

Size fittedToDisplay(Size game) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return game;
    const Size room = Size(usable.w, usable.h) * kShareOfDisplay;
    const float largest = usable.h >= kDenseDisplayHeight ? 2 : 1;
    return game * std::min({largest, room.width / game.width, room.height / game.height});
}

// Without a window manager nobody would grow a full-screen window, so it is made at that size.
Size firstSize(Size game, bool fullscreen) {
    SDL_Rect whole{};
    return fullscreen && SDL_GetDisplayBounds(0, &whole) == 0 ? Size(whole.w, whole.h) : fittedToDisplay(game);
}

// Left to itself, SDL falls back on drivers that show nothing. SDL_VIDEODRIVER in the environment overrides this hint.
bool startDisplay() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

void setIcon(SDL_Window* window) {
    auto icon = Image::decode(files::read("zantovi.png").value_or(""));
    if (!icon) return;
    const Handle<SDL_Surface, SDL_FreeSurface> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        icon->pixels.data(), icon->width, icon->height, 32, icon->width * 4, SDL_PIXELFORMAT_RGBA32));
    SDL_SetWindowIcon(window, surface.get());
}

}  // namespace

std::optional<std::string> Window::open(Size gameSize, bool fullscreen) {
    m_gameSize = gameSize;
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The display library's reason tells a missing display from one that turned the game away.
    if (!startDisplay()) return std::string("there is no display to open a window on: ") + SDL_GetError();

    const Size size = firstSize(gameSize, fullscreen);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window = SDL_CreateWindow("Zantovi", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          static_cast<int>(size.width), static_cast<int>(size.height), flags);
    m_renderer = window ? SdlRenderer::create(window, gameSize, true) : nullptr;
    if (!m_renderer) return std::string("cannot open a window: ") + SDL_GetError();

    SDL_SetWindowMinimumSize(window, kSmallestWidth, kSmallestWidth);
    setIcon(window);
    // From here on SDL adds the bars, and gives the mouse's place in the game's own units.
    SDL_RenderSetLogicalSize(m_renderer->sdl(), static_cast<int>(gameSize.width), static_cast<int>(gameSize.height));
    setRenderer(m_renderer);
    return std::nullopt;
}

void Window::run(Game& game) {
    Pacer pacer;
    auto last = Clock::now();
    while (!director().quitRequested()) {
        if (game.isInBackground()) SDL_WaitEventTimeout(nullptr, kBackgroundNapMilliseconds);
        for (SDL_Event event; SDL_PollEvent(&event);) handle(event, game);
        if (game.isInBackground()) continue;

        const auto now = Clock::now();
        const int ticks = pacer.ticksFor(Seconds(now - std::exchange(last, now)).count());
        for (int i = 0; i < ticks; ++i) director().tick();
        if (ticks > 0) {
            director().draw();
            SDL_RenderPresent(m_renderer->sdl());
        }
        // A display that makes us wait has used this time up already.
        std::this_thread::sleep_until(now + Seconds(pacer.secondsToNextTick()));
    }
}

Point Window::toGame(int x, int y) const {
    return {x, m_gameSize.height - static_cast<float>(y)};
}

// SDL reports a touch screen's first finger as the mouse.
void Window::handle(const SDL_Event& event, Game& game) {
    InputRouter& input = director().input();
    switch (event.type) {
        case SDL_QUIT: director().quit(); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            input.touch(event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
                        toGame(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            m_mouse = toGame(event.motion.x, event.motion.y);
            if (event.motion.state & SDL_BUTTON_LMASK) input.touch(TouchPhase::Moved, m_mouse);
            break;
        case SDL_MOUSEWHEEL:
            // Over the bars the wheel works too.
            input.wheel({std::clamp(m_mouse.x, 0.0f, m_gameSize.width), std::clamp(m_mouse.y, 0.0f, m_gameSize.height)},
                        event.wheel.preciseY);
            break;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE) input.key(Key::Back);
            if (event.key.keysym.sym == SDLK_m) input.key(Key::Menu);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED: game.setInBackground(true); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_FOCUS_GAINED: game.setInBackground(false); break;
                default: break;
            }
            break;
        default: break;
    }
}
