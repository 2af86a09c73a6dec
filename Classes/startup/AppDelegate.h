#pragma once

#include "engine/scene/Application.h"

// The game as its host sees it. Before the launch the host sets the window size, opens the store and defines its
// methods.
class AppDelegate : public engine::Application {
public:
    // Seeds the game's random numbers from the clock.
    AppDelegate();

    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;
};
