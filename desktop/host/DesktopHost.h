#pragma once

#include <functional>
#include <string>

// Shows the player one short sentence.
using ShowNotice = std::function<void(std::string)>;

// Defines on `engine::host()` what a desktop answers to the game's bridges. It has no ads, videos, quests or
// promotions, and its analytics, achievements and notifications go to the log. A request that awaits an answer gets
// exactly one, and a button that leads to something missing gets a notice.
//
// The social network and the internet check are the online host's to define.
void installDesktopHost(const ShowNotice& showNotice);
