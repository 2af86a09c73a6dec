#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "Classes/foundation/shared/Sound.h"
#include "Classes/startup/AppDelegate.h"
#include "engine/audio/Audio.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScriptedHost.h"

// Nothing that the player reads is smaller than this, in pixels of the usual window of 720 x 1280.
inline constexpr float kSmallestLetters = 22;

// The fixture for tests of the game: the engine with the baked assets, a pinned seed and a simulated clock, an empty
// store in memory, a scripted host, sounds that are listed instead of heard, and the parts connected as at launch.
class GameTest : public EngineTest {
protected:
    GameTest() {
        AppDelegate::ConnectParts();
        InstallButtonSounds();
        engine::audio().setObserver([this](const engine::Audio::Played& sound) { m_sounds.push_back(sound.name); });
    }
    ~GameTest() override { engine::audio().setObserver({}); }

    // The effects and pieces of music that have started since the last call.
    std::vector<std::string> takeSounds() { return std::exchange(m_sounds, {}); }

    ScriptedHost m_host;

private:
    std::vector<std::string> m_sounds;
};
