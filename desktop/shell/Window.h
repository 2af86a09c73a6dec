#pragma once

#include <optional>
#include <string>

#include "engine/core/Geometry.h"

union SDL_Event;

namespace engine {
class SdlRenderer;
}

class Game;

// The game's window: it shows the game as large as fits, with bars at the sides, and feeds it the mouse and the keys.
class Window {
public:
    // Answers why no window could be opened, in one line, or nothing.
    std::optional<std::string> open(engine::Size gameSize, bool fullscreen);

    // Returns when the window is closed, the process is asked to end, or the game quits.
    void run(Game& game);

private:
    void handle(const SDL_Event& event, Game& game);
    engine::Point toGame(int x, int y) const;

    engine::SdlRenderer* m_renderer = nullptr;
    engine::Size m_gameSize;
    engine::Point m_mouse;
};
