#pragma once

#include "engine/scene/Application.h"

// The game as its host sees it. Before the launch the host sets the window size, opens the store and defines its
// methods.
class AppDelegate : public engine::Application {
public:
    // Seeds the game's random numbers from the clock.
    AppDelegate();

    // Gives the lower parts of the game what they ask of the higher ones: the wallet its way to the score server, and
    // the wallet and the curtain the current level. The launch does it first; so do the game's tests.
    static void ConnectParts();

    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;
};
