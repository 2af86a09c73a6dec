#pragma once

namespace engine {

// The game, as the program that owns the main loop sees it.
class Application {
public:
    virtual ~Application() = default;

    // Runs the first scene. Answers whether the game could start.
    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() = 0;
    virtual void onEnterForeground() = 0;
};

}  // namespace engine
